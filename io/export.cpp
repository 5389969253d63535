// The export buffer, the puzzle line and the pencil-mark grid, and the copy
// commands of the menu.
#include "io/export.h"

#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "io/sudfile.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

// Longer cell texts are cut to this length, which can drop a closing parenthesis.
constexpr size_t kCellMax = 17;  // widest cell text of the grid

// The digit of a solved cell (1..9), 0 when the cell is open.
int cell_value(const uint8_t* g) {
  for (int d = 0; d < 9; ++d)
    if ((g[d] & CUBE_STATE) == CUBE_TRUE) return d + 1;
  return 0;
}

std::string cell_text(const Engine& e, int cell, const uint8_t* kill) {
  const uint8_t* g = e.cube.G99 + 9 * cell;
  if (const int v = cell_value(g)) return std::string(1, static_cast<char>('0' + v));
  std::string plain, plus, minus;
  // Live candidates split by the kill map: live 1, 3, 5, 7 with 5 assigned and 7 eliminated give
  // "13(+5-7)"; a cell with no live candidate gives ".".
  for (int d = 0; d < 9; ++d) {
    if (!(g[d] & CUBE_LIVE)) continue;
    const char ch = static_cast<char>('1' + d);
    const uint8_t k = kill ? kill[9 * cell + d] : 0;
    if (k & KZ_ASSIGN)
      plus += ch;
    else if (k & KZ_ELIM)
      minus += ch;
    else
      plain += ch;
  }
  std::string t = plain;
  if (!plus.empty() || !minus.empty()) {
    t += '(';
    if (!plus.empty()) t += "+" + plus;
    if (!minus.empty()) t += "-" + minus;
    t += ')';
  }
  if (t.empty()) t = ".";
  if (t.size() > kCellMax) t.resize(kCellMax);
  return t;
}

}  // namespace

int add_clipboard(Engine& e, const char* text, int nl) {
  std::string& b = e.xport.cbuf;
  if (!text) {
    b.clear();
    return 1;
  }
  const size_t add = std::strlen(text) + (nl ? 1 : 0);
  // Checked before appending, so the buffer never grows past EXPORT_MAX and an overflowing text
  // adds nothing, not even part of it.
  if (b.size() + add > EXPORT_MAX) {
    sim_log(e, "add_cb:over\n", LOG_ERROR);
    return 0;
  }
  b += text;
  if (nl) b += '\n';
  return 1;
}

std::string puzzle_line(const Engine& e) {
  std::string s(81, '0');
  for (int k = 0; k < 81; ++k)
    if (const int v = cell_value(e.cube.G99 + 9 * k)) s[k] = static_cast<char>('0' + v);
  return s;
}

std::string pm_grid(const Engine& e, const uint8_t* kill) {
  std::string cells[81];
  size_t w[9] = {};
  for (int k = 0; k < 81; ++k) {
    cells[k] = cell_text(e, k, kill);
    // Each column gets the width of its widest cell over all nine rows.
    w[k % 9] = std::max(w[k % 9], cells[k].size());
  }
  std::string border = "+";
  for (int b = 0; b < 3; ++b)
    border += std::string(w[3 * b] + w[3 * b + 1] + w[3 * b + 2] + 6, '-') + "+";
  border += "\r\n";

  std::string out = border;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      std::string t = cells[9 * r + c];
      t.resize(w[c], ' ');
      out += (c % 3 == 0 ? "| " : " ") + t + " ";
    }
    out += "|\r\n";
    if (r % 3 == 2) out += border;
  }
  return out;
}

void print_grid(Engine& e, int type) {
  const std::string line = puzzle_line(e);
  std::string text;
  // Any type other than 1 and 2 writes both forms.
  if (type == 1) {
    text = line + "\r\n";
  } else {
    const std::string grid = pm_grid(e, export_kill_map(e));
    if (type == 2) {
      text = grid + "\r\n";
    } else {
      // The parts are separated by blank lines: the paste reader splits a
      // paste into puzzles and a grid there.
      char orig[82];
      const int lost = get_puzzleo(e, orig);
      if (lost > 0 && line != orig)
        text = std::string(orig) + "\r\n\r\n" + line + "\r\n\r\n" + grid + "\r\n";
      else
        text = line + "\r\n\r\n" + grid + "\r\n";
    }
  }
  // Added without a newline; an overflowing text is logged and dropped.
  add_clipboard(e, text.c_str(), 0);
}

std::string copy_text(Engine& e, int kind) {
  // The buffer is emptied first, so each copy command starts from nothing.
  add_clipboard(e, nullptr, 0);
  switch (kind) {
    case 157:
    case 158:
    case 159:
      // 157, 158 and 159 become print_grid types 1, 2 and 3.
      print_grid(e, kind - 156);
      break;
    case 89:
    case 90:
      if (e.loop.g_pathcount > 0)
        add_clipboard(e, print_solution(e, e.cs.g_pathno, kind == 90).c_str(), 0);
      break;
    case 91:
      if (const uint8_t* kill = export_kill_map(e))
        add_clipboard(e, (print_kill(kill, 7) + "\r\n").c_str(), 0);
      break;
    case 93:
    case 94:
    case 95:
      if (e.loop.g_pathcount > 0)
        add_clipboard(e, print_matrix(e, e.cs.g_pathno, kind - 88).c_str(), 0);
      break;
    default:
      // An unknown identifier leaves clip as it was.
      return "";
  }
  // clip is replaced even when the buffer stayed empty, so a copy that produced nothing clears the
  // last copied text.
  e.xport.clip = e.xport.cbuf;
  if (e.xport.clip.empty()) {
    sim_log(e, "Nothing to copy\n", LOG_NOTE);
    return "";
  }
  callbackns(e, CB_CLIPBOARD, static_cast<int>(e.xport.clip.size()), e.xport.clip.c_str());
  return e.xport.clip;
}

}  // namespace kelvo
