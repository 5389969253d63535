// The engine's requests to the menu bar.
//
// The engine never touches a window: menu_set and lock_tops record what the
// menus should look like in two whole words of LoopState and post callback
// CB_MENUS; the GUI reads the words when the event arrives and applies
// them (app/menus.h). A request from before the GUI listens is not lost,
// because the words hold the state, not the change.
#pragma once

namespace kelvo {

struct Engine;

constexpr int MENU_ALL_TOPS = 4095;

// 1 puts the menus in editor state, 0 back to normal.
void menu_set(Engine& e, int edit);
// Enables (bit set in on) or disables top menus i (bit i of mask, 0..10).
void lock_tops(Engine& e, int mask, int on);

}  // namespace kelvo
