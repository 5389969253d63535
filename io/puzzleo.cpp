// The original givens kept with a case (`puzzleo`) and the URL check.
#include <strings.h>

#include <cstring>

#include "control/engine.h"

namespace kelvo {

namespace {
constexpr int32_t POW10[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Digit of column c in a row word; a damaged (negative) word has none.
int row_digit(int32_t row, int c) { return row < 0 ? 0 : (row / POW10[c]) % 10; }
}  // namespace

void save_puzzleo(Engine& e) {
  for (int r = 0; r < 9; ++r) {
    int32_t v = 0;
    for (int c = 0; c < 9; ++c) {
      const uint8_t* cell = e.cube.G99 + 81 * r + 9 * c;
      for (int d = 0; d < 9; ++d)
        if (cell[d] == 1) {
          v += (d + 1) * POW10[c];
          break;
        }
    }
    e.cs.puzzleo[r] = v;
  }
}

void restore_puzzleo(Engine& e) {
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      uint8_t* cell = e.cube.G99 + 81 * r + 9 * c;
      int digit = row_digit(e.cs.puzzleo[r], c);
      for (int d = 0; d < 9; ++d) cell[d] = digit ? (d + 1 == digit ? 1 : 0) : 2;
    }
}

int get_puzzleo(const Engine& e, char* out) {
  int lost = 0;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      int digit = row_digit(e.cs.puzzleo[r], c);
      out[9 * r + c] = static_cast<char>('0' + digit);
      if (digit && !(e.cube.G99[81 * r + 9 * c + digit - 1] & 1)) ++lost;
    }
  out[81] = 0;
  return lost;
}

bool valid_url(const char* url) {
  size_t n = strnlen(url, 100);
  if (n > 99) return false;
  size_t skip;
  if (!strncasecmp(url, "http://", 7))
    skip = 7;
  else if (!strncasecmp(url, "https://", 8))
    skip = 8;
  else
    return false;
  if (n == skip) return false;
  // The URL is handed to the desktop's browser launcher: no blanks, quotes or
  // shell metacharacters.
  for (size_t k = skip; k < n; ++k) {
    unsigned char ch = static_cast<unsigned char>(url[k]);
    if (ch <= 0x20 || ch >= 0x7F || std::strchr("\"'`<>\\{}|^", ch)) return false;
  }
  return true;
}

}  // namespace kelvo
