// The bits of the analysis option word a_options, kept with each case
// (CaseSettings, io/case_settings.h, and the case's settings block on disk).
// Every layer reads the word, so its bits are named here, at the bottom.
#pragma once

#include <cstdint>

namespace kelvo {

enum : uint32_t {
  OPT_DETAIL = 0x10,             // "Report More Detail"
  OPT_LOG_PATHS = 0x100,         // "Log Saved Paths"
  OPT_VIRTUAL = 0x200,           // "Apply Virtual Set to Logic"; off while editing
  OPT_OLD_400 = 0x400,           // cleared when a case is read; nothing else uses it
  OPT_CASE_CLEARED = 0x800,      // cleared when a case is loaded; nothing else uses it
  OPT_LOAD_SET = 0x1000,         // set when a case is read and on a fresh start
  OPT_RELAX = 0x2000,            // "Allow relaxation"
  OPT_TRUTHS = 0x8000,           // editing mode: truths (T, or A with OPT_AUTO)
  OPT_STRONG = 0x80000,          // "Allow Links to be Strong"
  OPT_OLD_200000 = 0x200000,     // cleared when a case is read; nothing else uses it
  OPT_AURS = 0x400000,           // "Apply AURs"
  OPT_MULTI_ELIM = 0x1000000,    // solver: "Favor Multi-Elimination Logic"
  OPT_SKIP_BOXLINE = 0x2000000,  // solver: "Skip Identical Box/Line Constraints"
  OPT_CANDS = 0x4000000,         // editing mode: candidates (C)
  OPT_COVER = 0x8000000,         // editing mode: the cover-group view
  OPT_IGNORE_SINGLES = 0x10000000,  // "Ignore Singles in Patterns"
  OPT_AUTO = 0x20000000,         // with OPT_TRUTHS: links filled in automatically (A)
};

// The editing mode bits: exactly one of them is on.
constexpr uint32_t OPT_MODE_BITS = OPT_TRUTHS | OPT_CANDS | OPT_COVER;
// The mode bits with the automatic linking of mode A.
constexpr uint32_t OPT_MODE_ALL = OPT_MODE_BITS | OPT_AUTO;

// g_dispmode, the renderer's display mode (Set Viewing and Styles items).
enum : uint32_t {
  DM_ELIMZONES = 0x1,              // "Show Elimination Zones"
  DM_TRUTH_ZONES = 0x2,            // "Show Truth Zones (strong links)"
  DM_LINK_ZONES = 0x4,             // "Show Link Zones (weak links)"
  DM_FINS = 0x8,                   // "Show Possible Fins"
  DM_PERSPECTIVE = 0x10,           // "Use 3D Perspective"
  DM_VALUES_3D = 0x20,             // "Show Assigned Values in 3D"
  DM_NO_DIAGRAM_ELIMS = 0x40,      // "Hide Diagram Eliminations"
  DM_RANK0_BLACK = 0x80,           // "Show Rank-0 Links as Black"
  DM_ALS = 0x100,                  // "Highlight ALS and AHS"
  DM_CASE_LOADED = 0x200,          // set on every case load
  DM_BACK_WALL = 0x400,            // "3D Back Wall"
  DM_AURS_BLACK = 0x800,           // "Show AURs as Black Cand."
  DM_ALL_COVERS = 0x1000,          // "Show All Cover Sets (m)"
  DM_LINKS_TO_ELIMS = 0x4000,      // "Show Links to Eliminatees"
  DM_CANDS_3D = 0x10000,           // "Show Candidates in 3D"
  DM_LITE_VALUES = 0x20000,        // "Lite Assigned Values "
  DM_FILTER_GROUP = 0x40000,       // the default filter group
  DM_3D_LARGE = 0x80000,           // "3D Large Size"
  DM_3D_NORMAL = 0x100000,         // "3D Normal Size"
  DM_3D_SMALL = 0x200000,          // "3D Small Size"
  DM_HIDE_VALUES = 0x800000,       // "Hide Assigned Values "
  DM_ALL_ELIMS = 0x1000000,        // "Show All Eliminates"
  DM_LABELS_3D = 0x2000000,        // "Show Candidate Labels in 3D"
  DM_HIDE_LOGIC = 0x4000000,       // "Hide Logic"
  DM_HIDE_CANDIDATES = 0x8000000,  // "Hide Candidates"
  DM_TILES = 0x40000000,           // "Show Cell Tiles"
};
// The 3D sizes; with DM_FILTER_GROUP the group a case load checks.
constexpr uint32_t DM_3D_SIZES = DM_3D_LARGE | DM_3D_NORMAL | DM_3D_SMALL;
constexpr uint32_t DM_VIEW_GROUP = DM_FILTER_GROUP | DM_3D_SIZES;

// o_noperms.
constexpr uint8_t NOPERMS_VIEW = 0x20;  // "Show Candidate Permutations"

// board_mode.
enum : int32_t {
  BOARD_2D = 0x1,       // the 2D grid; clear: the 3D cube
  BOARD_BOTTOM = 0x8,   // "Board is Bottom"
  BOARD_LOCKED = 0x10,  // "Lock Board Mode"
};

}  // namespace kelvo
