#include "cli/input.h"

#include <fstream>
#include <iostream>

namespace kelvo::cli {

namespace {

constexpr size_t kMaxInput = 1 << 20;

bool looks_like_puzzle(const std::string& s) {
  if (s.size() != 81) return false;
  for (char c : s)
    if (c != '.' && (c < '0' || c > '9')) return false;
  return true;
}

}  // namespace

bool puzzle_source(const std::string& arg, std::string& text, std::string& err) {
  if (looks_like_puzzle(arg)) {
    text = arg;
    return true;
  }
  std::istream* in = &std::cin;
  std::ifstream file;
  if (arg != "-") {
    file.open(arg, std::ios::binary);
    if (!file) {
      err = "cannot read '" + arg + "' (not a puzzle and not a readable file)";
      return false;
    }
    in = &file;
  }
  text.clear();
  char buf[4096];
  while (in->read(buf, sizeof buf) || in->gcount() > 0) {
    text.append(buf, static_cast<size_t>(in->gcount()));
    if (text.size() > kMaxInput) {
      err = "input too large";
      return false;
    }
  }
  return true;
}

}  // namespace kelvo::cli
