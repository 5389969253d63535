#include "io/puzzle_text.h"

#include <cstdio>

#include "engine/cube.h"

namespace kelvo {

std::string read_puzzle_text(const std::string &text, uint8_t G99[729]) {
  uint8_t cells[81];
  int n = 0;
  for (size_t i = 0; i < text.size(); i++) {
    char ch = text[i];
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n')
      continue;
    if (ch != '.' && (ch < '0' || ch > '9')) {
      char msg[80];
      std::snprintf(msg, sizeof msg,
                    "unexpected character 0x%02x at offset %zu",
                    static_cast<unsigned char>(ch), i);
      return msg;
    }
    if (n == 81)
      return "more than 81 cells";
    cells[n++] = ch == '.' ? 0 : static_cast<uint8_t>(ch - '0');
  }
  if (n < 81)
    return "only " + std::to_string(n) + " cells, 81 needed";
  for (int i = 0; i < 81; i++)
    for (int d = 0; d < 9; d++)
      G99[9 * i + d] =
          cells[i] ? (cells[i] == d + 1 ? CUBE_TRUE : CUBE_FALSE) : CUBE_LIVE;
  return {};
}

} // namespace kelvo
