#include "cli/batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/interrupt.h"
#include "cli/output.h"
#include "cli/progress.h"

namespace kelvo::cli {

namespace {

// Times of the lines on a log scale (buckets 2% wide from 1 microsecond), so
// that the summary's median and 90% need no list as long as the input.
class TimeHistogram {
 public:
  void add(double ms) {
    max_ = std::max(max_, ms);
    ++count_;
    const double us = std::max(ms * 1000.0, 1.0);
    const size_t k = std::min(counts_.size() - 1, static_cast<size_t>(std::log(us) / kStep));
    ++counts_[k];
  }
  double at(double q) const {
    if (!count_) return 0;
    const int64_t want = std::min(count_ - 1, static_cast<int64_t>(q * count_));
    int64_t seen = 0;
    for (size_t k = 0; k < counts_.size(); ++k) {
      seen += counts_[k];
      if (seen > want) return std::min(max_, std::exp((k + 0.5) * kStep) / 1000.0);
    }
    return max_;
  }
  double max() const { return max_; }

 private:
  static constexpr double kStep = 0.0198;  // log(1.02)
  std::vector<int64_t> counts_ = std::vector<int64_t>(1200, 0);
  int64_t count_ = 0;
  double max_ = 0;
};

// Standard output, written a result at a time.
class Writer {
 public:
  Writer(const char* cmd, const std::string& separator, Progress& bar)
      : cmd_(cmd), separator_(separator), bar_(bar) {
    std::fflush(out());
    fd_ = fileno(out());
  }
  // False once a write failed; the status says how.
  bool put(const BatchOut& r, int64_t line) {
    (void)line;
    if (!r.error.empty()) {
      bar_.clear();
      std::fprintf(stderr, "kelvo-cli %s: %s\n", cmd_, r.error.c_str());
    }
    if (r.failed) ++failed_count_;
    if (r.text.empty()) return true;
    const bool ok = any_ && !separator_.empty() ? write_whole(fd_, separator_ + r.text) : write_whole(fd_, r.text);
    any_ = true;
    if (ok) return true;
    write_errno_ = errno;
    return false;
  }
  // The status of a failed write: quiet on a closed pipe.
  int write_status() const {
    if (write_errno_ == EPIPE) return 128 + SIGPIPE;
    bar_.clear();
    std::fprintf(stderr, "kelvo-cli: cannot write the output: %s\n", std::strerror(write_errno_));
    return 1;
  }
  int64_t failed_count_ = 0;
  int write_errno_ = 0;

 private:
  const char* cmd_;
  std::string separator_;
  bool any_ = false;
  Progress& bar_;
  int fd_;
};

// What the reader, the workers and the writer share.
struct Shared {
  std::mutex m;
  std::condition_variable work, space, ready;
  std::deque<std::pair<int64_t, StreamItem>> jobs;  // sequence number, item
  std::map<int64_t, std::pair<int64_t, BatchOut>> done;  // sequence -> line, result
  int64_t read = 0, written = 0;
  bool ended = false, stop = false;
  std::string read_error;
  size_t window = 64;
  BatchSource source;
};

// The reader: items into the job queue while the window has room.
void read_items(std::shared_ptr<Shared> s) {
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(s->m);
      s->space.wait(hold, [&] { return s->stop || s->read - s->written < static_cast<int64_t>(s->window); });
      if (s->stop) break;
    }
    StreamItem item;
    std::string err;
    const bool more = s->source(item, err);
    std::lock_guard<std::mutex> hold(s->m);
    if (!more) {
      s->read_error = err;
      break;
    }
    s->jobs.emplace_back(s->read++, std::move(item));
    s->work.notify_one();
  }
  std::lock_guard<std::mutex> hold(s->m);
  s->ended = true;
  s->work.notify_all();
  s->ready.notify_all();
}

BatchOut run_item(BatchWorker& w, const StreamItem& item) {
  if (!item.error.empty()) return {{}, "line " + std::to_string(item.line) + ": " + item.error, true, 0};
  const auto t0 = std::chrono::steady_clock::now();
  BatchOut r = w.run(item);
  if (r.ms == 0) r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return r;
}

void work_items(std::shared_ptr<Shared> s, BatchWorker* w) {
  for (;;) {
    std::pair<int64_t, StreamItem> job;
    {
      std::unique_lock<std::mutex> hold(s->m);
      s->work.wait(hold, [&] { return s->stop || !s->jobs.empty() || s->ended; });
      if (s->stop || s->jobs.empty()) return;
      job = std::move(s->jobs.front());
      s->jobs.pop_front();
    }
    BatchOut r = run_item(*w, job.second);
    // A line the signal may have cut short is never written.
    if (interrupt_signal()) return;
    std::lock_guard<std::mutex> hold(s->m);
    s->done.emplace(job.first, std::make_pair(job.second.line, std::move(r)));
    if (job.first == s->written) s->ready.notify_one();
  }
}

}  // namespace

bool write_whole(int fd, const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n > 0) {
      at += static_cast<size_t>(n);
      continue;
    }
    // Interrupted before a byte went out: the line is not begun; after a
    // signal it stays unwritten, else the write is tried again.
    if (n < 0 && errno == EINTR) {
      if (at == 0 && interrupt_signal()) return true;
      continue;
    }
    if (n == 0) errno = EIO;
    return false;
  }
  return true;
}

BatchSource stream_source(std::shared_ptr<PuzzleStream> stream, const BatchOptions& o) {
  const int k = o.shard_k, n = o.shard_n;
  return [stream, k, n](StreamItem& item, std::string& err) {
    while (stream->next(item))
      if (in_shard(item.line, k, n)) return true;
    err = stream->error();
    return false;
  };
}

int run_batch(const char* cmd, BatchSource source, int64_t total, const BatchOptions& o,
              const WorkerFactory& make, BatchStats& stats) {
  interrupt_install();
  const bool show = !o.quiet && (o.progress == 1 || (o.progress < 0 && isatty(STDERR_FILENO)));
  Progress bar(show, total);
  Writer writer(cmd, o.separator, bar);
  TimeHistogram times;
  const auto began = std::chrono::steady_clock::now();
  int status = 0;
  bool write_failed = false;
  std::string read_error;
  const int threads = std::max(1, o.threads);

  if (threads == 1) {
    // One worker: read, compute and write in turn on this thread.
    std::unique_ptr<BatchWorker> w = make();
    interrupt_watch(&w->stop_request());
    for (StreamItem item; !interrupt_signal();) {
      if (!source(item, read_error)) break;
      BatchOut r = run_item(*w, item);
      if (interrupt_signal()) break;
      times.add(r.ms);
      if (!writer.put(r, item.line)) {
        write_failed = true;
        break;
      }
      bar.update(++stats.done);
    }
  } else {
    auto s = std::make_shared<Shared>();
    s->source = std::move(source);
    // Lines in flight: enough that one slow puzzle does not stall the other
    // workers on quick ones (64 lines held 2 threads to 1.6x on 17-clue lists;
    // 1024 gives 1.96x), still a bounded few hundred KiB for puzzle lines.
    s->window = static_cast<size_t>(std::max(1024, 256 * threads));
    std::vector<std::unique_ptr<BatchWorker>> workers;
    for (int t = 0; t < threads; ++t) {
      workers.push_back(make());
      interrupt_watch(&workers.back()->stop_request());
    }
    std::vector<std::thread> pool;
    for (auto& w : workers) pool.emplace_back(work_items, s, w.get());
    // The reader may sit in a read of a terminal or pipe when the work ends:
    // it holds what it uses and is left to the end of the program.
    std::thread(read_items, s).detach();
    for (;;) {
      std::pair<int64_t, BatchOut> r;
      {
        std::unique_lock<std::mutex> hold(s->m);
        // The wait wakes now and then to see a signal and to redraw the bar.
        s->ready.wait_for(hold, std::chrono::milliseconds(100), [&] {
          return s->done.count(s->written) || (s->ended && s->written == s->read && s->jobs.empty());
        });
        if (interrupt_signal()) break;
        auto it = s->done.find(s->written);
        if (it == s->done.end()) {
          if (s->ended && s->written == s->read) {
            read_error = s->read_error;
            break;
          }
          hold.unlock();
          bar.update(stats.done);
          continue;
        }
        r = std::move(it->second);
        s->done.erase(it);
        ++s->written;
        s->space.notify_one();
      }
      times.add(r.second.ms);
      if (!writer.put(r.second, r.first)) {
        write_failed = true;
        break;
      }
      bar.update(++stats.done);
    }
    {
      std::lock_guard<std::mutex> hold(s->m);
      s->stop = true;
      s->work.notify_all();
      s->space.notify_all();
    }
    for (auto& w : workers) w->stop_request() = true;
    for (std::thread& t : pool) t.join();
  }
  bar.finish();
  stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  stats.median_ms = times.at(0.5);
  stats.p90_ms = times.at(0.9);
  stats.max_ms = times.max();
  stats.failed = writer.failed_count_;
  if (writer.failed_count_) status = 1;
  if (const int sig = interrupt_signal()) {
    std::fprintf(stderr, "kelvo-cli %s: stopped by %s after %lld lines; the output holds them whole\n",
                 cmd, interrupt_name(sig), static_cast<long long>(stats.done));
    return 128 + sig;
  }
  if (write_failed) return writer.write_status();
  if (!read_error.empty()) {
    std::fprintf(stderr, "kelvo-cli %s: %s\n", cmd, read_error.c_str());
    status = 1;
  }
  return status;
}

}  // namespace kelvo::cli
