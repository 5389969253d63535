/*
 * Draws a one-line progress bar on stderr and rewrites it in place, using a carriage return and an
 * erase-to-end-of-line escape. update redraws at most once per 100 ms after the first drawing.
 * clear wipes the line before other stderr text is written, and finish clears it and turns drawing
 * off for good.
 */
#include "cli/progress.h"

#include <cstdio>
#include <string>

namespace kelvo::cli {

namespace {

// Formats whole seconds as M:SS, or as H:MM:SS from one hour up: 3725.9 s gives "1:02:05".
std::string clock_text(double secs) {
  const long s = static_cast<long>(secs);
  char buf[32];
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
  return buf;
}

}  // namespace

Progress::Progress(bool on, int64_t total)
    : on_(on), total_(total), start_(std::chrono::steady_clock::now()), last_(start_) {}

void Progress::update(int64_t done) {
  if (!on_) return;
  const auto now = std::chrono::steady_clock::now();
  // The first drawing is never throttled.
  if (shown_ && now - last_ < std::chrono::milliseconds(100)) return;
  last_ = now;
  draw(done);
}

void Progress::draw(int64_t done) {
  const double secs = std::chrono::duration<double>(last_ - start_).count();
  const double rate = secs > 0 ? done / secs : 0;
  std::string line = "\r";
  char buf[160];
  if (total_ > 0) {
    // part is capped at 1. For example, 30 of 120 done gives 0.25, which fills 6 of the 24 cells
    // with '#'.
    const double part = done >= total_ ? 1.0 : static_cast<double>(done) / total_;
    const int width = 24, fill = static_cast<int>(part * width);
    line += '[' + std::string(fill, '#') + std::string(width - fill, '-') + "] ";
    std::snprintf(buf, sizeof buf, "%lld/%lld %3.0f%% ", static_cast<long long>(done),
                  static_cast<long long>(total_), part * 100);
  } else {
    std::snprintf(buf, sizeof buf, "%lld lines ", static_cast<long long>(done));
  }
  line += buf;
  std::snprintf(buf, sizeof buf, "%.1f/s elapsed %s", rate, clock_text(secs).c_str());
  line += buf;
  // The time left is the remaining lines over the current rate: 60 lines left at 2.0/s shows "left
  // 0:30".
  if (total_ > 0 && rate > 0 && done < total_)
    line += " left " + clock_text(static_cast<double>(total_ - done) / rate);
  line += "\x1b[K";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  shown_ = true;
}

void Progress::clear() {
  if (!on_ || !shown_) return;
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}

void Progress::finish() {
  clear();
  on_ = false;
}

}  // namespace kelvo::cli
