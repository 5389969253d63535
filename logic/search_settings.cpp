/*
 * Reads and writes the navigator's search fields as settings. Set names match either name form of
 * an id, ignoring case and spaces. Target fields hold a digit or a row-column-digit candidate, and
 * limits are cut to a maximum.
 */
#include "logic/search_settings.h"

#include <cctype>
#include <cstdlib>

#include "model/cube.h"

namespace kelvo {

namespace {

// Drops every whitespace character as well as uppercasing, so " r 35" and "R35" compare equal.
std::string upper(const std::string& s) {
  std::string r;
  for (char ch : s)
    if (!std::isspace(static_cast<unsigned char>(ch)))
      r += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return r;
}

// Leading integer of a text; 0 when it starts with no digit.
long leading_number(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  long v = 0;
  bool neg = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    v = v * 10 + (text[i] - '0');
    // Stops reading digits once the value passes 100000000, so a long run of digits cannot
    // overflow; such a value only has to count as large.
    if (v > 100000000) break;
  }
  return neg ? -v : v;
}

}  // namespace

int search_set_id(const std::string& text) {
  const std::string want = upper(text);
  if (want.empty()) return -1;
  for (int id = 0; id < 326; ++id)
    if (want == upper(s2xs(id)) || want == upper(s2xs_out(id))) return id;
  return -1;
}

int target_from_text(const std::string& text, bool& rewrite) {
  const long v = leading_number(text);
  rewrite = false;
  if (v >= 1000) {
    rewrite = true;
    return 999;
  }
  if (v >= 10 && v <= 110) return 999;
  if (v <= 9) return static_cast<int>(-v);
  const int r = static_cast<int>(v / 100), c = static_cast<int>(v / 10 % 10),
            d = static_cast<int>(v % 10);
  // Example: "235" gives r=2, c=3, d=5 and 81*1+9*2+4 = 103; target_to_text(103) gives back "235".
  return 81 * (r - 1) + 9 * (c - 1) + (d - 1);
}

std::string target_to_text(int value) {
  if (value < 0) return std::to_string(-value);
  const int r = value / 81, c = value % 81 / 9, d = value % 9;
  return std::to_string(100 * (r + 1) + 10 * (c + 1) + (d + 1));
}

long limit_from_text(const std::string& text, long maximum, bool& clamped) {
  long v = leading_number(text);
  if (v < 0) v = 0;
  clamped = v > maximum;
  return clamped ? maximum : v;
}

}  // namespace kelvo
