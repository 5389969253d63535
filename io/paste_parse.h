// The text side of pasting: splitting a paste into parts, telling puzzles from
// grids and layers, and reading puzzles, pencil-mark grids, templates and
// layers into a scratch cube. Nothing here touches an engine, so the paste
// command and kelvo-cli read puzzles the same way.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo::paste {

constexpr size_t kGridMax = 1599;     // a grid text must be shorter
constexpr size_t kPuzzleKeep = 3000;  // bytes kept of a puzzle part
constexpr const char* kSeparators = " =|*-+-#!\n\r\t";

// The parts of a paste as ascii_multiple uses them.
struct Plan {
  int npuzzle = 0;
  std::string puzzle[2];
  int mask[2] = {};  // digits each puzzle uses, bit d-1 for digit d
  bool have_grid = false;
  std::string grid;
  bool grid_is_layer = false;
  // Puzzles taken by the puzzle-line rule that the paste rule alone would
  // have read as a candidate layer (or refused): the text was ambiguous.
  int line_puzzles = 0;
};
// A part is a puzzle when it has 81 cells, more than 16 givens and more than
// 6 different digits. With puzzle_lines (kelvo-cli's reading), one line of
// exactly 81 characters '1'..'9', '.' and '0' is a puzzle whatever its
// givens; the candidate-layer reading stays for texts that are no such line.
Plan plan_parts(const char* text, bool puzzle_lines = false);
// One line of exactly 81 characters '1'..'9', '.' and '0', blanks and line
// ends around it allowed.
bool is_puzzle_line(const std::string& part);
// What kelvo-cli tells about an ambiguous text: empty, or the reading taken.
std::string reading_note(const Plan& plan);

// 81 cells: '1'..'9' givens, separators skipped, anything else an empty cell.
// False for a text of 80 characters or less or any other cell count.
bool parse_game(const std::string& text, uint8_t* cube);
// The cell has a given in a cube parse_game wrote.
inline bool cell_given(const uint8_t* cube, int cell) { return cube[9 * cell] != 2; }

// Template letters up to the first digit become '1'..'9' by first appearance
// (at most nine), '.', '/' and '\' become '.'; returns how many were found.
int template_letters(std::string& text);
// Lines without a digit lose their '.' and ':' (box borders).
std::string blank_border_lines(const std::string& text);
// Only "123456789." and "| \n\r\t" are kept.
std::string keep_grid_chars(const std::string& text);
int count_cells(const std::string& kept);

// Runs: every cell a run of candidate digits or '.'. Grid: a lone digit is the
// cell's value, a run of digits its candidates, '.' an empty cell. Layer: as
// Runs, except that a text of exactly 81 digits and dots has one per cell.
enum class Cells { Runs, Grid, Layer };
// Reads 81 cells of kept text into cube; false when a cell is missing.
bool parse_cells(const std::string& kept, uint8_t* cube, Cells mode);

// A grid part: a letter template, a pencil-mark grid, or (layer) a candidate
// layer. Returns nullptr, or the log message of the failure ("No Grid Found\n",
// "Improper Grid\n", "Improper Layer\n"); kind tells what the text was taken for.
enum class GridKind { Grid, Template, Layer };
const char* read_grid(const std::string& text, bool layer, uint8_t* cube, GridKind& kind);
// A layer text alone: nullptr or the failure's first message.
const char* read_layer(const std::string& text, uint8_t* cube);

}  // namespace kelvo::paste
