/*
 * Turns the engine's flat cell-menu item list into nested wxWidgets menus and runs the command the
 * user picks. CellPop builds the model under pointer_lock and releases the lock before showing the
 * menu. CellMenu then takes the lock again to run the chosen id. Either step does nothing when the
 * lock is not obtained.
 */
#include "app/cell_menu.h"

#include <vector>

#include "display/cell_actions.h"
#include "display/pointer.h"
#include "control/engine.h"

namespace kelvo {

wxMenu* SxMenu::Build(const CellMenuModel& m) {
  auto* top = new wxMenu(wxString::FromUTF8(CELL_MENU_TITLE));
  // open is a stack of menus being filled and titles holds the labels of the pending submenus.
  // open[0] is top and is never popped, so titles always has one entry fewer than open.
  std::vector<wxMenu*> open{top};
  std::vector<wxString> titles;
  for (const CellMenuItem& i : m.items) {
    wxMenu* cur = open.back();
    switch (i.kind) {
      case CmKind::Item: {
        wxMenuItem* it = cur->Append(i.id, wxString::FromUTF8(i.label));
        it->Enable(i.enabled);
        break;
      }
      case CmKind::Sep:
        // A separator is skipped while the current menu is still empty, so no menu or submenu
        // starts with one.
        if (cur->GetMenuItemCount() > 0) cur->AppendSeparator();
        break;
      case CmKind::Sub:
        open.push_back(new wxMenu);
        titles.push_back(wxString::FromUTF8(i.label));
        break;
      case CmKind::EndSub:
        // An EndSub with no submenu open is ignored.
        if (open.size() > 1) {
          wxMenu* sub = open.back();
          open.pop_back();
          open.back()->AppendSubMenu(sub, titles.back());
          titles.pop_back();
        }
        break;
    }
  }
  // An unclosed submenu still lands in its parent.
  while (open.size() > 1) {
    wxMenu* sub = open.back();
    open.pop_back();
    open.back()->AppendSubMenu(sub, titles.back());
    titles.pop_back();
  }
  return top;
}

void SxMenu::CellPop(wxWindow* panel, Engine& e, const wxPoint& pos) {
  CellMenuModel m;
  {
    auto lk = pointer_lock(e, true);
    if (!lk.owns_lock()) return;
    build_cell_menu(e, m);
  }
  // The engine runs on while the menu is open; the command locks it again.
  std::unique_ptr<wxMenu> menu(Build(m));
  const int id = panel->GetPopupMenuSelectionFromUser(*menu, pos);
  // A dismissed menu runs nothing and only asks for a redraw.
  if (id == wxID_NONE) {
    e.loop.g_redraw = 1;
    return;
  }
  CellMenu(e, id);
}

void SxMenu::CellMenu(Engine& e, int id) {
  auto lk = pointer_lock(e, true);
  if (!lk.owns_lock()) return;
  cell_menu_command(e, id);
}

}  // namespace kelvo
