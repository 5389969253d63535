// Reading a puzzle from text, for kelvo-cli and the tests: at least a puzzle
// line of 81 cells, a digit 1..9 for a given and '.' or '0' for an empty cell.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

// Fills a cube: givens true, every digit of an empty cell live. Returns an
// empty string, or what is wrong with the text (the cube is then untouched).
std::string read_puzzle_text(const std::string& text, uint8_t G99[729]);

}  // namespace kelvo
