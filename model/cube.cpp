// The candidate cube: conversion between the cube and the digit grid, the
// rebuild loadall of the candidate and set records, and the clears.
#include "model/cube.h"

#include <cstring>

#include "control/engine.h"

namespace kelvo {

namespace {

static_assert(__bits[0x1ff] == 9 && __zero[0x1ff] == 0 && __zero[0] == 9);
static_assert(__posx[0] == 0 && __posx[0x100] == 9 && __posx[0x0c] == 3);
static_assert(__posi[1] == 0 && __posi[256] == 8 && __posi[512] == 9);
static_assert(Bp[80] == 60 && Bn[80] == 8 && Bn[33] == 5 && Bpp[8] == 20 && Bon[5] == 33);

constexpr uint8_t NONE = 255;

// The sets a live candidate shares with candidates of higher index, in the
// order the pair sweep meets them: partner ascending, then row-digit,
// column-digit, cell, box-digit. Each candidate has 32 relations in all, at
// most 2 per partner (a row or a column together with the box).
struct LinkPeer {
  int16_t cand;
  int16_t set;
};
struct LinkRow {
  uint8_t n;
  LinkPeer p[32];
};

constexpr std::array<LinkRow, NCAND> make_forward_links() {
  std::array<LinkRow, NCAND> t{};
  for (int i = 0; i < NCAND; ++i) {
    const int r = i / 81, c = i % 81 / 9, d = i % 9, b = 3 * (r / 3) + c / 3;
    LinkRow& row = t[i];
    auto add = [&row](int j, int type, int x, int y) {
      row.p[row.n++] = {static_cast<int16_t>(j), static_cast<int16_t>(81 * type + 9 * x + y)};
    };
    for (int k = d + 1; k < 9; ++k) add(81 * r + 9 * c + k, 2, r, c);
    for (int k = c + 1; k < 9; ++k) {
      add(81 * r + 9 * k + d, 0, r, d);
      if (k / 3 == c / 3) add(81 * r + 9 * k + d, 3, b, d);
    }
    for (int rr = r + 1; rr < 9; ++rr)
      for (int cc = 0; cc < 9; ++cc) {
        if (cc == c) add(81 * rr + 9 * cc + d, 1, c, d);
        if (rr / 3 == r / 3 && cc / 3 == c / 3) add(81 * rr + 9 * cc + d, 3, b, d);
      }
  }
  return t;
}

constexpr std::array<LinkRow, NCAND> kForwardLinks = make_forward_links();
static_assert(kForwardLinks[0].n == 32);  // every relation of the first candidate is forward
static_assert(kForwardLinks[NCAND - 1].n == 0);

void scan_set(Engine& e, int id, uint8_t row, uint8_t col, uint8_t dig, uint8_t box) {
  CubeState& cu = e.cube;
  Pset& s = cu.PSET[id];
  int mask = 0, nlive = 0;
  for (int k = 0; k < 9; ++k) {
    const int n = s.all[k];
    if (cu.G99[n] & CUBE_LIVE) {
      mask |= 1 << k;
      s.live[nlive] = &cu.PROB[n];
      s.livecand[nlive] = static_cast<int16_t>(n);
      ++nlive;
    }
  }
  for (int k = nlive; k < 9; ++k) {
    s.live[k] = nullptr;
    s.livecand[k] = -1;
  }
  cu.BIT9[id] = static_cast<uint16_t>(mask);
  s.nlive = static_cast<int16_t>(nlive);
  s.row = row;
  s.col = col;
  s.dig = dig;
  s.box = box;
}

}  // namespace

void move_sud_to_cube(Engine& e) {
  CubeState& cu = e.cube;
  for (int cell = 0; cell < 81; ++cell) {
    const int v = cu.SUD[cell];
    uint8_t* g = &cu.G99[9 * cell];
    // A value above 9 cannot be placed; the cell is taken as empty rather than
    // left with no candidate at all.
    if (v == 0 || v > 9) {
      std::memset(g, CUBE_LIVE, 9);
    } else {
      for (int d = 0; d < 9; ++d) g[d] = d + 1 == v ? CUBE_TRUE : CUBE_FALSE;
    }
  }
}

void move_cube_to_sud(Engine& e) {
  CubeState& cu = e.cube;
  for (int cell = 0; cell < 81; ++cell) {
    const uint8_t* g = &cu.G99[9 * cell];
    int v = 0;
    for (int d = 0; d < 9; ++d)
      if (g[d] == CUBE_TRUE) {
        v = d + 1;
        break;
      }
    cu.SUD[cell] = static_cast<uint8_t>(v);
  }
}

void clear_prob_and_sets(Engine& e) {
  CubeState& cu = e.cube;
  for (int n = 0; n < NCAND; ++n) {
    const int r = n / 81, c = n % 81 / 9, d = n % 9, b = 3 * (r / 3) + c / 3;
    Prob& p = cu.PROB[n];
    p.cube = &cu.G99[n];
    p.row = static_cast<uint8_t>(r);
    p.col = static_cast<uint8_t>(c);
    p.dig = static_cast<uint8_t>(d);
    p.box = static_cast<uint8_t>(b);
    p.boxpos = static_cast<uint8_t>(3 * (r % 3) + c % 3);
    p.index = static_cast<int16_t>(n);
    p.sets[0] = static_cast<int16_t>(9 * r + d);
    p.sets[1] = static_cast<int16_t>(81 + 9 * c + d);
    p.sets[2] = static_cast<int16_t>(162 + 9 * r + c);
    p.sets[3] = static_cast<int16_t>(243 + 9 * b + d);
    p.mark = 0;
    p.nlink = 0;
  }
}

void p_set_set(Engine& e) {
  for (int id = 0; id < NREAL; ++id) {
    const int fam = id / 81, x = id % 81 / 9, y = id % 9;
    int16_t* all = e.cube.PSET[id].all;
    for (int k = 0; k < 9; ++k) {
      int n = 0;
      switch (fam) {
        case 0:
          n = 81 * x + 9 * k + y;
          break;  // row x, digit y
        case 1:
          n = 81 * k + 9 * x + y;
          break;  // column x, digit y
        case 2:
          n = 81 * x + 9 * y + k;
          break;  // cell r x c y
        default:
          n = 9 * (Bon[x] + Bpp[k]) + y;
          break;  // box x, digit y
      }
      all[k] = static_cast<int16_t>(n);
    }
  }
}

void p_set_prob(Engine& e) {
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      scan_set(e, 162 + 9 * r + c, r, c, NONE, static_cast<uint8_t>(3 * (r / 3) + c / 3));
  for (int r = 0; r < 9; ++r)
    for (int d = 0; d < 9; ++d) scan_set(e, 9 * r + d, r, NONE, d, NONE);
  for (int c = 0; c < 9; ++c)
    for (int d = 0; d < 9; ++d) scan_set(e, 81 + 9 * c + d, NONE, c, d, NONE);
  for (int b = 0; b < 9; ++b)
    for (int d = 0; d < 9; ++d) scan_set(e, 243 + 9 * b + d, NONE, NONE, d, b);
}

namespace {

void link_pair(Engine& e, Prob* a, Prob* b, int16_t set) {
  // The spare slot takes one link past the limit; anything beyond is dropped.
  if (a->nlink < NLINKSLOT) {
    a->link[a->nlink] = b;
    a->linkset[a->nlink++] = set;
  }
  if (b->nlink < NLINKSLOT) {
    b->link[b->nlink] = a;
    b->linkset[b->nlink++] = set;
  }
  if (a->nlink > MAXLINK || b->nlink > MAXLINK) [[unlikely]]
    sim_log(e, "makelink:links> MAXLINK\n", LOG_ERROR);
}

}  // namespace

void makelink(Engine& e, Prob* a, Prob* b, int x, int y, int type) {
  link_pair(e, a, b, static_cast<int16_t>(81 * type + 9 * x + y));
}

void pl_make_links(Engine& e) {
  CubeState& cu = e.cube;
  for (int i = 0; i < NCAND; ++i) {
    if (!(cu.G99[i] & CUBE_LIVE)) continue;
    const LinkRow& row = kForwardLinks[i];
    for (int k = 0; k < row.n; ++k) {
      const LinkPeer& p = row.p[k];
      if (cu.G99[p.cand] & CUBE_LIVE) link_pair(e, &cu.PROB[i], &cu.PROB[p.cand], p.set);
    }
  }
}

void load_cube_records(Engine& e) {
  clear_prob_and_sets(e);
  p_set_set(e);
  p_set_prob(e);
  pl_make_links(e);
}

void clear_marks(Engine& e) { std::memset(e.cube.cmark, 0, sizeof e.cube.cmark); }
void clear_errors(Engine& e) { std::memset(e.cube.hlflag, 0, sizeof e.cube.hlflag); }
void clear_highlights(Engine& e) { std::memset(e.cube.hbg, 0, sizeof e.cube.hbg); }

void clear_setflag(Engine& e) {
  for (int id = 0; id < NREAL; ++id) e.cube.PSET[id].flags = 0;
}

void clear_cmarks(Engine& e) { clear_pencil(e, CUBE_CMARK); }

void clear_pencil(Engine& e, uint8_t mask) {
  for (uint8_t& g : e.cube.G99) g &= static_cast<uint8_t>(~mask);
}

}  // namespace kelvo
