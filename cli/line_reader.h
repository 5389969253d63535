// Reads a text line by line from a descriptor, a line at most kMaxLine
// bytes: the list commands of kelvo-cli read inputs of any length this way,
// holding one line at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvo::cli {

constexpr size_t kMaxLine = size_t(64) << 10;  // 64 KiB, the end of line not counted

class LineReader {
 public:
  enum class Got {
    line,      // a line, without its '\n' (a '\r' before it is kept)
    too_long,  // a line longer than kMaxLine, skipped up to its end
    binary,    // a NUL byte: the input is no text and is not read further
    end,       // the end of the input
    error,     // a read failed (message in error())
  };

  // fd stays open; the reader does not close it.
  explicit LineReader(int fd);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line and its 1-based number.
  Got next(std::string& line, int64_t& number);
  // True when the last line read ended with '\n'.
  bool ended_by_newline() const { return newline_; }
  const std::string& error() const { return error_; }

 private:
  bool fill();  // false at the end or on an error

  int fd_;
  char buf_[65536];
  size_t at_ = 0, len_ = 0;
  int64_t number_ = 0;
  bool eof_ = false;
  bool newline_ = false;
  std::string error_;
};

}  // namespace kelvo::cli
