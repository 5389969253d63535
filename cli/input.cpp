/*
 * Gets command text from standard input, a named file or the argument itself, and splits it into
 * puzzles. Every read goes through read_input with its kMaxInput cap. puzzle_source and
 * text_source differ only in how short an argument may be when it names no file. one_puzzle builds
 * on split_puzzles to refuse lists.
 */
#include "cli/input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kelvo::cli {

namespace {

bool is_cell(char c) { return c == '.' || (c >= '0' && c <= '9'); }

}  // namespace

std::string puzzle_line_cells(const std::string& line) {
  // Leading blanks are skipped. Fewer than 81 characters left is no puzzle line, and so is an 82nd
  // cell character, so a line of 82 digits is refused.
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line.size() - i < 81) return {};
  for (size_t k = i; k < i + 81; ++k)
    if (!is_cell(line[k])) return {};
  if (line.size() > i + 81 && is_cell(line[i + 81])) return {};
  return line.substr(i, 81);
}

bool blank_line(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

namespace {

// The argument names a file (or "-"): read it. Otherwise found is false.
bool read_named(const std::string& arg, bool& found, std::string& text, std::string& err) {
  struct stat st;
  // errno is read only when stat fails. EACCES counts as found, so an existing unreadable file
  // reports its read error instead of being taken as puzzle text.
  found = arg == "-" || stat(arg.c_str(), &st) == 0 || errno == EACCES;
  return found && read_input(arg, text, err);
}

}  // namespace

bool read_input(const std::string& name, std::string& text, std::string& err) {
  const bool stdin_ = name == "-";
  const std::string shown = stdin_ ? "standard input" : "'" + name + "'";
  const int fd = stdin_ ? STDIN_FILENO : open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = "cannot read " + shown + ": " + std::strerror(errno);
    return false;
  }
  text.clear();
  char buf[65536];
  bool ok = true;
  // Each read asks for at most the bytes left until kMaxInput + 1. Reaching that one extra byte
  // ends the loop and marks the input as too large.
  while (text.size() <= kMaxInput) {
    const ssize_t n = read(fd, buf, std::min(sizeof buf, kMaxInput + 1 - text.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      err = "cannot read " + shown + ": " + std::strerror(errno);
      ok = false;
      break;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  // Standard input is left open; only a descriptor opened here is closed.
  if (!stdin_) close(fd);
  if (ok && text.size() > kMaxInput) {
    err = shown + " is larger than the input limit of 1 MiB";
    ok = false;
  }
  if (!ok) text.clear();
  return ok;
}

bool puzzle_source(const std::string& arg, std::string& text, std::string& err) {
  bool found;
  if (read_named(arg, found, text, err)) return true;
  if (found) return false;
  // When the argument names no file, it must be at least 81 characters to be taken as a puzzle
  // itself.
  if (arg.size() < 81) {
    err = "cannot read '" + arg + "' (not a puzzle and not a readable file)";
    return false;
  }
  text = arg;
  return true;
}

bool text_source(const std::string& arg, std::string& text, std::string& err) {
  bool found;
  if (read_named(arg, found, text, err)) return true;
  if (found) return false;
  text = arg;
  return true;
}

std::vector<PuzzleText> split_puzzles(const std::string& text) {
  std::vector<PuzzleText> lines;
  int first = 0, no = 0, puzzle_lines = 0;
  // Line numbers count from 1 and include blank lines. A last line without '\n' ends at the text's
  // end.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    ++no;
    if (blank_line(line)) continue;
    if (!first) first = no;
    std::string cells = puzzle_line_cells(line);
    if (!cells.empty()) {
      ++puzzle_lines;
      line = std::move(cells);
    }
    lines.push_back({no, std::move(line)});
  }
  // A grid has a line per row at least: with no puzzle line, or one beside a
  // grid, the text is one puzzle.
  const int others = static_cast<int>(lines.size()) - puzzle_lines;
  // For example, nine row lines give one puzzle, a puzzle line beside a nine-line grid gives one,
  // and two puzzle lines give a list. A single puzzle returns the whole text with its first
  // non-blank line number, or 1 if all lines are blank.
  const bool one = puzzle_lines == 0 || (puzzle_lines == 1 && others >= 9) || lines.size() < 2;
  if (!one) return lines;
  return {{first ? first : 1, text}};
}

bool one_puzzle(const std::string& arg, std::string& text, std::string& err) {
  std::string all;
  if (!puzzle_source(arg, all, err)) return false;
  std::vector<PuzzleText> list = split_puzzles(all);
  // The list is never empty here, because a text with no lines takes the one-puzzle branch of
  // split_puzzles.
  if (list.size() > 1) {
    err = (arg == "-" ? std::string("standard input") : "'" + arg + "'") + " holds " +
          std::to_string(list.size()) + " puzzles, one per line; this command takes one";
    return false;
  }
  text = std::move(list[0].text);
  return true;
}

}  // namespace kelvo::cli
