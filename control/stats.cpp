// The statistics lines shown beside the board: eleven labels and eleven values.
#include <cstdio>
#include <cstring>

#include "control/engine.h"

namespace kelvo {

namespace {

// Eight labels per type 0..2, written below the two fixed headings; type 2 leaves its last three
// rows unlabelled.
constexpr const char* kLabels[3][8] = {
    {"Solutions", "Assigned", "Candidates", "Eliminations", "Assignments", "AURs found",
     "Cover Group", "Virtual Cand."},
    {"Searchs", "Duplicate", "Reject", "Subpaths", "Paths", "Eliminations", "Assignments",
     "Candidates"},
    {"Loops", "Grid no.", "Candidates", "Assigned", "Difficulty", "", "", ""},
};

// Writes at most 40 bytes, terminator included, truncating longer text.
void put(char* line, const char* text) { std::snprintf(line, 40, "%s", text); }

void putd(char* line, int v) { std::snprintf(line, 40, "%d", v); }

// Cover wins over candidate; with neither bit set the mode reads Truth.
const char* editing_mode_name(uint32_t a_options) {
  if (a_options & OPT_COVER) return "Cover";
  if (a_options & OPT_CANDS) return "Candidate";
  return "Truth";
}

}  // namespace

void display_statso(Engine& e, int type) {
  LoopState& L = e.loop;
  // Ignores out-of-range types and the type already shown, so labels are rebuilt and posted only
  // on a change.
  if (type < 0 || type > 2 || type == L.last_stat_type) return;
  L.last_stat_type = type;
  for (auto& line : L.statlineo) line[0] = 0;
  put(L.statlineo[0], "Filter Mode");
  put(L.statlineo[1], "Editing Mode");
  for (int i = 0; i < 8; ++i) put(L.statlineo[2 + i], kLabels[type][i]);
  // Bit 2 marks the labels pending for publish_stats.
  L.newstato |= 1 << 2;
  callbackn(e, CB_STATS, 2);
}

// Runs on every call and posts nothing; bit 1 tells publish_stats the values are new.
void display_stats(Engine& e, int type) {
  LoopState& L = e.loop;
  for (auto& line : L.statlines) line[0] = 0;
  int live = 0, assigned = 0;
  for (uint8_t b : e.cube.G99) {
    if (b & CUBE_LIVE) ++live;
    if ((b & CUBE_STATE) == CUBE_TRUE) ++assigned;
  }
  // "Filter Mode" and "Editing Mode" head every layout.
  put(L.statlines[0], (e.cs.g_dispmode & DM_FILTER_GROUP) ? "Default" : "Custom");
  put(L.statlines[1], editing_mode_name(e.cs.a_options));
  if (type == 0) {
    putd(L.statlines[2], e.cube.have_solution);
    putd(L.statlines[3], assigned);
    putd(L.statlines[4], live);
    putd(L.statlines[5], L.g_kill);
    putd(L.statlines[6], L.g_assign);
    aur_summary(e, L.statlines[7], 40);
    // None without cover groups, All while group 0 is current, otherwise for example 2/5.
    if (L.g_ncover <= 0)
      put(L.statlines[8], "None");
    else if (L.g_curcover == 0)
      put(L.statlines[8], "All");
    else
      std::snprintf(L.statlines[8], 40, "%d/%d", L.g_curcover, L.g_ncover);
    putd(L.statlines[9], L.g_virtual);
  } else if (type == 2) {
    putd(L.statlines[2], L.g_loops);
    putd(L.statlines[3], L.g_gridno);
    putd(L.statlines[4], live);
    putd(L.statlines[5], assigned);
    std::snprintf(L.statlines[6], 40, "%4.2f", L.g_difficulty);
    for (int i = 0; i < 3; ++i) putd(L.statlines[7 + i], L.elapsed[i]);
  } else {
    // Any other type, type 1 included, shows the eight search counters.
    for (int i = 0; i < 8; ++i) putd(L.statlines[2 + i], L.search_count[i]);
  }
  L.newstato |= 1 << 1;
}

// Under the mutex, copies only pending labels or values, passes bits 1, 2 and 4 to the shown
// flags, then clears them so each change is handed over once.
void publish_stats(Engine& e) {
  LoopState& L = e.loop;
  std::lock_guard<std::mutex> g(L.shown.mutex);
  if (L.newstato & (1 << 2)) std::memcpy(L.shown.labels, L.statlineo, sizeof L.statlineo);
  if (L.newstato & (1 << 1)) std::memcpy(L.shown.values, L.statlines, sizeof L.statlines);
  L.shown.flags |= L.newstato & ((1 << 1) | (1 << 2) | (1 << 4));
  L.newstato &= ~((1 << 1) | (1 << 2) | (1 << 4));
}

}  // namespace kelvo
