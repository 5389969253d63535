// Where kelvo-cli commands take a puzzle from.
#pragma once

#include <string>

namespace kelvo::cli {

// The puzzle text: the argument itself when it is an 81-character puzzle,
// standard input for "-", otherwise the file it names (at most 1 MiB).
bool puzzle_source(const std::string& arg, std::string& text, std::string& err);

}  // namespace kelvo::cli
