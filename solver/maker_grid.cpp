// The maker's raw material: the random generator, random complete grids,
// givens in and out of the cube, the uniqueness test and minimal puzzles.
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "model/bits.h"
#include "model/singles.h"
#include "solver/maker.h"
#include "model/trace.h"

namespace kelvo {

void iseed(Engine& e, uint64_t value) { e.maker._next_ = value; }

// The state is stepped before the draw, so n == 0 still advances it and returns 0. Otherwise the
// state shifted right by 21, cut to 32 bits, is reduced mod n.
uint32_t irand(Engine& e, uint32_t n) {
  uint64_t& s = e.maker._next_;
  s = s * 0x5851f42d4c957f2dULL + 1;
  return n ? static_cast<uint32_t>(s >> 21) % n : 0;
}

// Digits are drawn without replacement. Step k picks one of the 9 - k digits left and moves left[8
// - k] into the hole. For k = 0, r = 3 places 4, and left[3] becomes 9.
void fillbox(Engine& e, int box) {
  uint8_t left[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  uint8_t* S = e.cube.SUD;
  for (int k = 0; k < 9; ++k) {
    const uint32_t r = irand(e, static_cast<uint32_t>(9 - k));
    S[Bon[box] + Bpp[k]] = left[r];
    left[r] = left[8 - k];
  }
}

// Boxes 0, 4 and 8 share no row or column, so their random fills never clash. The other boxes are
// filled greedily: the open cell with the fewest allowed digits takes its lowest one. There is no
// backtracking, so a dead end returns 0 and leaves SUD partly filled.
int run_rabahola(Engine& e) {
  uint8_t* S = e.cube.SUD;
  std::memset(S, 0, 81);
  fillbox(e, 0);
  fillbox(e, 4);
  fillbox(e, 8);
  // Digits used per row, column and box.
  uint16_t used[27] = {};
  for (int i = 0; i < 81; ++i)
    if (S[i]) {
      const uint16_t bit = static_cast<uint16_t>(1u << (S[i] - 1));
      used[i / 9] |= bit;
      used[9 + i % 9] |= bit;
      used[18 + Bn[i]] |= bit;
    }
  auto allowed = [&](int i) {
    return static_cast<uint16_t>(~(used[i / 9] | used[9 + i % 9] | used[18 + Bn[i]]) & 0x1ff);
  };
  for (int i = 0; i < 81; ++i)
    if (!S[i] && !allowed(i)) return 0;
  // The other boxes in the order 3, 2, 6, 4, 8, 7 (numbered from 1).
  static constexpr int kOrder[6] = {2, 1, 5, 3, 7, 6};
  for (int box : kOrder) {
    for (;;) {
      int pick = -1, fewest = 10;
      for (int k = 0; k < 9; ++k) {
        const int i = Bon[box] + Bpp[k];
        if (S[i]) continue;
        const int n = __bits[allowed(i)];
        if (n < fewest) {
          fewest = n;
          pick = i;
          // Fewer than two choices cannot be beaten, so the scan stops early.
          if (n <= 1) break;
        }
      }
      if (pick < 0) break;  // the box is full
      const uint16_t a = allowed(pick);
      if (!a) return 0;
      const int d = __posx[a];  // lowest allowed digit
      S[pick] = static_cast<uint8_t>(d);
      const uint16_t bit = static_cast<uint16_t>(1u << (d - 1));
      used[pick / 9] |= bit;
      used[9 + pick % 9] |= bit;
      used[18 + Bn[pick]] |= bit;
    }
  }
  move_sud_to_cube(e);
  return 1;
}

void maker_givens(const Engine& e, uint8_t* givens) {
  for (int i = 0; i < 81; ++i) {
    givens[i] = 0;
    for (int d = 0; d < 9; ++d)
      if ((e.cube.G99[9 * i + d] & CUBE_STATE) == CUBE_TRUE) {
        givens[i] = static_cast<uint8_t>(d + 1);
        break;
      }
  }
}

void maker_load_givens(Engine& e, const uint8_t* givens) {
  uint8_t* g = e.cube.G99;
  for (int i = 0; i < 81; ++i)
    for (int d = 0; d < 9; ++d)
      g[9 * i + d] = !givens[i] ? CUBE_LIVE : givens[i] == d + 1 ? CUBE_TRUE : CUBE_FALSE;
  fix_ones_3d(e);
}

int maker_unique(Engine& e, const uint8_t* givens) {
  std::memcpy(e.bt.BTv, givens, 81);
  const int n = backtrack2d(e);
  // A stopped search counts as not unique, whatever it found.
  return n == 1 && !e.bt.bt_stopped;
}

int make_minimal(Engine& e) {
  uint8_t giv[81];
  maker_givens(e, giv);
  int list[81], n = 0;
  for (int i = 0; i < 81; ++i)
    if (giv[i]) list[n++] = i;
  // Only a trace is written on a mismatch between the cube's clues and g_nasa; the run goes on.
  if (e.maker.g_nasa && n != e.maker.g_nasa) {
    sim_trace(e, "nones!=g_nasa\n");
  }
  int removed = 0;
  while (n > 0) {
    const uint32_t r = irand(e, static_cast<uint32_t>(n));
    const int cell = list[r];
    // Swap-remove means each clue is tried exactly once, in random order.
    list[r] = list[--n];
    const uint8_t v = giv[cell];
    giv[cell] = 0;
    if (maker_unique(e, giv)) {
      ++removed;
    } else {
      giv[cell] = v;
      if (e.bt.bt_stopped) break;  // not known: the clue stays
    }
  }
  maker_load_givens(e, giv);
  // The clue count is adjusted only when it was being kept, that is when it is not zero.
  e.maker.g_nasa -= e.maker.g_nasa ? removed : 0;
  return removed;
}

}  // namespace kelvo
