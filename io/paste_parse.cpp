// Paste text parsing (see paste_parse.h).
#include "io/paste_parse.h"

#include <cctype>
#include <cstring>

namespace kelvo::paste {

namespace {

inline bool is_digit19(char c) { return c >= '1' && c <= '9'; }

// Takes s from `from` up to but not including `to`, or to the end of s when `to` is npos.
std::string part_at(const std::string& s, size_t from, size_t to) {
  return s.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Next blank line at or after pos: its position and length, or npos.
size_t next_blank(const std::string& s, size_t pos, size_t& len) {
  // "\r\n\r\n" holds no "\n\n", so both are searched for; the CRLF form wins only when it comes
  // first.
  const size_t a = s.find("\n\n", pos), b = s.find("\r\n\r\n", pos);
  if (b != std::string::npos && (a == std::string::npos || b < a)) {
    len = 4;
    return b;
  }
  len = 2;
  return a;
}

}  // namespace

bool is_puzzle_line(const std::string& part) {
  const size_t a = part.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return false;
  const size_t b = part.find_last_not_of(" \t\r\n");
  // b >= a here, so the span cannot underflow; a blank inside the span fails the character test
  // below.
  if (b - a + 1 != 81) return false;
  for (size_t i = a; i <= b; ++i)
    if (!(part[i] == '.' || (part[i] >= '0' && part[i] <= '9'))) return false;
  return true;
}

std::string reading_note(const Plan& plan) {
  if (plan.line_puzzles == 0) return {};
  return "a line of 81 digits and dots with few givens or few different digits is read as a "
         "puzzle, not as a candidate layer";
}

Plan plan_parts(const char* text, bool puzzle_lines) {
  Plan p;
  const std::string s = text ? text : "";
  size_t pos = 0;
  // At most three parts: the first two end at a blank line, and the third takes the rest of the
  // text.
  for (int k = 0; k < 3 && pos != std::string::npos; k++) {
    size_t len = 0;
    const size_t end = k < 2 ? next_blank(s, pos, len) : std::string::npos;
    const std::string part = part_at(s, pos, end);
    pos = end == std::string::npos ? end : end + len;
    // A part of 80 characters or fewer ends the scan, so any parts after it are not read.
    if (part.size() <= 80) break;

    int cells = 0, digits = 0, mask = 0;
    bool zero = false;
    for (char c : part) {
      if (is_digit19(c)) {
        cells++;
        digits++;
        mask |= 1 << (c - '1');
      } else if (c == '.' || c == '0') {
        cells++;
        zero |= c == '0';
      }
    }
    int distinct = 0;
    for (int d = 0; d < 9; d++) distinct += (mask >> d) & 1;
    // For example, 17 givens that use 7 different digits make a puzzle; 16 givens, or 17 that use
    // only 6 digits, do not.
    bool puzzle = cells == 81 && digits > 16 && distinct > 6;
    // The line rule is tried only after the count rule has refused, so line_puzzles counts just
    // the texts the two rules read differently.
    if (!puzzle && puzzle_lines && is_puzzle_line(part)) {
      puzzle = true;
      p.line_puzzles++;
    }
    if (puzzle) {
      // A third puzzle is dropped, and each kept puzzle is cut to kPuzzleKeep bytes.
      if (p.npuzzle < 2) {
        p.puzzle[p.npuzzle] = part.substr(0, kPuzzleKeep);
        p.mask[p.npuzzle] = mask;
        p.npuzzle++;
      }
    } else if (!p.have_grid) {
      p.have_grid = true;
      p.grid = part;
      // 81 cells of digits and dots that are not a puzzle: one candidate layer.
      p.grid_is_layer = cells == 81 && !zero;
    }
  }
  return p;
}

bool parse_game(const std::string& text, uint8_t* cube) {
  if (text.size() <= 80) return false;
  // Work goes into out, and cube is written only after all 81 cells have been read.
  uint8_t out[729];
  int cell = 0;
  for (char c : text) {
    // The c test is needed because strchr also matches the terminating NUL.
    if (c && std::strchr(kSeparators, c)) continue;
    // A 82nd cell fails the whole text instead of being ignored.
    if (cell == 81) return false;
    uint8_t* g = out + 9 * cell++;
    if (is_digit19(c)) {
      std::memset(g, 0, 9);
      g[c - '1'] = 1;
    } else {
      std::memset(g, 2, 9);
    }
  }
  if (cell != 81) return false;
  std::memcpy(cube, out, sizeof out);
  return true;
}

int template_letters(std::string& text) {
  char map[26] = {};
  int next = 0, found = 0;
  for (char& c : text) {
    // Letters after the first digit are left as they are.
    if (c >= '0' && c <= '9') break;
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u) && u < 0x80) {
      const int i = std::tolower(u) - 'a';
      // For example, "ba" gives b='1' and a='2'; a tenth different letter stays a letter and is
      // not counted.
      if (!map[i] && next < 9) map[i] = static_cast<char>('1' + next++);
      if (map[i]) {
        c = map[i];
        found++;
      }
    } else if (c == '.' || c == '/' || c == '\\') {
      c = '.';
      found++;
    }
  }
  return found;
}

std::string blank_border_lines(const std::string& text) {
  std::string t = text;
  size_t start = 0;
  while (start < t.size()) {
    size_t end = t.find('\n', start);
    if (end == std::string::npos) end = t.size();
    bool digit = false;
    // A line that holds any digit is kept whole, dots included.
    for (size_t i = start; i < end; i++) digit |= t[i] >= '0' && t[i] <= '9';
    if (!digit)
      for (size_t i = start; i < end; i++)
        if (t[i] == '.' || t[i] == ':') t[i] = ' ';
    // When the last line has no newline, end equals the size, so this steps past the end and the
    // loop stops.
    start = end + 1;
  }
  return t;
}

std::string keep_grid_chars(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c && std::strchr("123456789.| \n\r\t", c)) out += c;
  return out;
}

int count_cells(const std::string& kept) {
  int n = 0;
  for (char c : kept) n += is_digit19(c) || c == '.';
  return n;
}

bool parse_cells(const std::string& kept, uint8_t* cube, Cells mode) {
  uint8_t out[729] = {};
  size_t pos = 0;
  const size_t len = kept.size();
  // A layer written as one character per cell has no separators between digits.
  const bool per_char = mode == Cells::Layer && count_cells(kept) == 81;
  for (int cell = 0; cell < 81; cell++) {
    while (pos < len && !is_digit19(kept[pos]) && kept[pos] != '.') pos++;
    // With fewer than 81 cells cube is left as it was.
    if (pos >= len) return false;
    uint8_t* g = out + 9 * cell;
    if (kept[pos] == '.') {
      pos++;
      continue;
    }
    const size_t from = pos;
    do {
      g[kept[pos++] - '1'] = 2;
    } while (!per_char && pos < len && is_digit19(kept[pos]));
    // A lone digit in Grid mode becomes the value (1), and the other eight stay 0.
    if (mode == Cells::Grid && pos - from == 1) g[kept[from] - '1'] = 1;
  }
  std::memcpy(cube, out, sizeof out);
  return true;
}

const char* read_layer(const std::string& text, uint8_t* cube) {
  if (text.size() <= 80) return "No grid\n";
  if (!parse_cells(keep_grid_chars(text), cube, Cells::Layer)) return "Improper Layer\n";
  return nullptr;
}

const char* read_grid(const std::string& text, bool layer, uint8_t* cube, GridKind& kind) {
  kind = GridKind::Grid;
  if (text.size() >= kGridMax) return "No Grid Found\n";
  std::string t = text;
  // A template is tried first, before the length check and before border lines lose their dots,
  // because its '.' and '/' count as cells.
  if (template_letters(t) >= 81) {
    kind = GridKind::Template;
    const std::string kept = keep_grid_chars(t);
    if (count_cells(kept) < 81) return "No Grid Found\n";
    if (!parse_cells(kept, cube, Cells::Runs)) return "Improper Grid\n";
    return nullptr;
  }
  if (text.size() <= 80) return "No Grid Found\n";
  // Dots and colons on lines without digits are box borders, so they are blanked before the cells
  // are read.
  t = blank_border_lines(text);
  if (layer) {
    kind = GridKind::Layer;
    return read_layer(t, cube);
  }
  if (!parse_cells(keep_grid_chars(t), cube, Cells::Grid)) return "Improper Grid\n";
  return nullptr;
}

}  // namespace kelvo::paste
