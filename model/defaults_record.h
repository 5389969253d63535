// The defaults record: 808 bytes kept as stored, with the option words every
// layer reads at fixed offsets. The menus own the words; io/defaults.h reads
// and writes the record's file.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

constexpr int DFS_SIZE = 808;

// Offsets in the defaults record.
constexpr int DFS_OPTIONS = 0;   // menu option bits
constexpr int DFS_DISPLAY = 2;   // display options word
constexpr int DFS_BOARD_BG = 4;  // g_board_bg
constexpr int DFS_IMAGEDIR = 8;  // 200 bytes
constexpr int DFS_MARKER = 208;
constexpr int DFS_PLAYMODE = 712;
constexpr int DFS_SEMI_TRANS = 716;
constexpr int DFS_OPTIONS2 = 724;  // bit 0 forced on at load
constexpr int DFS_OPTIONS3 = 726;  // bits 0x00F0 cleared at load
constexpr int DFS_IMAGE_BG = 732;  // image background choice 0..3
// Zeroed on every save, up to the record's end.
constexpr int DFS_ZEROED = 768;
constexpr int32_t DFS_MARKER_VALUE = 0x4B564C44;  // "DLVK"

// Display options word bits (the menus' check items own them).
enum : uint16_t {
  DISP_SIMPLE = 0x0001,             // "Simple Mode"
  DISP_NO_ASSIGN_SINGLES = 0x0002,  // "Don't Assign Solved Singles"
  DISP_ALWAYS_SINGLES = 0x0004,     // "Always Solve Singles"
  DISP_FREEZE_3D = 0x0008,          // "Freeze 3D on entry"
  DISP_WARN_ERRORS = 0x0010,        // "Warn On Errors"; the 2D grid also shows the zone marks
  DISP_CUSTOM_GRID = 0x0020,        // "Use Custom Grid Color"; the board takes the image colours
  DISP_VISUALIZER = 0x0040,         // "Run the Visualizer"
  DISP_SHOW_SOLUTION = 0x0080,      // "Show Puzzle Solution"
  DISP_AXIS = 0x0100,               // "Show Row/Column Axis"
  DISP_SMALL_GRID = 0x0200,         // grid size: smaller grid and value font
  DISP_THUMBNAILS = 0x0400,         // "Save Thumbnail Files"
  DISP_COMPACT = 0x0800,            // compact layout
  DISP_VIS_SLOW = 0x1000,           // "Run Visualizer on Slow Steps"
  DISP_GRID_STEP = 0x2000,          // grid size step
  DISP_LOGIC_CLASSES = 0x4000,      // "Show Logic Classes"
  DISP_LEGEND = 0x8000,             // "Show Image Symbols Legend"
};
// The same bits as the renderer reads them.
constexpr uint16_t DISP_ZONES = DISP_WARN_ERRORS;
constexpr uint16_t DISP_IMAGE_MODE = DISP_CUSTOM_GRID;

// Second option word (DFS_OPTIONS2).
enum : uint16_t {
  OPT2_ALWAYS_ON = 0x0001,     // forced on at load
  OPT2_EQUAL_THUMBS = 0x0002,  // "Equal Thumb Size"
  OPT2_TRACKS = 0x0004,        // "Show Non-overlap Tracks"
};

// g_playmode, the puzzle maker's settings.
enum : int32_t {
  PLAY_LEVEL = 0xFFFF,        // the level: 0..9, or 20 for "Make Harder and Harder"
  PLAY_SYMMETRIC = 0x10000,   // "Make Symetrical Puzzles"
  PLAY_TEMPLATE = 0x20000,    // "Use Current Puzzle as Template"
  PLAY_MINIMAL = 0x40000,     // "Make Minimal Puzzles"
};

struct DefaultsState {
  uint8_t dfss[DFS_SIZE] = {};  // the record as stored; option words at fixed offsets
  char imagedir[200] = "./images/";
  int32_t g_playmode = 0;
  int16_t mor_def[256] = {};
  int16_t mor_set[256] = {};
  int16_t mor_usr1[256] = {};
  int16_t mor_usr2[256] = {};
  int32_t meth_total = 0;
};

// Little-endian access to the option words of the defaults record.
uint16_t dfs_u16(const Engine& e, int offset);
void dfs_set_u16(Engine& e, int offset, uint16_t v);
int32_t dfs_i32(const Engine& e, int offset);
void dfs_set_i32(Engine& e, int offset, int32_t v);

}  // namespace kelvo
