// The candidate cube and its houses.
//
// A puzzle is the cube G99 of 729 candidates (candidate n = 81r + 9c + d), each
// byte a state (0 false, 1 true, 2 live) plus user flag bits. Over it lie 324
// sets: row-digit (0..80), column-digit (81..161), cell (162..242), box-digit
// (243..323), and the two virtual slots 324, 325. loadall() derives the
// candidate records PROB, the set records PSET and the live masks BIT9 from
// the cube at every engine pass; it allocates nothing.
#pragma once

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
constexpr int NSETS = 326;   // 324 real sets and the two virtual slots
constexpr int NREAL = 324;
constexpr int MAXLINK = 36;

struct Prob {
  uint8_t* cube;         // the candidate's byte in G99
  Prob* link[37];        // live candidates sharing a set with this one
  int16_t linkset[37];   // id of the shared set, parallel to link
  int16_t sets[4];       // row-digit, column-digit, cell, box-digit
  uint16_t mark;         // traversal mark (0x01 visited)
  int16_t index;         // candidate index n
  uint16_t nlink;
  uint8_t row, col, dig, box;
  uint8_t boxpos;        // position of the cell inside its box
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

// Shared lookup tables (filled by init_graph_bits / init_box_poff, never changed after).
extern uint8_t __bits[512];
extern uint8_t __zero[512];
extern uint8_t __posx[512];
extern uint8_t __posi[1024];
extern int32_t Bp[81];
extern int32_t Bn[81];
extern int32_t Bpp[9];
extern int32_t Bon[9];
extern const char __stype[];  // "RCNBVrcnbv"

void init_graph_bits();
void init_box_poff();

void move_sud_to_cube(Engine& e);
void move_cube_to_sud(Engine& e);

void loadall(Engine& e);
void clear_prob_and_sets(Engine& e);
void p_set_set(Engine& e);
void p_set_prob(Engine& e);
void pl_make_links(Engine& e);
void makelink(Engine& e, Prob* a, Prob* b, int x, int y, int type);

void clear_marks(Engine& e);
void clear_zones(Engine& e);
void clear_errors(Engine& e);
void clear_highlights(Engine& e);
void clear_setflag(Engine& e);
void clear_cmarks(Engine& e);
void clear_pencil(Engine& e, uint8_t mask);

// Set and candidate names. Each returns a static buffer the next call overwrites.
constexpr int SET_LINK = INT32_MIN;   // top bit of the id selects the link form
const char* s2xs(int id);
const char* s2xsl(int id);
const char* s2xs_out(int id);
const char* s2xsl_out(int id);
const char* p2xp(const Engine& e, int n, int flags);
const char* p2xp_out(const Engine& e, int n, int flags);
int p2xp_place(char* buf, int n, int ch, int mode);

}  // namespace kelvo
