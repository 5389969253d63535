// The main menu bar: eleven top menus built from a table of items
// (app/menu_table.cpp), the compact-layout names, and the menu states the
// engine asks for (menu_set, lock_tops) applied on the GUI thread.
#pragma once

#include <wx/event.h>
#include <wx/menu.h>

#include <cstdint>

namespace kelvo {

struct Engine;

wxDECLARE_EVENT(CB_EVT_MENUS, wxThreadEvent);

enum class MenuKind : uint8_t { Top, Item, Check, Radio, Sep, Sub, EndSub };

// One row of the menu table. Top and Sub rows open a menu (label is its title);
// EndSub closes the innermost submenu; a Top row closes everything before it.
struct MenuEntry {
  MenuKind kind;
  int id;
  const char* label;  // with the accelerator after a tab
  const char* help;   // status-bar help text
  bool expert;        // created only at expert level 3
};

const MenuEntry* menu_table(int& count);

// Top menus by their fixed index 0..10 (bit i of lock_tops).
constexpr int NTOPS = 11;
constexpr int TOP_ASSUMPTIONS = 3;
extern const char* const kTopNames[NTOPS];
extern const char* const kTopNamesCompact[NTOPS];

// Builds the menu bar; at x_level 0 the Assumptions menu and the expert items are left out.
wxMenuBar* build_main_menu(int x_level);
// Renames the top menus for the compact (true) or normal layout.
void menu_names(wxMenuBar* bar, bool compact, int x_level);
// Position in the bar of top menu index i, or -1 when it was left out.
int top_position(int top, int x_level);
// Applies the engine's recorded menu state (editor state, enabled tops).
void apply_menu_state(wxMenuBar* bar, const Engine& e, int x_level);
// Shows every check and radio item's state from the engine's option words
// (take the engine lock around it).
void sync_menu_checks(wxMenuBar* bar, const Engine& e);

}  // namespace kelvo
