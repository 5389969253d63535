// Where kelvo-cli commands take their text from. Every file or stream a
// command reads goes through read_input, which stops at one limit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kelvo::cli {

constexpr size_t kMaxInput = size_t(1) << 20;  // 1 MiB

// The whole file NAME, or standard input for "-". False with a message in err
// when it cannot be read or is larger than kMaxInput; never reads more than
// kMaxInput + 1 bytes.
bool read_input(const std::string& name, std::string& text, std::string& err);

// The text of a PUZZLE argument: standard input for "-", the file it names, or
// the argument itself when it is long enough to be a puzzle (81 cells).
bool puzzle_source(const std::string& arg, std::string& text, std::string& err);

// The text of a SETS or TRUTHS argument: standard input for "-", the file it
// names, or the argument itself.
bool text_source(const std::string& arg, std::string& text, std::string& err);

// One puzzle of an input and the line it starts on (1 for a single puzzle).
struct PuzzleText {
  int line;
  std::string text;
};

// The 81 cells a puzzle line starts with (after blanks), or "" when it is none.
std::string puzzle_line_cells(const std::string& line);
// Nothing but blanks (and a '\r' of a CR LF ending).
bool blank_line(const std::string& line);

// A puzzle line holds 81 cells of '1'..'9', '.' or '0' after any blanks, then
// the end of the line or anything but a cell. A text of puzzle lines is a
// list: each non-blank line is one puzzle, a puzzle line cut to its 81 cells,
// any other line kept whole for the reader to refuse. A text with no puzzle
// line (a pencil-mark grid, a puzzle in nine rows), one line alone, or one
// puzzle line beside nine or more other lines (a puzzle with its grid) is one
// puzzle, kept whole.
std::vector<PuzzleText> split_puzzles(const std::string& text);

// The one puzzle of a PUZZLE argument, for commands that take exactly one;
// false with a message in err when it cannot be read or holds a list.
bool one_puzzle(const std::string& arg, std::string& text, std::string& err);

}  // namespace kelvo::cli
