// Pasting puzzles, pencil-mark grids, templates and candidate layers from the
// paste buffer the GUI fills from the clipboard.
//
// Every reader checks its text completely before it touches the puzzle: bad
// input is reported in the log (level 0x1000 + 3) and leaves the cube, SOL,
// the solution count and the original givens exactly as they were.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

struct Engine;

struct PasteState {
  std::string pastebuf;  // clipboard text; read up to its first NUL
};

// "Paste Grid + Puzzle": up to three blank-line separated parts, of which up to
// two puzzles and one grid (or layer or template) are used.
void ascii_multiple(Engine& e);
// An 81-cell puzzle; orig records its givens as the case's original puzzle.
int ascii_game(Engine& e, const std::string& text, int orig);
// A pencil-mark grid or a letter template; layer hands it to ascii_layer.
int ascii_grid(Engine& e, const std::string& text, int orig, int layer);
// 81 cells of candidate runs or '.', all candidates of one layer.
int ascii_layer(Engine& e, const std::string& text);

}  // namespace kelvo
