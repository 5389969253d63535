/*
 * Opens a PUZZLE|FILE|- argument and hands out its puzzles one at a time. open decides between one
 * puzzle and a list. It reads up to kLookLines lines or kLookBytes bytes into ahead_, either split
 * as a whole text or as list items. next drains ahead_ and then pulls one list line at a time from
 * the LineReader while streaming_ holds. count_list_lines reads a regular file separately to
 * count, for a progress bar, the items a shard would get.
 */
#include "cli/puzzle_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/input.h"

namespace kelvo::cli {

namespace {

std::string line_error(LineReader::Got got) {
  return got == LineReader::Got::too_long ? "longer than 64 KiB, skipped"
                                          : "not text (a NUL byte); the rest of the input is not read";
}

}  // namespace

PuzzleStream::PuzzleStream() = default;

PuzzleStream::~PuzzleStream() {
  // Only a descriptor this object opened is closed; standard input stays open.
  if (own_fd_ && fd_ >= 0) close(fd_);
}

bool PuzzleStream::open(const std::string& arg, std::string& err) {
  struct stat st;
  // An argument counts as a file name when it is "-", when stat succeeds, or when stat fails with
  // EACCES, so an unreadable file gets an open error. Anything else is taken as puzzle text if it
  // has at least 81 characters.
  const bool named = arg == "-" || stat(arg.c_str(), &st) == 0 || errno == EACCES;
  if (!named) {
    // The argument is the puzzle text itself.
    if (arg.size() < 81) {
      err = "cannot read '" + arg + "' (not a puzzle and not a readable file)";
      return false;
    }
    std::vector<PuzzleText> all = split_puzzles(arg);
    single_ = all.size() == 1;
    for (PuzzleText& p : all) ahead_.push_back({p.line, std::move(p.text), {}});
    return true;
  }
  shown_ = arg == "-" ? "standard input" : "'" + arg + "'";
  if (arg == "-") {
    fd_ = STDIN_FILENO;
  } else {
    fd_ = ::open(arg.c_str(), O_RDONLY | O_CLOEXEC);
    own_fd_ = fd_ >= 0;
    // file_ is set only for a regular file, so a pipe or a device gives count_list_lines nothing
    // to count.
    if (fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) file_ = arg;
    // Opening a directory read-only can succeed, so a directory is refused here with EISDIR.
    if (fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
      err = "cannot read " + shown_ + ": " + std::strerror(EISDIR);
      return false;
    }
  }
  if (fd_ < 0) {
    err = "cannot read " + shown_ + ": " + std::strerror(errno);
    return false;
  }
  reader_ = std::make_unique<LineReader>(fd_);

  // The first lines together: the whole text when the input ends among them.
  std::string text;
  std::deque<StreamItem> lines;
  bool whole = true;  // no line too long or binary among them
  int puzzle_lines = 0;
  int64_t no = 0;
  std::string line;
  for (int k = 0;; ++k) {
    // Reaching either bound means the input is treated as a list that streams from here on.
    if (k == kLookLines || text.size() > kLookBytes) {
      streaming_ = true;
      break;
    }
    const LineReader::Got got = reader_->next(line, no);
    if (got == LineReader::Got::end) break;
    if (got == LineReader::Got::error) {
      err = "cannot read " + shown_ + ": " + reader_->error();
      return false;
    }
    // A too-long line or a binary line becomes an error item, and the input is no longer read as
    // one text. A NUL byte ends the look-ahead for good.
    if (got != LineReader::Got::line) {
      whole = false;
      lines.push_back({no, {}, line_error(got)});
      if (got == LineReader::Got::binary) break;
      continue;
    }
    text += line;
    if (reader_->ended_by_newline()) text += '\n';
    take_list_line(no, line, lines);
    // Two puzzle lines make a list whatever follows: it streams from here.
    if (!puzzle_line_cells(line).empty() && ++puzzle_lines == 2 && whole) {
      streaming_ = true;
      break;
    }
  }
  // Once streaming starts or an unreadable line shows up, the collected list items are kept as
  // they are. Otherwise the whole text is split again by split_puzzles, so a grid spread over
  // several lines stays one puzzle.
  if (streaming_ || !whole) {
    ahead_ = std::move(lines);
    return true;
  }
  // Nothing but blank lines: an empty list.
  if (lines.empty()) return true;
  std::vector<PuzzleText> all = split_puzzles(text);
  single_ = all.size() == 1;
  for (PuzzleText& p : all) ahead_.push_back({p.line, std::move(p.text), {}});
  return true;
}

void PuzzleStream::take_list_line(int64_t no, std::string line, std::deque<StreamItem>& to) {
  if (blank_line(line)) return;
  std::string cells = puzzle_line_cells(line);
  // A puzzle line is cut down to its cells; any other non-blank line is kept as read.
  to.push_back({no, cells.empty() ? std::move(line) : std::move(cells), {}});
}

bool PuzzleStream::read_line(StreamItem& item) {
  std::string line;
  int64_t no = 0;
  std::deque<StreamItem> one;
  // The loop runs until a non-blank line or an unreadable line appears, so blank lines in a list
  // are skipped.
  while (one.empty()) {
    const LineReader::Got got = reader_->next(line, no);
    if (got == LineReader::Got::end) {
      streaming_ = false;
      return false;
    }
    if (got == LineReader::Got::error) {
      error_ = "cannot read " + shown_ + ": " + reader_->error();
      streaming_ = false;
      return false;
    }
    if (got != LineReader::Got::line) {
      // After a NUL byte this item is still returned, and the next call to next then returns
      // false.
      if (got == LineReader::Got::binary) streaming_ = false;
      item = {no, {}, line_error(got)};
      return true;
    }
    take_list_line(no, std::move(line), one);
  }
  item = std::move(one.front());
  return true;
}

bool PuzzleStream::next(StreamItem& item) {
  if (!ahead_.empty()) {
    item = std::move(ahead_.front());
    ahead_.pop_front();
    return true;
  }
  return streaming_ && read_line(item);
}

int64_t count_list_lines(const std::string& file, int shard_k, int shard_n) {
  if (file.empty()) return -1;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  LineReader r(fd);
  std::string line;
  int64_t no = 0, n = 0;
  for (LineReader::Got got; (got = r.next(line, no)) != LineReader::Got::end;) {
    if (got == LineReader::Got::error) break;
    if (in_shard(no, shard_k, shard_n) && (got != LineReader::Got::line || !blank_line(line))) ++n;
    if (got == LineReader::Got::binary) break;
  }
  close(fd);
  return n;
}

}  // namespace kelvo::cli
