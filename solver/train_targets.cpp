// One truth count over every target: the loop under the schedule and the
// ribbon modes. The full search may run its targets side by side on the
// search pool; the engine thread then stores the finds target by target in
// the order a single thread would, so the stored paths, their order and
// every result are those of the single-threaded loop.
//
// A worker searches its target with the limit that held when the size's
// loop began (limits only fall as paths are stored) and records its finds,
// counting each as kept. When the engine stores them, a find may be refused
// (a duplicate of another target's path, or logic the analysis does not
// keep): if the worker had stopped at its own limit, the single-threaded
// search would have gone on, so the engine searches that target again
// itself and stores only the finds after the recorded ones. A search's path
// through the tree does not depend on what becomes of its finds, so the
// second search meets the recorded finds first.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "control/engine.h"
#include "model/stop.h"
#include "solver/search_pool.h"
#include "solver/train.h"

namespace kelvo {

namespace {

struct PermFind {
  int qsets[TR_MAXQ] = {};
  uint32_t bits = 0;
  Mask320 KILL{}, LIVE{};
  int64_t p_perm = 0;
};

struct PermJob {
  int t = 0;
  int found = 0;
  bool truncated = false;  // ended at its own limit: the search had more to give
  std::vector<PermFind> finds;
  PermScratch counters;    // only the counters are used
  std::atomic<int> state{0};  // 0 open, 1 taken, 2 done
};

struct PermBatch {
  const TrainState* T = nullptr;
  int a = 0, limit = 1, n = 0;
  std::unique_ptr<PermJob[]> jobs;
  std::atomic<int> next{0};
  std::atomic<bool> abort{false};
  std::mutex m;
  std::condition_variable done;
};

// A worker's sink: records the finds.
class RecordSink : public PermSink {
 public:
  RecordSink(PermBatch& b, PermJob& j) : b_(b), j_(j) {}
  bool stop() override { return b_.abort.load(std::memory_order_relaxed); }
  bool find(const PermScratch& S, int, int a, uint32_t bits, int& limit) override {
    PermFind& f = j_.finds.emplace_back();
    std::copy(S.qsets, S.qsets + a, f.qsets);
    f.bits = bits;
    f.KILL = S.KILL;
    f.LIVE = S.LIVE;
    f.p_perm = S.p_perm;
    if (--limit > 0) return false;
    j_.truncated = true;
    return true;
  }

 private:
  PermBatch& b_;
  PermJob& j_;
};

// The engine thread's sink while it helps with a batch: the stop request
// reaches the workers through the batch.
class EngineRecordSink : public RecordSink {
 public:
  EngineRecordSink(Engine& e, PermBatch& b, PermJob& j) : RecordSink(b, j), e_(e), b_(b) {}
  bool stop() override {
    if (stop_requested(e_)) b_.abort.store(true, std::memory_order_relaxed);
    return RecordSink::stop();
  }

 private:
  Engine& e_;
  PermBatch& b_;
};

// The engine's second search of a target: the first `skip` finds were stored already.
class ResumeSink : public PermSink {
 public:
  ResumeSink(Engine& e, int skip) : e_(e), skip_(skip) {}
  bool stop() override { return stop_requested(e_); }
  bool find(const PermScratch& S, int t, int a, uint32_t bits, int& limit) override {
    if (skip_ > 0) {
      --skip_;
      return false;
    }
    return tr_store_find(e_, S.qsets, a, S.KILL, S.LIVE, S.p_perm, t, bits, limit);
  }

 private:
  Engine& e_;
  int skip_;
};

void run_job(PermBatch& b, PermJob& j, PermScratch& S, PermSink& sink) {
  S.reset_counters();
  int limit = b.limit;
  j.found = ribbon_perm_search(*b.T, S, j.t, b.a, limit, sink);
  j.counters.nodes = S.nodes;
  j.counters.tries = S.tries;
  j.counters.maxmaxp = S.maxmaxp;
  j.counters.maxmaxz = S.maxmaxz;
  j.counters.maxsperm = S.maxsperm;
  j.counters.max_perms = S.max_perms;
}

// Takes the next open job of the batch, or -1.
int take(PermBatch& b) {
  if (b.abort.load(std::memory_order_relaxed)) return -1;
  const int i = b.next.fetch_add(1);
  if (i >= b.n) return -1;
  b.jobs[i].state.store(1, std::memory_order_relaxed);
  return i;
}

void finish(PermBatch& b, PermJob& j) {
  {
    std::lock_guard<std::mutex> l(b.m);
    j.state.store(2, std::memory_order_release);
  }
  b.done.notify_all();
}

TargetsEnd run_serial(Engine& e, int a, const TargetLoop& loop, bool& any) {
  TrainState& T = train(e);
  for (int t = 0; t < T.q_inode; ++t) {
    if (!m_test(T.TARGETS, t)) continue;
    if (stop_requested(e)) return TargetsEnd::stopped;
    if (run_solver(e, t, a, loop.limit()) > 0) any = true;
    if (loop.enough()) return TargetsEnd::enough;
  }
  return TargetsEnd::all;
}

}  // namespace

TargetsEnd run_targets(Engine& e, int a, const TargetLoop& loop, bool& any) {
  TrainState& T = train(e);
  const int threads = e.solv.search_threads;
  if (threads <= 1 || T.P.SOLVER != 3 || m_count(T.TARGETS) < 2) return run_serial(e, a, loop, any);
  if (stop_requested(e)) return TargetsEnd::stopped;
  tr_compile(e);
  if (!T.pool || T.pool->workers() != threads - 1) {
    T.pool.reset();
    T.pool = std::make_unique<SearchPool>(threads - 1);
    T.pool_scratch.clear();
    for (int i = 0; i < threads - 1; ++i) T.pool_scratch.push_back(std::make_unique<PermScratch>());
  }
  SearchPool& pool = *T.pool;

  PermBatch b;
  b.T = &T;
  b.a = a;
  b.limit = loop.limit();
  std::vector<int> targets;
  for (int t = 0; t < T.q_inode; ++t)
    if (m_test(T.TARGETS, t)) targets.push_back(t);
  b.n = static_cast<int>(targets.size());
  b.jobs = std::make_unique<PermJob[]>(b.n);
  for (int i = 0; i < b.n; ++i) b.jobs[i].t = targets[i];

  pool.begin([&b, &T](int slot) {
    PermScratch& S = *T.pool_scratch[slot];
    for (int i; (i = take(b)) >= 0;) {
      RecordSink sink(b, b.jobs[i]);
      run_job(b, b.jobs[i], S, sink);
      finish(b, b.jobs[i]);
    }
  });
  auto close = [&](TargetsEnd end) {
    b.abort.store(true);
    pool.end();
    return end;
  };

  for (int i = 0; i < b.n; ++i) {
    PermJob& j = b.jobs[i];
    // Until job i is done: help with the open jobs, else wait for it.
    while (j.state.load(std::memory_order_acquire) != 2) {
      if (stop_requested(e)) return close(TargetsEnd::stopped);
      if (b.next.load() < b.n) {
        const int k = take(b);
        if (k >= 0) {
          EngineRecordSink sink(e, b, b.jobs[k]);
          run_job(b, b.jobs[k], T.perm, sink);
          finish(b, b.jobs[k]);
          continue;
        }
      }
      std::unique_lock<std::mutex> l(b.m);
      b.done.wait_for(l, std::chrono::milliseconds(2),
                      [&] { return j.state.load(std::memory_order_acquire) == 2; });
    }
    if (stop_requested(e) || b.abort.load()) return close(TargetsEnd::stopped);
    // Store its finds as the single-threaded loop would.
    int limit = loop.limit();
    const int start_limit = limit;
    int found = 0;
    bool ended = false;
    for (const PermFind& f : j.finds) {
      ++found;
      if (tr_store_find(e, f.qsets, a, f.KILL, f.LIVE, f.p_perm, j.t, f.bits, limit) || limit <= 0) {
        ended = true;
        break;
      }
    }
    const PermScratch* counters = &j.counters;
    if (!ended && j.truncated) {
      // Refused finds left room for more: search again past the recorded ones.
      PermScratch& S = T.perm;
      S.reset_counters();
      ResumeSink sink(e, static_cast<int>(j.finds.size()));
      found = ribbon_perm_search(T, S, j.t, a, limit, sink);
      counters = &S;
    }
    tr_merge_search(e, *counters, j.t, a, start_limit, limit);
    if (found > 0) any = true;
    if (loop.enough()) return close(TargetsEnd::enough);
  }
  return close(TargetsEnd::all);
}

}  // namespace kelvo
