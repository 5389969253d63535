// The puzzles of a PUZZLE|FILE|- argument, read as a stream: a list of
// puzzle lines is read line by line and never held whole, so an input of any
// length takes memory for one line. The first lines are looked at together
// (kLookLines or kLookBytes at most): an input that ends within them is split
// as split_puzzles splits a text, so a pencil-mark grid or a puzzle line with
// its grid stays one puzzle; a longer input, or one whose first lines hold two
// puzzle lines, is a list and streams from there.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "cli/line_reader.h"

namespace kelvo::cli {

constexpr int kLookLines = 256;
constexpr size_t kLookBytes = size_t(1) << 20;

struct StreamItem {
  int64_t line = 0;   // the line the puzzle starts on
  std::string text;   // the puzzle (a puzzle line cut to its 81 cells, or a whole text)
  std::string error;  // not empty: the line could not be read (too long, not text)
};

class PuzzleStream {
 public:
  PuzzleStream();
  ~PuzzleStream();
  // "-" for standard input, a file, or the puzzle text itself (81 cells or
  // more); false with a message in err when it cannot be read.
  bool open(const std::string& arg, std::string& err);
  // The next puzzle or unreadable line; false at the end of the input or on a
  // read error (then error() says what failed).
  bool next(StreamItem& item);
  // The whole input is one puzzle (decided by open).
  bool single() const { return single_; }
  const std::string& error() const { return error_; }
  // A regular file's path, for a count of its lines ("" otherwise).
  const std::string& file() const { return file_; }

 private:
  bool read_line(StreamItem& item);  // one list line from the reader
  void take_list_line(int64_t no, std::string line, std::deque<StreamItem>& to);

  int fd_ = -1;
  bool own_fd_ = false;
  std::unique_ptr<LineReader> reader_;
  std::deque<StreamItem> ahead_;  // items decided during open, handed out first
  bool streaming_ = false;        // more lines follow in the reader
  bool single_ = false;
  std::string shown_, error_, file_;
};

// The input's puzzle count for a progress bar: the non-blank lines of a
// regular file that the shard takes; -1 when it cannot be known.
int64_t count_list_lines(const std::string& file, int shard_k, int shard_n);

// The 1-based line number belongs to shard K of N (N 0: no shards).
inline bool in_shard(int64_t line, int k, int n) { return n <= 0 || line % n == k % n; }

}  // namespace kelvo::cli
