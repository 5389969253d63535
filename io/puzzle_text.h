// Reading a puzzle from text, for kelvo-cli and the tests: at least a puzzle
// line of 81 cells, a digit 1..9 for a given and '.' or '0' for an empty cell,
// or a pencil-mark grid, template or candidate layer as the paste reads them.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

// Fills a cube: givens true, every digit of an empty cell live. Returns an
// empty string, or what is wrong with the text (the cube is then untouched).
// One line of 81 digits, dots and zeros is a puzzle whatever its givens; a
// text that the paste command would read otherwise gets a note in *note.
std::string read_puzzle_text(const std::string& text, uint8_t G99[729],
                             std::string* note = nullptr);
// The note read_puzzle_text gives for text: empty when it is not ambiguous.
std::string puzzle_text_note(const std::string& text);

}  // namespace kelvo
