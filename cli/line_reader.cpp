/*
 * Reads numbered lines from a descriptor through a fixed buffer, refilling it when used up.
 * Results are line, end, read error, a line over kMaxLine, or binary data holding a NUL byte.
 */
#include "cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/interrupt.h"

namespace kelvo::cli {

LineReader::LineReader(int fd) : fd_(fd) {}

bool LineReader::fill() {
  if (eof_ || !error_.empty()) return false;
  for (;;) {
    const ssize_t n = read(fd_, buf_, sizeof buf_);
    if (n > 0) {
      at_ = 0;
      len_ = static_cast<size_t>(n);
      return true;
    }
    if (n == 0) {
      eof_ = true;
      return false;
    }
    // EINTR is retried unless a signal was recorded, so an interrupt ends reading with an error.
    if (errno == EINTR && !interrupt_signal()) continue;
    error_ = std::strerror(errno);
    return false;
  }
}

LineReader::Got LineReader::next(std::string& line, int64_t& number) {
  line.clear();
  bool too_long = false, any = false;
  newline_ = false;
  for (;;) {
    if (at_ == len_ && !fill()) {
      if (!error_.empty()) return Got::error;
      if (!any) return Got::end;
      break;  // a last line without '\n'
    }
    any = true;
    const char* start = buf_ + at_;
    const size_t avail = len_ - at_;
    const void* nl = std::memchr(start, '\n', avail);
    const size_t take = nl ? static_cast<size_t>(static_cast<const char*>(nl) - start) : avail;
    // A NUL byte in the line ends the stream. eof_ is set and the buffer emptied, so later calls
    // return end.
    if (std::memchr(start, '\0', take)) {
      number = ++number_;
      eof_ = true;  // nothing more is read
      at_ = len_ = 0;
      return Got::binary;
    }
    if (!too_long) {
      // An overlong line drops its text but keeps reading to its newline, so the next line starts
      // clean and too_long still gets a line number.
      if (line.size() + take > kMaxLine) {
        too_long = true;
        line.clear();
        line.shrink_to_fit();
      } else {
        line.append(start, take);
      }
    }
    at_ += take;
    if (nl) {
      ++at_;
      newline_ = true;
      break;
    }
  }
  number = ++number_;
  return too_long ? Got::too_long : Got::line;
}

}  // namespace kelvo::cli
