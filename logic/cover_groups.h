// Cover groups of a path's links and minimal exact covers.
//
// A cover group is a set of links that together hold every truth candidate of
// a path. "*Find Cover Groups" removes the unused links, then enumerates the
// groups with the fewest links over the remaining (candidate) links, lets the
// user browse them and copy one or all back into the edit buffer. The minimal
// exact cover counts feed the rank classification.
//
// The module owns the candidate link list `clets`, the group store (one bit
// set over `clets` per group), the browser's view of it, the depth-first
// search state and the minimal exact cover figures.
//
//   logic/cover_groups.cpp  get_all_coversets, PB_cover, PB_retrieve_cover,
//                           send_to_bu_buffer, the cover-view key handling
//   logic/cover_search.cpp  the depth-first search at the three widths
//   logic/min_cover.cpp     DLX_cover, DLX_cover_sp, PB_cover_easy
//
// The browser position is the loop's e.loop.g_curcover (the wheel, the keys
// and the statistics move and show it); index 0 is the all-links entry ("All"),
// 1..pb_nsol the groups. e.loop.g_ncover mirrors g_maxcover.
#pragma once

#include <cstdint>
#include <vector>

#include "logic/perm.h"

namespace kelvo {

struct Engine;
struct SudPath;

constexpr int PB_MAXSETS = 300;           // truths or links one search takes
constexpr int PB_MAXCLETS = 300;          // candidate link list
constexpr int PB_MAXWIDTH = 256;          // widest search: bits of one group
constexpr int PB_MAXGROUPS = 1000;        // groups stored, the all-links entry included
constexpr int PB_STOREFULL = 999;         // the search stops with this many groups
constexpr int64_t PB_MAXPUSH = 50000000;  // pushes of one search
constexpr int PB_NONE = 999;              // fewest links when no group was found

// One group: bit i stands for clets[i].
struct CoverBits {
  uint64_t w[PB_MAXWIDTH / 64];
};

struct CoverGroupState {
  // ---- the candidate links and the group store ----
  int16_t clets[PB_MAXCLETS] = {};
  int nclet = 0;
  std::vector<CoverBits> groups;  // pb_nsol groups, then the all-links entry when made
  int pb_nsol = 0;                // groups found
  int g_maxcover = 0;             // entries the browser offers
  int g_cover = -1;               // entry whose links PB_retrieve_cover marked last
  bool pb_64ls = false;           // 64-127 candidate links
  bool pb_128ls = false;          // 128 or more
  int pb_fewest = PB_NONE;        // fewest links of any group of the last search

  // ---- depth-first search ----
  Mask320 TMASK = {};               // truth candidates
  Mask320 XMASK[PB_MAXWIDTH] = {};  // live candidates of each candidate link within TMASK
  Mask320 COVER = {};               // union of the chosen links at the current node
  int64_t nsols = 0;                // groups found by the last search
  int64_t npush = 0;                // branches pushed by the last search
  int64_t push_limit = PB_MAXPUSH;  // test hook: a smaller limit

  // ---- minimal exact cover ----
  int d_covers = 0;      // solutions counted
  int d_mincover = 999;  // fewest sets in a solution, 999 none
};

// ---- cover_groups.cpp ----
// "*Find Cover Groups" on a path: returns the number of groups (0 none).
int get_all_coversets(Engine& e, int pathno);
// Flags: 1 only the active links are candidates (else every listed link);
// 2 append the all-links entry. most < 0 means 2 and stops at the first size
// with groups. Returns the number of groups: on the push limit those found
// before it, after a stop request none.
int PB_cover(Engine& e, int pathno, int flags, int fewest, int most);
// Marks entry `group` (browser index) active in Lflag, every other candidate
// link inactive. Out-of-range indices mark the all-links entry.
void PB_retrieve_cover(Engine& e, int group);
// The display's step before it analyses a path in the cover-group view: the
// candidate links back in the path's list, the shown entry active.
void PB_display_cover(Engine& e, SudPath& p);
// In the cover-group view: the shown entry differs from the path's last analysis.
bool PB_cover_moved(const Engine& e, const SudPath& p);
// Copies browser entry `group` into the path's links (one undo step), or with
// group < 0 appends one path per stored entry. Returns the paths written.
int send_to_bu_buffer(Engine& e, int pathno, int group);
// The cover view's confirmations (e.loop.coverret): COVER_THIS edit this
// group, COVER_ALL edit all groups, COVER_LEAVE return to edit. Clears coverret.
void do_coverret(Engine& e, int code);
// Forgets every group (a new case, a new search).
void PB_clear_covers(Engine& e);

// ---- cover_search.cpp ----
// The depth-first search over clets[0..nclet) against TMASK with XMASK filled:
// groups of at most `limit` links, at most n found. Appends new groups to the
// store and returns the fewest links of any found (PB_NONE none), -1 on the
// push limit or a stop.
int PB_cover_search(Engine& e, int limit, int n);

// ---- min_cover.cpp ----
// Fewest links in an exact cover of the truths' live candidates by the links
// (each truth candidate covered once); solutions above truths + extra are cut.
// 0 when none. Sets d_covers and d_mincover.
int DLX_cover(Engine& e, const uint16_t* truths, int nt, const uint16_t* links, int nl, int extra);
// DLX_cover over a path's truths and active links.
int DLX_cover_sp(Engine& e, SudPath& p, int extra);
// Truths + extra links of the first size from fewest to most extra with a
// (not necessarily exact) cover of `tmask`, 0 when none, -1 on the search limit.
int PB_cover_easy(Engine& e, SudPath& p, const Mask320& tmask, const uint16_t* links, int nl,
                  int fewest, int most);

}  // namespace kelvo
