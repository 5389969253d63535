#include "io/puzzle_text.h"

#include <cstdio>
#include <cstring>

#include "model/cube.h"
#include "io/paste_parse.h"

namespace kelvo {

std::string puzzle_text_note(const std::string& text) {
  return paste::reading_note(paste::plan_parts(text.c_str(), true));
}

std::string read_puzzle_text(const std::string& text, uint8_t G99[729], std::string* note) {
  // The paste command's reader: a puzzle line, or a pencil-mark grid, template or layer.
  const paste::Plan plan = paste::plan_parts(text.c_str(), true);
  if (note) *note = paste::reading_note(plan);
  uint8_t cube[729];
  if (plan.npuzzle > 0) {
    if (!paste::parse_game(plan.puzzle[0], cube)) return "Bad Puzzle";
  } else if (plan.have_grid) {
    paste::GridKind kind;
    if (const char* bad = paste::read_grid(plan.grid, plan.grid_is_layer, cube, kind)) {
      std::string msg = bad;
      msg.pop_back();  // the log line's newline
      return msg;
    }
  } else {
    return "Puzzle not recognized";
  }
  std::memcpy(G99, cube, sizeof cube);
  return {};
}

}  // namespace kelvo
