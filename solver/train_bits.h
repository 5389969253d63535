// Bit counts for the searches' inner loops. Built for a processor with a
// population count instruction (x86-64-v2 and up) they are that instruction;
// for plain x86-64, where std::popcount is a library call, they stay inline.
#pragma once

#include <bit>
#include <cstdint>

#include "logic/perm.h"

namespace kelvo {

inline int tr_pc64(uint64_t x) {
#if defined(__POPCNT__)
  return std::popcount(x);
#else
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#endif
}

inline int tr_count(const Mask320& m) {
  return tr_pc64(m.w[0]) + tr_pc64(m.w[1]) + tr_pc64(m.w[2]) + tr_pc64(m.w[3]) + tr_pc64(m.w[4]);
}

// Bits of a & ~b, counted only up to cap + 1.
inline int tr_count_andnot_upto(const Mask320& a, const Mask320& b, int cap) {
  int c = 0;
  for (int i = 0; i < MASKWORDS; ++i)
    for (uint64_t x = a.w[i] & ~b.w[i]; x; x &= x - 1)
      if (++c > cap) return c;
  return c;
}

}  // namespace kelvo
