#include "control/menu_settings.h"

#include "control/engine.h"
#include "io/defaults.h"

namespace kelvo {

namespace {

constexpr MenuOption kOptions[] = {
    // Display option word of the defaults record.
    {SIMPLE_MODE_ID, OptWord::Display, DISP_SIMPLE, true},      // Simple Mode
    {88, OptWord::Display, DISP_NO_ASSIGN_SINGLES, false},      // Don't Assign Solved Singles
    {87, OptWord::Display, DISP_ALWAYS_SINGLES, true},       // Always Solve Singles
    {46, OptWord::Display, DISP_FREEZE_3D, false},      // Freeze 3D on entry
    {235, OptWord::Display, DISP_WARN_ERRORS, false},    // Warn On Errors
    {198, OptWord::Display, DISP_CUSTOM_GRID, false},    // Use Custom Grid Color
    {192, OptWord::Display, DISP_VISUALIZER, false},    // Run the Visualizer
    {241, OptWord::Display, DISP_SHOW_SOLUTION, false},    // Show Puzzle Solution
    {203, OptWord::Display, DISP_AXIS, false},   // Show Row/Column Axis
    {97, OptWord::Display, DISP_THUMBNAILS, false},    // Save Thumbnail Files
    {193, OptWord::Display, DISP_VIS_SLOW, false},  // Run Visualizer on Slow Steps
    {216, OptWord::Display, DISP_LOGIC_CLASSES, false},  // Show Logic Classes
    {11, OptWord::Display, DISP_LEGEND, false},   // Show Image Symbols Legend
    {167, OptWord::Options2, OPT2_EQUAL_THUMBS, false},    // Equal Thumb Size
    {147, OptWord::Options2, OPT2_TRACKS, false},    // Show Non-overlap Tracks
    // a_options.
    {212, OptWord::AOptions, OPT_DETAIL, false},      // Report More Detail
    {213, OptWord::AOptions, OPT_LOG_PATHS, false},     // Log Saved Paths
    {214, OptWord::AOptions, OPT_VIRTUAL, true},      // Apply Virtual Set to Logic
    {31, OptWord::AOptions, OPT_RELAX, true},      // Allow relaxation
    {215, OptWord::AOptions, OPT_STRONG, true},    // Allow Links to be Strong
    {218, OptWord::AOptions, OPT_AURS, true},   // Apply AURs
    {96, OptWord::AOptions, OPT_IGNORE_SINGLES, true},  // Ignore Singles in Patterns
    // g_dispmode.
    {84, OptWord::DispMode, DM_ELIMZONES, true},           // Show Elimination Zones
    {100, OptWord::DispMode, DM_TRUTH_ZONES, false},         // Show Truth Zones
    {99, OptWord::DispMode, DM_LINK_ZONES, false},          // Show Link Zones
    {82, OptWord::DispMode, DM_FINS, false},          // Show Possible Fins
    {223, OptWord::DispMode, DM_PERSPECTIVE, false},        // Use 3D Perspective
    {132, OptWord::DispMode, DM_VALUES_3D, false},        // Show Assigned Values in 3D
    {139, OptWord::DispMode, DM_NO_DIAGRAM_ELIMS, false},        // Hide Diagram Eliminations
    {39, OptWord::DispMode, DM_RANK0_BLACK, false},         // Show Rank-0 Links as Black
    {208, OptWord::DispMode, DM_ALS, true},        // Highlight ALS and AHS
    {142, OptWord::DispMode, DM_BACK_WALL, false},       // 3D Back Wall
    {40, OptWord::DispMode, DM_AURS_BLACK, false},        // Show AURs as Black Cand.
    {42, OptWord::DispMode, DM_ALL_COVERS, false},       // Show All Cover Sets (m)
    {32, OptWord::DispMode, DM_LINKS_TO_ELIMS, false},       // Show Links to Eliminatees
    {133, OptWord::DispMode, DM_CANDS_3D, false},     // Show Candidates in 3D
    {135, OptWord::DispMode, DM_LITE_VALUES, false},     // Lite Assigned Values
    {134, OptWord::DispMode, DM_HIDE_VALUES, false},    // Hide Assigned Values
    {164, OptWord::DispMode, DM_ALL_ELIMS, false},   // Show All Eliminates
    {141, OptWord::DispMode, DM_LABELS_3D, false},   // Show Candidate Labels in 3D
    {98, OptWord::DispMode, DM_HIDE_LOGIC, false},    // Hide Logic
    {136, OptWord::DispMode, DM_HIDE_CANDIDATES, false},   // Hide Candidates
    {199, OptWord::DispMode, DM_TILES, false},  // Show Cell Tiles
    {45, OptWord::NoPerms, NOPERMS_VIEW, false},          // Show Candidate Permutations
    {204, OptWord::BoardMode, BOARD_BOTTOM, false},        // Board is Bottom
    {197, OptWord::BoardMode, BOARD_LOCKED, false},       // Lock Board Mode
    // g_playmode: the maker.
    {116, OptWord::Play, PLAY_SYMMETRIC, false},  // Make Symetrical Puzzles
    {117, OptWord::Play, PLAY_MINIMAL, false},  // Make Minimal Puzzles
    {118, OptWord::Play, PLAY_TEMPLATE, false},  // Use Current Puzzle as Template
};

// Grid size bits of the display word for 360, 396, 432, 504 pixels.
constexpr uint16_t kGridBits[4] = {DISP_SMALL_GRID | DISP_GRID_STEP, DISP_SMALL_GRID,
                                   DISP_GRID_STEP, 0};
// 3D sizes large, normal, small.
constexpr uint32_t k3dSizes[3] = {DM_3D_LARGE, DM_3D_NORMAL, DM_3D_SMALL};

uint32_t read_word(const Engine& e, OptWord w) {
  switch (w) {
    case OptWord::Display:
      return dfs_u16(e, DFS_DISPLAY);
    case OptWord::Options2:
      return dfs_u16(e, DFS_OPTIONS2);
    case OptWord::AOptions:
      return e.cs.a_options;
    case OptWord::DispMode:
      return e.cs.g_dispmode;
    case OptWord::NoPerms:
      return e.cs.o_noperms;
    case OptWord::BoardMode:
      return static_cast<uint32_t>(e.cs.board_mode);
    case OptWord::Play:
      return static_cast<uint32_t>(e.defs.g_playmode);
  }
  return 0;
}

void write_word(Engine& e, OptWord w, uint32_t v) {
  switch (w) {
    case OptWord::Display:
      dfs_set_u16(e, DFS_DISPLAY, static_cast<uint16_t>(v));
      break;
    case OptWord::Options2:
      dfs_set_u16(e, DFS_OPTIONS2, static_cast<uint16_t>(v));
      break;
    case OptWord::AOptions:
      e.cs.a_options = v;
      break;
    case OptWord::DispMode:
      e.cs.g_dispmode = v;
      break;
    case OptWord::NoPerms:
      e.cs.o_noperms = static_cast<uint8_t>(v);
      break;
    case OptWord::BoardMode:
      e.cs.board_mode = static_cast<int32_t>(v);
      break;
    case OptWord::Play:
      e.defs.g_playmode = static_cast<int32_t>(v);
      break;
  }
}

void set_bits(Engine& e, OptWord w, uint32_t bits, bool on) {
  const uint32_t v = read_word(e, w);
  write_word(e, w, on ? (v | bits) : (v & ~bits));
}

int index_of(const int* ids, int n, int id) {
  for (int i = 0; i < n; ++i)
    if (ids[i] == id) return i;
  return -1;
}

// Re-insert the path when the engine is idle; a running search redraws when it ends.
void request_reinsert(Engine& e) {
  if (e.loop.exitflag.load() != 0) e.loop.o_command = O_ANALYSE;
}

uint32_t mode_bits_of(int id) {
  if (index_of(MODE_CANDIDATE_IDS, 2, id) >= 0) return OPT_CANDS;
  if (index_of(MODE_TRUTH_IDS, 2, id) >= 0) return OPT_TRUTHS;
  if (index_of(MODE_AUTO_IDS, 2, id) >= 0) return OPT_TRUTHS | OPT_AUTO;
  if (id == MODE_COVER_ID) return OPT_COVER;
  return 0;
}

}  // namespace

const MenuOption* menu_option(int id) {
  for (const MenuOption& o : kOptions)
    if (o.id == id) return &o;
  return nullptr;
}

int maker_picture(int32_t g_playmode) {
  const int level = g_playmode & PLAY_LEVEL;
  return level >= 10 ? 10 : level;
}

int menu_setup(Engine& e, int id, bool checked) {
  int result = SETUP_NONE;
  if (const MenuOption* o = menu_option(id)) {
    set_bits(e, o->word, o->bit, checked);
    if (id == SIMPLE_MODE_ID && checked) {
      // Simple Mode: no detail in the log, and the compact layout.
      e.cs.a_options &= ~(OPT_DETAIL | OPT_LOG_PATHS);
      set_bits(e, OptWord::Display, DISP_COMPACT, true);
      result |= SETUP_SCALE | SETUP_CHECKS;
    } else if (id == 217) {
      // Leaving Simple Mode brings the full layout back (a small window keeps the compact one).
      set_bits(e, OptWord::Display, DISP_COMPACT, false);
      result |= SETUP_SCALE | SETUP_CHECKS;
    }
    if (id == LEGEND_ID) result |= SETUP_SCALE;
    if (o->reanalyse) request_reinsert(e);
  } else if (int i = index_of(GRID_SIZE_IDS, 4, id); i >= 0) {
    set_bits(e, OptWord::Display, DISP_SMALL_GRID | DISP_GRID_STEP, false);
    set_bits(e, OptWord::Display, kGridBits[i], true);
    result |= SETUP_SCALE;
  } else if (int s = index_of(SIZE_3D_IDS, 3, id); s >= 0) {
    e.cs.g_dispmode = (e.cs.g_dispmode & ~DM_3D_SIZES) | k3dSizes[s];
  } else if (int b = index_of(IMAGE_BG_IDS, 4, id); b >= 0) {
    dfs_set_u16(e, DFS_IMAGE_BG, static_cast<uint16_t>(b));
  } else if (int m = index_of(MAKER_LEVEL_IDS, 9, id); m >= 0) {
    e.defs.g_playmode = (e.defs.g_playmode & ~PLAY_LEVEL) | MAKER_LEVELS[m];
    result |= SETUP_MAKER_PICTURE;
  } else if (int v = index_of(VS_TRUTHS_IDS, 5, id); v >= 0) {
    e.cs.g_vapply = static_cast<uint16_t>((e.cs.g_vapply & ~0xFu) | v);
    request_reinsert(e);
  } else if (uint32_t mode = mode_bits_of(id)) {
    const uint32_t previous = e.cs.a_options;
    e.cs.a_options = (e.cs.a_options & ~OPT_MODE_ALL) | mode;
    const bool idle = e.loop.exitflag.load() != 0;
    if (mode == OPT_COVER) {
      // The view shows groups the engine finds first (O_COVER_GROUPS).
      if (idle) switch_to_cover(e, previous);
    } else {
      // The current path is converted into the new mode's own form.
      if (idle && (previous & OPT_MODE_ALL) != mode) {
        if (mode == OPT_CANDS)
          switch_to_nodes(e, previous);
        else
          switch_to_edit(e, previous);
      }
      request_reinsert(e);
    }
    result |= SETUP_MODE_BUTTONS | SETUP_CHECKS;
  } else if (id == 125 || id == 126 || id == 127) {
    if (id == 125) set_nice_style(e);
    if (id == 126) set_nice_setting(e);
    if (id == 127) set_nice_view(e);
    request_reinsert(e);
    result |= SETUP_CHECKS | SETUP_SCALE;
  } else {
    return SETUP_UNKNOWN;
  }
  e.loop.g_redraw = 1;
  return result;
}

bool menu_checked(const Engine& e, int id) {
  if (const MenuOption* o = menu_option(id)) return read_word(e, o->word) & o->bit;
  if (int i = index_of(GRID_SIZE_IDS, 4, id); i >= 0)
    return (dfs_u16(e, DFS_DISPLAY) & (DISP_SMALL_GRID | DISP_GRID_STEP)) == kGridBits[i];
  if (int s = index_of(SIZE_3D_IDS, 3, id); s >= 0) return e.cs.g_dispmode & k3dSizes[s];
  if (int b = index_of(IMAGE_BG_IDS, 4, id); b >= 0) return dfs_u16(e, DFS_IMAGE_BG) == b;
  if (int m = index_of(MAKER_LEVEL_IDS, 9, id); m >= 0)
    return (e.defs.g_playmode & PLAY_LEVEL) == MAKER_LEVELS[m];
  if (int v = index_of(VS_TRUTHS_IDS, 5, id); v >= 0) return (e.cs.g_vapply & 0xF) == v;
  if (uint32_t mode = mode_bits_of(id)) return (e.cs.a_options & OPT_MODE_ALL) == mode;
  return false;
}

// The views a new user sees: candidates and logic shown, no zones or extras.
void set_nice_view(Engine& e) {
  constexpr int ids[] = {136, 98, 84, 100, 99, 208, 139, 82, 39, 40, 42, 141, 32, 45};
  for (int id : ids) set_bits(e, menu_option(id)->word, menu_option(id)->bit, false);
  set_bits(e, OptWord::DispMode, DM_LABELS_3D | DM_NO_DIAGRAM_ELIMS, true);
}

// Singles solved on request only, warnings on, 432-pixel grid with the legend.
void set_nice_setting(Engine& e) {
  constexpr int off[] = {88, 87, 241, 203, 192, 193};
  for (int id : off) set_bits(e, menu_option(id)->word, menu_option(id)->bit, false);
  set_bits(e, OptWord::Display, DISP_WARN_ERRORS | DISP_LEGEND, true);
  set_bits(e, OptWord::Display, DISP_SMALL_GRID | DISP_GRID_STEP, false);
  set_bits(e, OptWord::Display, DISP_GRID_STEP, true);
}

// Normal-size 3D with assigned values and candidates; plain 2D values.
void set_nice_style(Engine& e) {
  e.cs.g_dispmode = (e.cs.g_dispmode & ~DM_3D_SIZES) | k3dSizes[1];
  constexpr int off[] = {134, 135, 164, 199, 223, 142};
  for (int id : off) set_bits(e, menu_option(id)->word, menu_option(id)->bit, false);
  set_bits(e, OptWord::DispMode, DM_VALUES_3D | DM_CANDS_3D, true);
  set_bits(e, OptWord::BoardMode, BOARD_BOTTOM | BOARD_LOCKED, false);
  set_bits(e, OptWord::AOptions, OPT_RELAX, false);
}

}  // namespace kelvo
