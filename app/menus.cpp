/*
 * Builds the main menu bar by walking the flat menu table with a stack of open menus, then adjusts
 * top-menu labels, enabled tops and check marks on later calls. Every access to a top menu goes
 * through top_position, which maps the fixed top index to its place in the bar. Below expert level
 * 3 the Assumptions menu is not built, and the tops after it shift one place left. Menu state is
 * read from the engine's atomic words g_menu_tops and g_menu_edit. sync_menu_checks asks
 * menu_checked for each check and radio item.
 */
#include "app/menus.h"

#include <vector>

#include "control/engine.h"
#include "control/menu_settings.h"
#include "io/defaults.h"

namespace kelvo {

wxDEFINE_EVENT(CB_EVT_MENUS, wxThreadEvent);

namespace {

// The editor's own exit items: usable in the editor state only; the items
// that enter it: outside it only.
constexpr int kEditorItems[] = {54, 55, 56};
constexpr int kEnterEditorItems[] = {52, 53};

wxItemKind item_kind(MenuKind k) {
  if (k == MenuKind::Check) return wxITEM_CHECK;
  if (k == MenuKind::Radio) return wxITEM_RADIO;
  return wxITEM_NORMAL;
}

}  // namespace

// Worked values: at x_level 0, top 2 gives 2, top 3 (Assumptions) gives -1 and top 5 gives 4; at
// x_level 3 every index maps to itself. An index outside 0..10 gives -1.
int top_position(int top, int x_level) {
  if (top < 0 || top >= NTOPS) return -1;
  if (x_level >= 3 || top < TOP_ASSUMPTIONS) return top;
  return top == TOP_ASSUMPTIONS ? -1 : top - 1;
}

wxMenuBar* build_main_menu(int x_level) {
  const bool expert = x_level >= 3;
  int n = 0;
  const MenuEntry* t = menu_table(n);
  auto* bar = new wxMenuBar;
  // Rows flagged expert are skipped below level 3. All other rows are appended to whichever menu
  // is innermost on the stack.
  std::vector<wxMenu*> stack;  // [0] the top menu, then open submenus
  std::vector<const MenuEntry*> titles;
  int top = -1;
  auto close_top = [&] {
    // Folds any submenus still open into their parents, innermost first, so a top may end without
    // EndSub rows. A menu that top_position leaves out is built but never handed to the bar, so it
    // is deleted here instead.
    if (stack.empty()) return;
    while (stack.size() > 1) {
      wxMenu* sub = stack.back();
      stack.pop_back();
      stack.back()->AppendSubMenu(sub, titles.back()->label, titles.back()->help);
      titles.pop_back();
    }
    if (top_position(top, x_level) >= 0)
      bar->Append(stack[0], kTopNames[top]);
    else
      delete stack[0];
    stack.clear();
  };
  for (int i = 0; i < n; ++i) {
    const MenuEntry& m = t[i];
    if (m.expert && !expert) continue;
    switch (m.kind) {
      case MenuKind::Top:
        close_top();
        // top counts the Top rows seen so far, which makes it the fixed index into kTopNames and
        // into the bits of g_menu_tops.
        ++top;
        stack.push_back(new wxMenu);
        break;
      case MenuKind::Sub:
        stack.push_back(new wxMenu);
        titles.push_back(&m);
        break;
      case MenuKind::EndSub: {
        wxMenu* sub = stack.back();
        stack.pop_back();
        stack.back()->AppendSubMenu(sub, titles.back()->label, titles.back()->help);
        titles.pop_back();
        break;
      }
      case MenuKind::Sep:
        stack.back()->AppendSeparator();
        break;
      default:
        // Item, Check and Radio rows become items with their table id; item_kind maps the row kind
        // to the wx item kind.
        stack.back()->Append(m.id, m.label, m.help, item_kind(m.kind));
        break;
    }
  }
  // The loop only closes a top when the next Top row arrives, so the last top menu is closed here.
  close_top();
  return bar;
}

void menu_names(wxMenuBar* bar, bool compact, int x_level) {
  if (!bar) return;
  for (int i = 0; i < NTOPS; ++i) {
    const int pos = top_position(i, x_level);
    // Menus left out of the bar give -1 and are skipped; the count check also skips positions past
    // a bar that holds fewer menus.
    if (pos >= 0 && pos < static_cast<int>(bar->GetMenuCount()))
      bar->SetMenuLabel(pos, compact ? kTopNamesCompact[i] : kTopNames[i]);
  }
}

void apply_menu_state(wxMenuBar* bar, const Engine& e, int x_level) {
  if (!bar) return;
  // Bit i of tops enables top index i; for example, tops = 0b101 enables tops 0 and 2 and disables
  // the rest.
  const int32_t tops = e.loop.g_menu_tops.load();
  for (int i = 0; i < NTOPS; ++i) {
    const int pos = top_position(i, x_level);
    if (pos >= 0 && pos < static_cast<int>(bar->GetMenuCount()))
      bar->EnableTop(pos, (tops >> i) & 1);
  }
  const bool edit = e.loop.g_menu_edit.load() != 0;
  // FindItem guards each call, so an id not built into the bar (an expert item below level 3) is
  // skipped.
  for (int id : kEditorItems)
    if (bar->FindItem(id)) bar->Enable(id, edit);
  for (int id : kEnterEditorItems)
    if (bar->FindItem(id)) bar->Enable(id, !edit);
}

void sync_menu_checks(wxMenuBar* bar, const Engine& e) {
  if (!bar) return;
  int n = 0;
  const MenuEntry* t = menu_table(n);
  for (int i = 0; i < n; ++i) {
    if (t[i].kind != MenuKind::Check && t[i].kind != MenuKind::Radio) continue;
    wxMenuItem* item = bar->FindItem(t[i].id);
    if (!item) continue;
    // A check item is set only when it differs from the engine state; a radio item is set only
    // when on, and turning it on clears the rest of its group.
    const bool on = menu_checked(e, t[i].id);
    // Checking a radio item unchecks its group; unchecking one is not allowed.
    if (item->IsRadio() ? on : item->IsChecked() != on) item->Check(on);
  }
}

}  // namespace kelvo
