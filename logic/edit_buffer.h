// The logic edit buffer: every logic path of the current grid, their truth and
// link set bitmaps, the decoded set lists and the per-set flag words Lflag.
//
// A path owns two 42-byte set bitmaps in the pool `bus` (truths at 84*n, links
// at 84*n + 42; set id s is bit s&7 of byte s>>3). The edited pair `buset` /
// `buseto` points either at the current path's pair or at the scratch pair
// e.cs._buset / _buseto, which is also what a case record keeps. The list areas
// ssd / lsd hold the decoded view of a path; every ordinary path shares position
// 200, so the lists are rebuilt from the bitmaps whenever a path is analysed or
// shown.
//
// The path count `nspath` is e.loop.g_pathcount (the engine loop reads it) and
// the current path is e.cs.g_pathno (kept with the case).
//
// Operations are split by concept:
//   logic/paths.cpp      buffer lifecycle: gr_startup, new_path, insert_path_busx,
//                        reinsert_path, clear_buffer, send_path_to_buffer, ...
//   logic/decode.cpp     bitmaps <-> lists: sets_to_buedit, get_buedit, ...
//   logic/signature.cpp  path signatures, duplicate and superset rejection
//   logic/busets.cpp     set editing: clean_busets, place_one_set, make_node, ...
//   logic/cell_menu.cpp  ped_add_set and the planes of truths
//   logic/modes.cpp      edit-mode conversions and candidate maps
//   logic/undo_logic.cpp the undo ring's view of the current path
#pragma once

#include <cstdint>

#include "model/zero_store.h"

#include "model/options.h"

namespace kelvo {

struct Engine;

constexpr int MAXPATHS = 4999;      // paths the buffer holds
constexpr int NPATHSLOT = 5000;     // records: one spare for the search display
constexpr int BUSIZE = 42;          // bytes of one set bitmap (326 ids)
constexpr int BUPAIR = 2 * BUSIZE;  // a path's truth and link bitmaps
constexpr int NSETID = 326;         // set ids 0..325 (324 virtual, 325 eliminations)
constexpr int VSET = 324;           // the virtual set
constexpr int MAXANALPATH = 35;     // paths with more truths show their stored kill map
constexpr int MAXSAVED = 80;        // saved truth list entries
constexpr int MAXLISTSETS = 300;    // truths or links one decode keeps
constexpr int SSDSIZE = 40000;      // truth list area
constexpr int LSDSIZE = 200000;     // link list area
constexpr int LISTPOS = 200;        // list position shared by ordinary paths
constexpr int RANK_UNKNOWN = 4096;
constexpr int CANWORDS = 23;  // 729-bit candidate map

// Record flags.
enum : uint32_t {
  PF_ILLEGAL = 0x80000000u,   // the analysis found no permutation
  PF_ELIMS = 0x40000000u,     // the analysis found eliminations
  PF_LIMIT = 0x20000000u,     // the analysis hit a size limit
  PF_ZONES = 0x02000000u,     // zone eliminations found
  PF_ANALYSED = 0x01000000u,  // cleared to request a new analysis
  PF_INSERTED = 0x00400000u,  // made by insert_path_busx or reinsert_path
  PF_BADASSUME = 0x00200000u,
  PF_RANKED = 0x00040000u,    // the rank field holds a classified rank
  PF_SAVED = 0x00010000u,     // the saved truth list is valid
  PF_KEEP = 0x00090000u,      // kept when analysis results are cleared
  PF_AUTOLINK = 0x00001000u,  // fill links automatically before the next analysis
};

// Lflag bits.
enum : uint16_t {
  LF_USER = 0x0001,    // marked by the user for analysis
  LF_ONE = 0x1000,     // the link holds exactly one truth candidate
  LF_ALL = 0x2000,     // every live candidate of the link is a truth candidate
  LF_RANK0 = 0x4000,   // hit by every permutation
  LF_ACTIVE = 0x8000,  // takes part in the analysis of the current path
};

// get_buedit flag: scan the ids in descending order (the "Rev" cover variants).
constexpr uint32_t GB_REVERSE = 0x10000000u;

// Cube bit marking a candidate as a node of the drawn logic.
constexpr uint8_t CUBE_NODE = 0x80;

struct SudPath {
  uint8_t kill[729];  // 1 eliminated, 4 assigned by this path
  uint8_t spare[729];
  int16_t saved[MAXSAVED];  // truths in the order given at insertion
  uint32_t can[CANWORDS];   // candidate map: the drawn candidates, the path's nodes
  uint32_t flags;
  int32_t lsets;   // link list position in lsd
  int32_t ssets;   // truth list position in ssd
  int32_t bset;    // truth bitmap position in bus
  int32_t bseto;   // link bitmap position (bset + 42)
  int16_t nsets;   // truth count
  int16_t nsaved;  // saved truth count
  int16_t nlsets;  // link count
  int16_t nrank0;  // rank-0 link count
  int16_t nanal;   // analysed link count
  int16_t ntcand;  // truth candidate count
  int16_t cover;   // cover group shown at the last analysis
  int16_t trail;   // list entry after the last truth at insertion
  int16_t nkill, nlive, nzone;
  int16_t cslot;      // class slot (-1 when cleared)
  int32_t svalue[2];  // solver values
  int32_t nperm;      // permutations of the last analysis
  int16_t rank;       // links - truths at insertion, RANK_UNKNOWN when unknown
  // Classification and solver fields.
  int16_t id;   // method id
  uint32_t cf;  // class flags; the first classification field
  int16_t t_rule, ssize;
  int32_t score;
  uint32_t aurcause;  // AUR cause word of the analysis
};

// The records and pools are fixed-size but cost only the slots in use (zero_store.h).
struct EditBuffer {
  EditBuffer();
  ZeroStore<SudPath> sudpath;     // NPATHSLOT records
  ZeroStore<uint8_t> bus;         // bitmap pool, BUPAIR per slot
  ZeroStore<uint16_t> ssd;        // truth lists
  ZeroStore<uint16_t> lsd;        // link lists (id in the low 9 bits)
  ZeroStore<uint64_t> path_code;  // truth signatures per slot
  uint16_t Lflag[NSETID] = {};
  int32_t busp = 0;           // first free pool position
  uint8_t* buset = nullptr;   // edited truth bitmap
  uint8_t* buseto = nullptr;  // edited link bitmap
  uint32_t* g_can = nullptr;  // current candidate map
  int32_t g_pid = -1;         // insertion attempts
  int32_t g_path_rej = 0, g_path_dup = 0;
  // Counters of the searches, zeroed with the buffer.
  int32_t g_cover = 0, g_perm = 0, g_illegal = 0, g_dead = 0;
  int32_t g_quepush = 0, g_andy0 = 0, g_andy1 = 0;
  // Set by the pointer handling for a candidate-mode link toggle: the candidate
  // under the pointer and the one pointed before.
  int32_t g_ptrcand = -1;
  int32_t g_prevcand = -1;
  // "Show All Cover Sets (m)": leaving candidate mode keeps every listed link,
  // not only the active ones. Set by the menu.
  bool g_allcovers = false;
};

// ---- bitmap helpers ----
inline bool bu_test(const uint8_t* b, int s) { return (b[s >> 3] >> (s & 7)) & 1; }
inline void bu_set(uint8_t* b, int s) { b[s >> 3] |= static_cast<uint8_t>(1u << (s & 7)); }
inline void bu_clr(uint8_t* b, int s) { b[s >> 3] &= static_cast<uint8_t>(~(1u << (s & 7))); }
inline void bu_flip(uint8_t* b, int s) { b[s >> 3] ^= static_cast<uint8_t>(1u << (s & 7)); }
inline bool can_test(const uint32_t* m, int n) { return (m[n >> 5] >> (n & 31)) & 1; }
inline void can_set(uint32_t* m, int n) { m[n >> 5] |= 1u << (n & 31); }
inline void can_clr(uint32_t* m, int n) { m[n >> 5] &= ~(1u << (n & 31)); }

// Candidate index of member k (0..8) of real set id (0..323), canonical order.
constexpr int bu_member(int id, int k) {
  const int x = id % 81 / 9, y = id % 9;
  switch (id / 81) {
    case 0:
      return 81 * x + 9 * k + y;
    case 1:
      return 81 * k + 9 * x + y;
    case 2:
      return 81 * x + 9 * y + k;
    default:
      return 9 * (27 * (x / 3) + 3 * (x % 3) + 9 * (k / 3) + k % 3) + y;
  }
}
// The four sets of a candidate: row-digit, column-digit, cell, box-digit.
constexpr int bu_candset(int n, int family) {
  const int r = n / 81, c = n % 81 / 9, d = n % 9;
  switch (family) {
    case 0:
      return 9 * r + d;
    case 1:
      return 81 + 9 * c + d;
    case 2:
      return 162 + 9 * r + c;
    default:
      return 243 + 9 * (3 * (r / 3) + c / 3) + d;
  }
}

// Live candidates of a set, read from the cube (the virtual set: its marked live
// candidates; 325: none). Writes up to 81 indices into out when given.
int set_live(const Engine& e, int id, int* out);

// ---- buffer lifecycle (paths.cpp) ----
void gr_startup(Engine& e);
int new_path(Engine& e, int clear);
void clear_path_anal(Engine& e, int pathno);
// 0 inserted, 1 same truths as a path, 2 superset of a smaller path, 3 buffer full.
int insert_path_busx(Engine& e, const uint16_t* truths, const uint16_t* links, int nt, int nl,
                     uint32_t flags);
int reinsert_path(Engine& e, int pathno, int make_new);
void clear_buffer(Engine& e);
void clean_path(Engine& e, int pathno);
void path_to_buedit(Engine& e, int pathno);
void save_base(Engine& e);
void select_path(Engine& e, int pathno);  // points buset/buseto/g_can at a path
void select_scratch(Engine& e);           // points buset/buseto at the scratch pair
void send_path_to_buffer(Engine& e);
// Removes a candidate from the dead-candidate records (kill flags, current kill map).
void remove_dead_candidate(Engine& e, int n);
inline uint8_t* path_truths(EditBuffer& b, int pathno) { return &b.bus[BUPAIR * pathno]; }
inline uint8_t* path_links(EditBuffer& b, int pathno) { return &b.bus[BUPAIR * pathno + BUSIZE]; }

// ---- bitmaps and lists (decode.cpp) ----
int sets_to_buedit(Engine& e, const uint16_t* truths, int nt, const uint16_t* links, int nl,
                   uint16_t mask);
void get_buedit(Engine& e, SudPath& p, uint32_t flags);
void get_buedit_sets(Engine& e, SudPath& p);
int save_linksets_new(Engine& e, SudPath& p, int mode);
void put_buedit_lsets(Engine& e, SudPath& p, uint16_t mask);
void clear_Lflags(Engine& e, uint16_t mask);
void clear_buset(Engine& e, int which);

// ---- signatures (signature.cpp) ----
uint64_t path_signature(const uint8_t* truths);
// Against paths 0..n-1: 1 same truths, 2 contains a smaller path's truths, 0 new.
int path_duplicate(Engine& e, int n, int nt);

// ---- set editing (busets.cpp) ----
void clean_busets(Engine& e);
int _place_one_set(Engine& e, int id, int kind);
void _place_candidate_set(Engine& e, int id, int kind, int pointed);
int place_one_set(Engine& e, int id, int kind);
void place_all_sets(Engine& e, int family, int kind);
int make_node(Engine& e, int n);
void clear_can_sets(Engine& e, int n);
void clr_set_log(Engine& e, int request);
void clr_set_log_nopush(Engine& e);

// ---- cell menu (cell_menu.cpp) ----
// Item 0..24: kind item/5 (0 truth, 1 link, 2 mark, 4 plane), column item%5
// (row, column, cell, box set, or 4 "Clear All"), at the cursor (row, col, dig).
void ped_add_set_at(Engine& e, int item, int row, int col, int dig);
void ped_add_set(Engine& e, int item);

// ---- mode conversions (modes.cpp) ----
void switch_to_edit(Engine& e, uint32_t previous);
void switch_to_nodes(Engine& e, uint32_t previous);
void switch_to_cover(Engine& e, uint32_t previous);
void cand_to_cube(Engine& e, int pathno);
void cube_to_cand(Engine& e, int pathno);
void sets_to_cand(Engine& e, int pathno);

// ---- text import (io/paste_sets.cpp) ----
// Reads truth/link set lists and AUR points from text; 1 when logic or AUR
// points were taken. ascii_sets reads the engine's paste buffer.
int ascii_sets_text(Engine& e, const char* text);
void ascii_sets(Engine& e, int mode);

// ---- the undo ring's view of the current path (undo_logic.cpp) ----
// The logic part of the undo slots (UdLogic in model/undo.h); the engine
// installs these into UndoState::logic when it is built.
void ud_save_logic(Engine& e, UdLogic& out);
void ud_restore_logic(Engine& e, const UdLogic& in);
void mud_save_logic(Engine& e, UdLogic& out);
void mud_restore_logic(Engine& e, const UdLogic& in);

// Moves the current path by delta (the path buttons, keys and wheel), staying
// within the buffer; the display then shows and analyses the new path.
void step_path(Engine& e, int delta);

// Stores the class text of a path (placeholder until the classifier keeps class texts).
void set_path_class(Engine& e, int pathno, const char* name);

}  // namespace kelvo
