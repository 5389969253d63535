// The singles sweep over the cube (see singles.h).
#include "model/singles.h"

#include "control/engine.h"

namespace kelvo {

namespace {

// Candidate index of member k of set s (family order: row-digit, column-digit, cell, box-digit).
constexpr int set_member(int s, int k) {
  // f is the family, a and b are its two indices, and k is the member 0..8. For example, s = 250
  // is box 0, digit 7, and k = 4 gives candidate 81+9+7 = 97.
  int f = s / 81, a = (s % 81) / 9, b = s % 9;
  switch (f) {
    case 0:
      return 81 * a + 9 * k + b;
    case 1:
      return 81 * k + 9 * a + b;
    case 2:
      return 81 * a + 9 * b + k;
    default: {
      int r = 3 * (a / 3) + k / 3, c = 3 * (a % 3) + k % 3;
      return 81 * r + 9 * c + b;
    }
  }
}

inline int state(uint8_t v) { return v & CUBE_STATE; }
inline bool is_live(uint8_t v) { return v & CUBE_LIVE; }
inline bool is_true(uint8_t v) { return state(v) == CUBE_TRUE; }

// The four sets of candidate n.
inline void sets_of(int n, int s[4]) {
  // The sets come in set_member's family order; b is the 3x3 box numbered row-major.
  int r = n / 81, c = (n % 81) / 9, d = n % 9, b = 3 * (r / 3) + c / 3;
  s[0] = 9 * r + d;
  s[1] = 81 + 9 * c + d;
  s[2] = 162 + 9 * r + c;
  s[3] = 243 + 9 * b + d;
}

}  // namespace

// Zeroes the state bits of each live peer of n across its four sets.
int clear_rncb(Engine& e, int n) {
  uint8_t* g = e.cube.G99;
  int s[4], count = 0;
  sets_of(n, s);
  for (int f = 0; f < 4; f++) {
    for (int k = 0; k < 9; k++) {
      int m = set_member(s[f], k);
      if (m != n && is_live(g[m])) {
        g[m] &= static_cast<uint8_t>(~CUBE_STATE);
        count++;
      }
    }
  }
  return count;
}

void place_rncb(Engine& e, int n, int value) {
  uint8_t* g = e.cube.G99;
  // Any value other than CUBE_LIVE marks every peer CUBE_FALSE. n itself is written last, so it
  // ends with value's state bits.
  const uint8_t st = value == CUBE_LIVE ? CUBE_LIVE : CUBE_FALSE;
  int s[4];
  sets_of(n, s);
  for (int f = 0; f < 4; f++)
    for (int k = 0; k < 9; k++) {
      int m = set_member(s[f], k);
      g[m] = static_cast<uint8_t>((g[m] & ~CUBE_STATE) | st);
    }
  g[n] = static_cast<uint8_t>((g[n] & ~CUBE_STATE) | (value & CUBE_STATE));
}

// Counts the true candidates and clears their peers; 81 true candidates mark the game solved.
int fix_ones_3d(Engine& e) {
  int cleared = 0, placed = 0;
  for (int n = 0; n < NCAND; n++) {
    if (!is_true(e.cube.G99[n])) continue;
    placed++;
    cleared += clear_rncb(e, n);
  }
  if (placed == 81) e.loop.g_game_done = GAME_SOLVED;
  return cleared;
}

int clear_candidates(Engine& e, int mask) {
  uint8_t* g = e.cube.G99;
  e.loop.g_error = 0;
  e.loop.g_game_done = 0;
  int assigned = 0, live_total = 0, broken = 0;
  for (int f = 0; f < 4; f++) {
    for (int s = 81 * f; s < 81 * (f + 1); s++) {
      int l = 0, k = 0, last = -1;
      for (int j = 0; j < 9; j++) {
        int n = set_member(s, j);
        if (is_true(g[n])) {
          k++;
        } else if (is_live(g[n])) {
          l++;
          last = n;
        }
      }
      live_total += l;
      // A sound set has at most one true member and at least one live or true member. A set with
      // one live member and no true member is a single, filled only when mask bit f is set.
      if (k <= 1 && l + k > 0) {
        if (l == 1 && k == 0 && (mask >> f & 1)) {
          g[last] = static_cast<uint8_t>((g[last] & ~CUBE_STATE) | CUBE_TRUE);
          assigned++;
        }
      } else {
        // Two true members give 512 and an empty set gives 256; the last broken set decides the
        // value.
        broken = k >= 2 ? 512 : 256;
      }
    }
  }
  if (broken) {
    e.loop.g_error = broken;
    e.loop.g_game_done = GAME_CONTRADICTION;
    return 0;
  }
  if (!live_total) {
    e.loop.g_game_done = GAME_SOLVED;
    e.loop.g_error = 2048;
    return 0;
  }
  // Peers of every true candidate, old or new, are cleared. The sweep returns 1 when this pass
  // assigned or cleared anything.
  int cleared = fix_ones_3d(e);
  if (e.loop.g_game_done != GAME_SOLVED) {
    if (assigned || cleared) return 1;
    e.loop.g_game_done = GAME_NO_SINGLES;
    return 0;
  }
  e.loop.g_error = 2048;
  return 0;
}

}  // namespace kelvo
