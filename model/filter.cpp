/*
 * Pure edits of the g_filter word: filter changes rewrite only the low bits, and digit presses
 * change only the digit bits and update f_digit.
 */
#include "model/filter.h"

namespace kelvo {

int filter_of(uint32_t g_filter) {
  const int f = static_cast<int>(g_filter & FILTER_MASK);
  return f < NFILTERS ? f : 0;
}

uint32_t filter_select(uint32_t g_filter, int f) {
  if (f < 0 || f >= NFILTERS) f = 0;
  return (g_filter & ~FILTER_MASK) | static_cast<uint32_t>(f);
}

uint32_t filter_next(uint32_t g_filter) {
  return filter_select(g_filter, (filter_of(g_filter) + 1) % NFILTERS);
}

uint32_t digit_press(uint32_t g_filter, int d, bool ctrl, int& f_digit) {
  if (d < 1 || d > 9) return g_filter;
  const uint32_t bit = digit_bit(d);
  if (ctrl) {
    g_filter ^= bit;
  } else {
    // True when d is the sole selected digit, so a plain press on it leaves no digit selected.
    const bool alone = (g_filter & FILTER_DIGITS) == bit;
    g_filter &= ~FILTER_DIGITS;
    if (!alone) g_filter |= bit;
  }
  if (g_filter & bit) f_digit = d;
  return g_filter;
}

}  // namespace kelvo
