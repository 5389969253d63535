// The grid filter and the digit selector of the tool buttons.
//
// g_filter (kept with the case) holds the filter in its low three bits
// (0 Cell, 1 Hatch, 2 Hide, 3 Truth) and the selected digits 1..9 in bits
// 6..14 (digit d is bit d + 5). f_digit is the digit selected last. These
// are pure functions on those words so the buttons' rules can be tested
// without a window; the GUI stores the results under the engine lock.
#pragma once

#include <cstdint>

namespace kelvo {

constexpr int NFILTERS = 4;
constexpr uint32_t FILTER_MASK = 0x7;
constexpr uint32_t FILTER_DIGITS = 0x1FFu << 6;  // bits 6..14

// Names shown in the first statistics value and on the cycling button.
inline constexpr const char* filter_str[NFILTERS] = {"Cell", "Hatch", "Hide", "Truth"};

// The filter of a g_filter word (a stray value 4..7 counts as Cell).
int filter_of(uint32_t g_filter);
// The word with filter f (0..3) and the same digits.
uint32_t filter_select(uint32_t g_filter, int f);
// The next filter, wrapping after Truth.
uint32_t filter_next(uint32_t g_filter);

constexpr uint32_t digit_bit(int d) { return 1u << (d + 5); }
inline bool digit_selected(uint32_t g_filter, int d) {
  return d >= 1 && d <= 9 && (g_filter & digit_bit(d));
}

// A press on digit button d (1..9). With ctrl the digit toggles and the others
// stay; without, the others are deselected and d toggles when it was the only
// one selected, else it is selected. A digit that ends selected becomes
// f_digit. Digits outside 1..9 change nothing.
uint32_t digit_press(uint32_t g_filter, int d, bool ctrl, int& f_digit);

}  // namespace kelvo
