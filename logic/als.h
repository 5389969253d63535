// The almost locked / almost hidden set table and the ALS cover search.
//
// The table lists, for the grid of the last renumbering, every almost locked
// set (n cells of one house holding n+1 digits) and every almost hidden set
// (n digits of one house confined to n+1 cells). Entries live in the compact
// candidate numbering of logic/perm.h and are rebuilt by loadall after every
// renumbering; eliminations made between two loads do not touch them.
//
//   logic/als.cpp        find_all_als, build_als_set, als_entry_text
//   logic/als_cover.cpp  find_als_covers, DLX_cover_mask (exact covers of a
//                        candidate mask by houses and ALS masks)
//
// Kinds, in search order: 0 cells of a row, 1 cells of a column, 2 cells of a
// box (ALS); 3 row-digit sets of a row, 4 column-digit sets of a column,
// 5 box-digit sets of a box (AHS). Bit k of a family mask selects kind k.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/perm.h"

namespace kelvo {

struct Engine;

constexpr int MAXALS = 800;                // table slots
constexpr int ALS_LIMIT = 799;             // entries ever stored
constexpr int MAXALSLIST = 50;             // entries or truths offered to the cover search
constexpr int MAXACOVERS = 2999;           // covers kept by DLX_cover_mask
constexpr int MAXASOLLEN = 49997;          // set ids kept by DLX_cover_mask
constexpr uint16_t ACOVER_SECOND = 0x200;  // marks an id of DLX_cover_mask's second list

struct AlsHouse {
  uint16_t first = 0;  // first entry of the house
  uint8_t n = 0;       // entries of the house
};

struct AlsState {
  // ---- the table ----
  Mask320 ALS[MAXALS] = {};   // the entry's candidates
  uint16_t aBM[MAXALS] = {};  // union of the members' BIT9 masks
  uint16_t aSM[MAXALS] = {};  // the members' positions in the house
  int16_t SALS[MAXALS][9] = {};
  uint8_t galen[MAXALS] = {};
  uint8_t gaij[MAXALS][4] = {};  // kind, house, members, live candidates of the members
  AlsHouse gals[6][9] = {};
  int g_nals = 0;

  // ---- the cover search ----
  // Inputs, filled by the classifier: the truth candidates and the truths.
  Mask320 CMASK = {};
  int16_t ctruth[326] = {};
  int nctruth = 0;
  bool report = false;  // the classifier's ALS report: trace lines in the log
  int16_t alslist[MAXALSLIST] = {};
  int nalist = 0;
  int16_t setlist[MAXALSLIST] = {};
  int nslist = 0;
  int d_covers = 0;
  uint32_t doneflag = 0;  // bit 0x01: the search ran for lastmask
  int lastmask = -1;

  // ---- the covers DLX_cover_mask found ----
  // Cover k is asol[acover_start[k] .. acover_start[k + 1]): first-list set ids,
  // and second-list positions | ACOVER_SECOND.
  std::vector<uint16_t> asol;
  std::vector<int> acover_start;
  int d_acovers = 0;
  int d_minacover = 999;  // fewest sets in a kept cover, 999 when none
};

// ---- als.cpp ----
// Rebuilds the table; returns the number of entries.
int find_all_als(Engine& e);
// Appends the entries of one house: members are set ids with their canonical
// positions in the house (both in canonical order), kind as above.
void build_als_set(Engine& e, int house, const int16_t* members, const uint8_t* pos, int m,
                   int kind);
// The entry as the ALS report prints it, e.g. "als:(125)r3c47\n".
std::string als_entry_text(const Engine& e, int entry);

// ---- als_cover.cpp ----
// Fills CMASK and the truth list from a truth list in compact numbering.
void als_set_truths(Engine& e, const int16_t* truths, int n);
// 1 when the search ran (or already ran for this mask), 0 when there was
// nothing to search or a list filled up. mask 0 picks the families from the truths.
int find_als_covers(Engine& e, int mask);
// Exact covers of mask by the houses (first list) and the masks of the second
// list that use at least one of the second; stored in AlsState. Returns their number.
int DLX_cover_mask(Engine& e, const Mask320& mask, const int16_t* houses, int nh,
                   const Mask320* sets, int ns);

}  // namespace kelvo
