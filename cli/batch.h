// The run of a list command over a stream of puzzles: --threads workers, each
// with an engine of its own, compute the lines; the results are written in
// input order as soon as each is ready, a whole result with one write,
// through a window of a bounded number of lines in flight. SIGINT or SIGTERM
// stops the workers at their next stop poll; only results finished before the
// signal are written, so the output is a clean prefix of a full run's.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cli/puzzle_stream.h"

namespace kelvo::cli {

struct BatchOptions {
  int threads = 1;
  int shard_k = 0, shard_n = 0;  // --shard K/N; N 0: every line
  int progress = -1;             // 1 --progress, 0 --quiet, -1 when stderr is a terminal
  bool quiet = false;            // --quiet: no progress and no summary
  std::string separator;         // written between two results (count's blank line)
};

// What one input line gives.
struct BatchOut {
  std::string text;   // whole lines for standard output
  std::string error;  // a message for standard error, without the command's name
  bool failed = false;
  double ms = 0;      // time of the work, for the summary
};

class BatchWorker {
 public:
  virtual ~BatchWorker() = default;
  virtual BatchOut run(const StreamItem& item) = 0;
  // The stop request of the worker's engine, raised on a signal.
  virtual std::atomic<bool>& stop_request() = 0;
};

using WorkerFactory = std::function<std::unique_ptr<BatchWorker>()>;
// The next item of the input; false at its end (err set when reading failed).
using BatchSource = std::function<bool(StreamItem& item, std::string& err)>;

struct BatchStats {
  int64_t done = 0;  // results written
  int64_t failed = 0;  // of them, lines that failed
  double seconds = 0;
  double median_ms = 0, p90_ms = 0, max_ms = 0;
};

// Runs the items of source through workers made by make (one per thread) and
// writes the results; total is the item count for the progress bar (-1
// unknown). The status: 0, 1 when a line failed or the input could not be
// read to its end, 128 + the signal when interrupted, 141 on a closed pipe,
// 1 with a message for another failed write. cmd names the command in messages.
int run_batch(const char* cmd, BatchSource source, int64_t total, const BatchOptions& o,
              const WorkerFactory& make, BatchStats& stats);

// A source over a puzzle stream, taking the lines of the shard of o.
BatchSource stream_source(std::shared_ptr<PuzzleStream> stream, const BatchOptions& o);

// Writes all of text to fd, the rest after a signal cuts a write short;
// false with errno set when a write fails.
bool write_whole(int fd, const std::string& text);

}  // namespace kelvo::cli
