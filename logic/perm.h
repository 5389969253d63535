// Permutation analysis: what a logic path proves.
//
// The module owns the compact numbering of the grid's live candidates (at most
// 320, so every set, permutation and peer mask is a 320-bit Mask320 of five
// 64-bit words), the permutation store, the exact-cover state of one analysis,
// the per-candidate result flags kzbit, the kill and live lists, the
// assumptions, the virtual-set status and the AUR view the analysis filters by.
//
//   logic/perm_load.cpp     perm_load_sets (compact numbering, virtual set, CAN,
//                           nodnp, COMS), assumptions, the >320 refusal
//   logic/dlx_anal.cpp      DLX_clear, DLX_addset, DLX_relax, DLX_run, DLX_anal
//   logic/perm_results.cpp  PB_mark_dead, PB_saturate, PB_virtual, the grid
//                           states in hbg, kill-flag helpers
//   logic/anal_path.cpp     anal_path and the display's analysis of the current path
//   logic/fixall.cpp        fixall_ss ("Apply Visible Assignments and Eliminations")
//
// Grids with more than 320 live candidates: perm_load_sets prints the two
// limit lines and sets g_overflow. Every set-logic entry point then refuses:
// analyses end with the size-limit result (record flags 0x20000000 |
// 0x01000000, -999999) and no further message, kzbit stays clear, fixall_ss
// and the assumptions do nothing, DLX_addset fails. Nothing reads a mask.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/options.h"

namespace kelvo {

struct Engine;
struct SudPath;
struct ExactProblem;

constexpr int MAXCANS = 320;              // live candidates the numbering takes
constexpr int MASKWORDS = 5;              // 64-bit words of one mask
constexpr int16_t NO_INDEX = 730;         // p_index of a candidate that is not live
constexpr uint32_t MAXPERMS = 1u << 24;   // permutation store slots
constexpr int64_t PERM_LIMIT = 16777214;  // more permutations: size limit
constexpr int64_t AK_MAXFILL = 799999;    // with DLX_anal flag 0x20
constexpr int MAXKILL = 300;              // listed eliminations
constexpr int MAXLIVE = 81;               // listed assignments
constexpr int MAXAURF = 1000;             // kept AUR-rejected permutations
constexpr int MAXUR = 32;                 // user AURs
constexpr int ANAL_FAIL = -999999;        // size limit, illegal logic, bad assumption

// DLX_run results besides 0 and the stop value.
enum : int {
  DLX_NOPERM = 0x04000000,
  DLX_CHECKFAIL = 0x08000000,
  DLX_LIMIT = 0x20000000,
  DLX_STOPPED = 0x40000000,  // the stop request was raised
};

// DLX_anal flags.
enum : int {
  DA_DISPLAY = 0x01,    // rank-0 links, virtual-set status, zones
  DA_NOVIRTUAL = 0x08,  // skip the virtual-set status
  DA_MAXFILL = 0x20,    // stop after 800,000 permutations
};

// kzbit bits.
enum : uint8_t {
  KZ_ELIM = 0x01,
  KZ_TRUTHELIM = 0x02,  // with 0x01: truth candidate eliminated, or assumed false
  KZ_ASSIGN = 0x04,
  KZ_ZONEELIM = 0x08,  // with 0x01: zone elimination
  KZ_LINKZONE = 0x10,
  KZ_TRUTHZONE = 0x20,
};

// fco bits.
enum : uint8_t { FCO_TRUTH = 0x01, FCO_LINK = 0x0A, FCO_ISLINK = 0x08 };

// ---- 320-bit masks ----
struct Mask320 {
  uint64_t w[MASKWORDS];
};
inline void m_clear(Mask320& m) {
  for (uint64_t& x : m.w) x = 0;
}
inline void m_fill(Mask320& m) {
  for (uint64_t& x : m.w) x = ~uint64_t{0};
}
inline bool m_test(const Mask320& m, int n) { return (m.w[n >> 6] >> (n & 63)) & 1; }
inline void m_set(Mask320& m, int n) { m.w[n >> 6] |= uint64_t{1} << (n & 63); }
inline void m_clr(Mask320& m, int n) { m.w[n >> 6] &= ~(uint64_t{1} << (n & 63)); }
inline void m_or(Mask320& a, const Mask320& b) {
  for (int i = 0; i < MASKWORDS; ++i) a.w[i] |= b.w[i];
}
inline void m_and(Mask320& a, const Mask320& b) {
  for (int i = 0; i < MASKWORDS; ++i) a.w[i] &= b.w[i];
}
inline void m_andnot(Mask320& a, const Mask320& b) {
  for (int i = 0; i < MASKWORDS; ++i) a.w[i] &= ~b.w[i];
}
inline Mask320 m_and_of(const Mask320& a, const Mask320& b) {
  Mask320 r = a;
  m_and(r, b);
  return r;
}
inline bool m_any(const Mask320& m) { return (m.w[0] | m.w[1] | m.w[2] | m.w[3] | m.w[4]) != 0; }
inline bool m_meets(const Mask320& a, const Mask320& b) {
  return ((a.w[0] & b.w[0]) | (a.w[1] & b.w[1]) | (a.w[2] & b.w[2]) | (a.w[3] & b.w[3]) |
          (a.w[4] & b.w[4])) != 0;
}
inline bool m_subset(const Mask320& a, const Mask320& b) {  // a inside b
  return ((a.w[0] & ~b.w[0]) | (a.w[1] & ~b.w[1]) | (a.w[2] & ~b.w[2]) | (a.w[3] & ~b.w[3]) |
          (a.w[4] & ~b.w[4])) == 0;
}
inline int m_count(const Mask320& m) {
  int c = 0;
  for (uint64_t x : m.w) c += std::popcount(x);
  return c;
}
// Calls f(n) for every set bit n in ascending order.
template <class F>
inline void m_foreach(const Mask320& m, F f) {
  for (int i = 0; i < MASKWORDS; ++i)
    for (uint64_t x = m.w[i]; x; x &= x - 1) f(64 * i + std::countr_zero(x));
}

// ---- the permutation store ----
// MAXPERMS slots used as a ring, allocated in chunks of 2^16 masks (2.5 MiB)
// as the enumeration reaches them and kept for the next analysis.
class PermStore {
 public:
  static constexpr int CHUNK_BITS = 16;
  static constexpr uint32_t CHUNK = 1u << CHUNK_BITS;
  Mask320& slot(uint32_t i) {
    const uint32_t c = (i & (MAXPERMS - 1)) >> CHUNK_BITS;
    if (c >= chunks_.size() || !chunks_[c]) grow(c);
    return chunks_[c][i & (CHUNK - 1)];
  }
  // Only for slots written before.
  const Mask320& at(uint32_t i) const {
    return chunks_[(i & (MAXPERMS - 1)) >> CHUNK_BITS][i & (CHUNK - 1)];
  }
  // Calls f(mask) for slots first..last-1 in ring order; false as soon as f says false.
  template <class F>
  bool all_of(uint32_t first, uint32_t last, F f) const {
    uint32_t i = first & (MAXPERMS - 1);
    last &= MAXPERMS - 1;
    while (i != last) {
      const uint32_t c = i >> CHUNK_BITS;
      const Mask320* chunk = chunks_[c].get();
      uint32_t end = (c + 1) << CHUNK_BITS;
      if (last > i && last < end) end = last;
      for (uint32_t k = i; k < end; ++k)
        if (!f(chunk[k & (CHUNK - 1)])) return false;
      i = end & (MAXPERMS - 1);
    }
    return true;
  }
  size_t bytes() const;
  void release();  // gives every chunk back

 private:
  void grow(uint32_t chunk);
  std::vector<std::unique_ptr<Mask320[]>> chunks_;
};

struct ExactDeleter {
  void operator()(ExactProblem* p) const;
};

// Member list of a set for the searches: (32-bit word, bit) pairs.
struct Coms {
  uint8_t n;
  uint8_t word[10];
  uint8_t bit[10];
};

struct PermState {
  // ---- compact numbering (perm_load_sets) ----
  int16_t p_index[729];
  int16_t r_index[MAXCANS] = {};
  int g_inode = 0;          // live candidates N
  int SIW = 0;              // 32-bit words in use
  int g_assign = 0;         // solved cells (e.loop.g_assign shows the assignments instead)
  bool g_overflow = false;  // more than 320 live candidates: set logic refused
  int overflow_said = 0;    // candidate count the limit lines were printed for
  int x_gamedone = 0;
  Mask320 SET[326] = {};
  uint8_t setnp[326] = {};
  uint8_t Sf[326] = {};
  Mask320 CAN[729] = {};
  uint32_t nodnp[MAXCANS] = {};
  Coms COMS[326] = {};

  // ---- permutation store ----
  PermStore P;
  uint32_t nPbase = 0, nPe = 0, nP = 0;

  // ---- masks and results of the last analysis ----
  Mask320 SMASK = {}, LMASK = {}, E1 = {}, A1 = {}, A0 = {}, AUX = {}, X = {}, Y = {};
  uint8_t kzbit[729] = {};
  int16_t killlist[MAXKILL] = {};
  int g_kill = 0;
  int16_t livelist[MAXLIVE] = {};
  int g_live = 0;
  int dead = 0;
  int nzone = 0;
  uint8_t fco[326] = {};
  uint8_t LNC[326] = {};
  int last_path = -1;  // path whose analysis kzbit holds

  // ---- exact-cover state ----
  std::unique_ptr<ExactProblem, ExactDeleter> dlx;
  int dlx_rows = 0, dlx_cols = 0;  // what dlx was allocated for
  int d_rows = 0, d_cols = 0, d_sets = 0, d_cans = 0;
  int64_t d_perms = 0;
  std::vector<int16_t> dr_index;  // compact candidate of a column, -1 slack
  int16_t dp_index[729] = {};     // column of a candidate
  int16_t d_sid[326] = {};        // row of a set
  uint32_t ic_index[729] = {};    // stamp: the column is valid when it equals icode2
  uint32_t icode2 = 0;
  int64_t perm_accummed = 0, nperms = 0;
  int vset_k = 0;  // truths applied from the virtual set in this analysis (0: not applied)

  // ---- check mode (cover search): required eliminations and assignments ----
  bool check = false;
  Mask320 chk_elim = {}, chk_assign = {};

  // ---- assumptions ----
  Mask320 PASSUME1 = {}, PASSUME0 = {};
  int passume = 0;  // 1 false assumptions exist, 2 true ones
  int16_t assumes1[MAXCANS] = {}, assumes0[MAXCANS] = {};
  int nassume1 = 0, nassume0 = 0;

  // ---- AURs: filled by the AUR builder, read by the enumeration ----
  Mask320 UR[MAXUR] = {};
  uint8_t ur_threshold[MAXUR] = {};
  int nsudur = 0;
  std::vector<Mask320> AURF;
  int aur_fail = 0;
  int narkill = 0, narlive = 0;
  uint32_t g_aurcause = 0;

  // ---- virtual-set status ----
  int g_isvir = 0, g_visnp = 0, g_visnn = 0;

  // A scan of the permutations ended at a stop request (cleared by DLX_clear).
  bool scan_stopped = false;

  PermState();
};

// ---- perm_load.cpp ----
int perm_load_sets(Engine& e);
bool perm_refused(const Engine& e);  // more than 320 live candidates
int bit729(const Engine& e, const Mask320& m);
void preset_PB_assume(Engine& e, int n, int mode);  // n: candidate index
void clear_PB_assume(Engine& e);

// ---- dlx_anal.cpp ----
void DLX_clear(Engine& e, int mode);
// Allocates the problem for d_rows rows (sets) and d_cols columns (candidates).
bool DLX_alloc(Engine& e, int rows, int cols);
int DLX_addset(Engine& e, int set, int kind);  // kind 4 truth, 8 link; 0 ok
int DLX_relax(Engine& e, int set);
int DLX_run(Engine& e, int flags, SudPath* rec);
int DLX_anal(Engine& e, int pathno, int flags);

// ---- perm_results.cpp ----
// The scans of the stored permutations poll the stop request every
// SCAN_POLL permutations; a stop ends the scan and sets scan_stopped, and
// PB_mark_dead then leaves the record's figures alone (the eliminations
// listed so far are proven; nothing else is worked out).
constexpr uint32_t SCAN_POLL = 1u << 16;
int PB_mark_dead(Engine& e, SudPath& rec, int zones);
int PB_saturate(Engine& e, const uint16_t* links, int count);
int PB_virtual(Engine& e, int set);
// Every stored permutation of the current analysis meets m (false when stopped).
bool PB_all_meet(Engine& e, const Mask320& m);
void clear_kill_flags(Engine& e, int n);  // candidate n, or all when n < 0
bool is_elimination(Engine& e, int n);    // n eliminated by the current logic
// The grid's colour states (hbg) from the last analysis: 1 truth candidate,
// 2 elimination, 3 cannibal, 4 assignment, 13 zone.
void PB_show_results(Engine& e);

// ---- anal_path.cpp ----
// Clears the path's results and the rank-0 marks, then DLX_anal. Flags non-zero:
// the stop request is cleared for the run. Publishes the figures of the
// current path (statistics, permutation count, grid states).
int anal_path(Engine& e, int pathno, int flags = DA_DISPLAY);
// What the display does before drawing: analyses the current path when its
// analysis is missing or belongs to another path, and sets the grid states.
void perm_display_path(Engine& e);

// ---- fixall.cpp ----
// "Apply Visible Assignments and Eliminations": one undo step, then every
// eliminated candidate false and every assigned one true. Returns the number
// of candidates changed.
int fixall_ss(Engine& e);

// The rebuild at every pass of the engine loop: the cube's candidate and set
// records and links (load_cube_records), then the permutation tables and the
// almost-locked-set list; the current permutation index goes back to 0.
void loadall(Engine& e);

}  // namespace kelvo
