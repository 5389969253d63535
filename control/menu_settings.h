// The check and radio settings of the menus and the mode buttons.
//
// Each check item owns one bit of one option word: the display option word of
// the defaults record (persisted in "kelvo.dfs"), a second word of that record
// for settings without a display bit, a_options and g_dispmode (kept with the
// case), o_noperms, board_mode, or g_playmode (the maker, persisted in the
// defaults). Radio groups choose a value: the grid size, the 3D size, the image
// background, the maker level, the virtual-set truths and the editing mode.
// menu_setup applies an item and reports what the GUI must redo; menu_checked
// reads the state back so the menus can show it.
//
// Call with the engine lock held.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

enum class OptWord : uint8_t { Display, Options2, AOptions, DispMode, NoPerms, BoardMode, Play };

struct MenuOption {
  int id;
  OptWord word;
  uint32_t bit;
  bool reanalyse;  // the engine computes something else: re-insert the path
};

// What menu_setup asks the GUI to redo.
enum : int {
  SETUP_NONE = 0,
  SETUP_SCALE = 0x1,          // grid size or layout changed: scale_box
  SETUP_MAKER_PICTURE = 0x2,  // maker level changed: the maker button's picture
  SETUP_MODE_BUTTONS = 0x4,   // editing mode changed: the mode buttons
  SETUP_CHECKS = 0x8,         // several items changed: refresh every check mark
  SETUP_UNKNOWN = 0x100,      // not a setting
};

// The check item entry of id, or nullptr.
const MenuOption* menu_option(int id);
// Applies item id; checked is the item's new state (ignored for radio items).
int menu_setup(Engine& e, int id, bool checked);
// Whether item id shows checked (check items and radio items alike).
bool menu_checked(const Engine& e, int id);

// Check items the settings treat specially.
constexpr int SIMPLE_MODE_ID = 217;  // also the compact layout and no detail
constexpr int LEGEND_ID = 11;        // "Show Image Symbols Legend" moves the board

// Radio groups.
constexpr int GRID_SIZE_IDS[4] = {78, 79, 80, 81};  // 360, 396, 432, 504 pixels
constexpr int SIZE_3D_IDS[3] = {144, 145, 146};     // large, normal, small
constexpr int IMAGE_BG_IDS[4] = {160, 161, 162, 163};
constexpr int VS_TRUTHS_IDS[5] = {102, 103, 104, 105, 106};  // virtual-set truths 0..4
constexpr int MAKER_LEVEL_IDS[9] = {107, 108, 109, 110, 111, 112, 113, 114, 115};
constexpr int MAKER_LEVELS[9] = {0, 1, 2, 3, 4, 5, 7, 9, 20};
// Editing modes: the KELVO menu's radios and the mode buttons.
constexpr int MODE_CANDIDATE_IDS[2] = {59, 63};
constexpr int MODE_TRUTH_IDS[2] = {60, 64};
constexpr int MODE_AUTO_IDS[2] = {61, 65};
constexpr int MODE_COVER_ID = 62;
// The three "Default (nice)" items.
constexpr int NICE_STYLE_ID = 125, NICE_SETTING_ID = 126, NICE_VIEW_ID = 127;


// The maker level of g_playmode (low 16 bits) and its picture index 0..10
// (game0..game9, 10 for "Make Harder and Harder").
int maker_picture(int32_t g_playmode);

// The three "Default (nice)" resets.
void set_nice_view(Engine& e);
void set_nice_setting(Engine& e);
void set_nice_style(Engine& e);

}  // namespace kelvo
