// The one-line progress bar of the list commands on standard error: lines
// done (of the total when known), lines per second, time elapsed and, with a
// total, the time left. Redrawn at most ten times a second.
#pragma once

#include <chrono>
#include <cstdint>

namespace kelvo::cli {

class Progress {
 public:
  // on: draw at all; total: the lines to do, or -1 when unknown.
  Progress(bool on, int64_t total);
  // done lines so far; draws when the last drawing is old enough.
  void update(int64_t done);
  // Clears the bar before other text goes to standard error.
  void clear();
  // The bar's last state stays clear; nothing is drawn afterwards.
  void finish();
  bool on() const { return on_; }

 private:
  void draw(int64_t done);

  bool on_;
  int64_t total_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_, last_;
};

}  // namespace kelvo::cli
