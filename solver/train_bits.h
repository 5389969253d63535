// Bit counts for the searches' inner loops.
#pragma once

#include <bit>
#include <cstdint>

#include "logic/perm.h"

namespace kelvo {

// One instruction where the build targets x86-64-v2 (POPCNT) or later.
inline int tr_pc64(uint64_t x) { return std::popcount(x); }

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
