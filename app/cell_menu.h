// The cell pop-up menu on the board: built from the engine's item list for the
// clicked cell or candidate (display/cell_actions.h) and shown at the pointer;
// the chosen command runs in the core under the engine lock.
#pragma once

#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace kelvo {

struct Engine;
struct CellMenuModel;

class SxMenu {
 public:
  // Shows the "  KELVO" menu at pos on the panel and runs the chosen command.
  static void CellPop(wxWindow* panel, Engine& e, const wxPoint& pos);
  // Runs one command of the menu.
  static void CellMenu(Engine& e, int id);
  // The toolkit menu for a model (the caller owns it).
  static wxMenu* Build(const CellMenuModel& m);
};

}  // namespace kelvo
