// The candidate cube and its houses.
//
// A puzzle is the cube G99 of 729 candidates (candidate n = 81r + 9c + d), each
// byte a state (0 false, 1 true, 2 live) plus user flag bits. Over it lie 324
// sets: row-digit (0..80), column-digit (81..161), cell (162..242), box-digit
// (243..323), and the two virtual slots 324, 325. loadall() derives the
// candidate records PROB, the set records PSET and the live masks BIT9 from
// the cube at every engine pass; it allocates nothing.
#pragma once

#include <array>
#include <climits>
#include <cstdint>

namespace kelvo {

struct Engine;

// Cube byte bits.
enum : uint8_t {
  CUBE_FALSE = 0,
  CUBE_TRUE = 1,
  CUBE_LIVE = 2,
  CUBE_STATE = 0x03,
  CUBE_RED = 0x04,      // red user mark
  CUBE_BLUE = 0x08,     // blue user mark
  CUBE_AUR = 0x10,      // AUR corner mark
  CUBE_VIRTUAL = 0x20,  // member of the user's virtual set
  CUBE_CMARK = 0x40,    // candidate mark
};

constexpr int NCAND = 729;
constexpr int NSETS = 326;  // 324 real sets and the two virtual slots
constexpr int NREAL = 324;
constexpr int MAXLINK = 36;  // links a candidate may hold; the arrays have one spare
constexpr int NLINKSLOT = 37;

struct Prob {
  uint8_t* cube;               // the candidate's byte in G99
  Prob* link[NLINKSLOT];       // live candidates sharing a set with this one
  int16_t linkset[NLINKSLOT];  // id of the shared set, parallel to link
  int16_t sets[4];             // row-digit, column-digit, cell, box-digit
  uint16_t mark;               // traversal mark (0x01 visited)
  int16_t index;               // candidate index n
  uint16_t nlink;
  uint8_t row, col, dig, box;
  uint8_t boxpos;  // position of the cell inside its box
};

struct Pset {
  uint8_t row, col, dig, box;  // 255 where the family has none
  Prob* live[9];               // live members in canonical order
  int16_t all[9];              // all nine members (fixed)
  int16_t livecand[9];         // candidate indices of the live members
  uint16_t flags;              // 0x04 / 0x08: drawn highlighted
  int16_t nlive;
};

struct CubeState {
  uint8_t G99[NCAND] = {};
  uint8_t SUD[81] = {};
  uint8_t SOL[81] = {};
  int have_solution = 0;
  // Per-cell display grids, column-major (9c + r).
  uint8_t cmark[81] = {};
  uint8_t hlflag[81] = {};
  uint8_t cur2d[81] = {};
  uint8_t zone[81] = {};
  // Per-candidate grids in candidate order.
  uint8_t hbg[NCAND] = {};
  uint8_t cur3d[NCAND] = {};
  Prob PROB[NCAND] = {};
  Pset PSET[NSETS] = {};
  uint16_t BIT9[NREAL] = {};
};

// Shared lookup tables. They are computed at compile time, so they are correct
// before any engine runs and never change.
namespace cube_tables {

constexpr std::array<uint8_t, 512> make_bits() {
  std::array<uint8_t, 512> t{};
  for (int m = 0; m < 512; ++m)
    for (int i = 0; i < 9; ++i) t[m] += (m >> i) & 1;
  return t;
}
constexpr std::array<uint8_t, 512> make_zero() {
  std::array<uint8_t, 512> t = make_bits();
  for (auto& v : t) v = static_cast<uint8_t>(9 - v);
  return t;
}
constexpr std::array<uint8_t, 512> make_posx() {
  std::array<uint8_t, 512> t{};
  for (int m = 1; m < 512; ++m) {
    int i = 0;
    while (!((m >> i) & 1)) ++i;
    t[m] = static_cast<uint8_t>(i + 1);
  }
  return t;
}
constexpr std::array<uint8_t, 1024> make_posi() {
  std::array<uint8_t, 1024> t{};
  for (int i = 0; i <= 9; ++i) t[1 << i] = static_cast<uint8_t>(i);
  return t;
}
constexpr std::array<int32_t, 81> make_bp() {
  std::array<int32_t, 81> t{};
  for (int k = 0; k < 81; ++k) t[k] = 27 * (k / 27) + 3 * (k % 9 / 3);
  return t;
}
constexpr std::array<int32_t, 81> make_bn() {
  std::array<int32_t, 81> t{};
  for (int k = 0; k < 81; ++k) t[k] = 3 * (k / 27) + k % 9 / 3;
  return t;
}
constexpr std::array<int32_t, 9> make_bpp() {
  std::array<int32_t, 9> t{};
  for (int k = 0; k < 9; ++k) t[k] = 9 * (k / 3) + k % 3;
  return t;
}
constexpr std::array<int32_t, 9> make_bon() {
  std::array<int32_t, 9> t{};
  for (int b = 0; b < 9; ++b) t[b] = 27 * (b / 3) + 3 * (b % 3);
  return t;
}

}  // namespace cube_tables

// Over nine-bit masks: bit count, 9 minus it, lowest set bit + 1 (0 for none).
inline constexpr std::array<uint8_t, 512> __bits = cube_tables::make_bits();
inline constexpr std::array<uint8_t, 512> __zero = cube_tables::make_zero();
inline constexpr std::array<uint8_t, 512> __posx = cube_tables::make_posx();
// Bit position of a single-bit mask 1 << i, i = 0..9.
inline constexpr std::array<uint8_t, 1024> __posi = cube_tables::make_posi();
// Box geometry: top-left cell of a cell's box, box of a cell, offset of box
// position k from the top-left cell, top-left cell of box b.
inline constexpr std::array<int32_t, 81> Bp = cube_tables::make_bp();
inline constexpr std::array<int32_t, 81> Bn = cube_tables::make_bn();
inline constexpr std::array<int32_t, 9> Bpp = cube_tables::make_bpp();
inline constexpr std::array<int32_t, 9> Bon = cube_tables::make_bon();
// Set letters by family: truths "RCNBV", links from the sixth character.
inline constexpr char __stype[] = "RCNBVrcnbv";

void move_sud_to_cube(Engine& e);
void move_cube_to_sud(Engine& e);

// The cube's part of the rebuild at every pass (steps 1-4 of loadall, which
// lives with the logic tables it also rebuilds: logic/perm.h).
void load_cube_records(Engine& e);
void clear_prob_and_sets(Engine& e);
void p_set_set(Engine& e);
void p_set_prob(Engine& e);
void pl_make_links(Engine& e);
void makelink(Engine& e, Prob* a, Prob* b, int x, int y, int type);

void clear_marks(Engine& e);
void clear_errors(Engine& e);
void clear_highlights(Engine& e);
void clear_setflag(Engine& e);
void clear_cmarks(Engine& e);
void clear_pencil(Engine& e, uint8_t mask);

// Set and candidate names. Each returns a thread-local buffer that the next call
// of the same function on the same thread overwrites.
//
// Set names: s2xs "R35" (row 3 digit 5), s2xs_out "5R3", cells "N47" / "4N7".
// s2xsl and s2xsl_out, or the top bit of the id, give the link form ("r35").
// Ids above 325 give "***".
constexpr int SET_LINK = INT32_MIN;  // top bit of the id selects the link form
const char* s2xs(int id);
const char* s2xsl(int id);
const char* s2xs_out(int id);
const char* s2xsl_out(int id);

// Candidate names, "pxxx" for n outside 0..728.
// p2xp: "p123" (row, column, digit); flags 2: letter "a"; 4: digits only;
// 1: n is a compact analysis index.
// p2xp_out: "5r3c4" (digit, row, column); flags 1 as for p2xp.
enum : int { P2XP_ANALYSIS = 1, P2XP_A = 2, P2XP_DIGITS = 4 };
const char* p2xp(const Engine& e, int n, int flags);
const char* p2xp_out(const Engine& e, int n, int flags);
// Writes a candidate into a text grid without a terminator and returns the
// number of characters: mode 2 "X." (ch, or '&' when ch is no letter, 2 chars),
// mode 1 "534X" (4), otherwise "5r3c4X" (6).
int p2xp_place(char* buf, int n, int ch, int mode);

}  // namespace kelvo
