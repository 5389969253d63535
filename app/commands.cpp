#include "app/commands.h"

#include <wx/clipbrd.h>
#include <wx/colordlg.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <cstring>
#include <mutex>
#include <string>

#include "app/explorer.h"
#include "app/file_commands.h"
#include "app/image_commands.h"
#include "app/help.h"
#include "app/navigator.h"
#include "app/menus.h"
#include "app/sim_frame.h"
#include "app/solver_window.h"
#include "app/toolbar.h"
#include "display/gx.h"
#include "control/command_table.h"
#include "control/engine.h"
#include "control/menu_commands.h"
#include "control/menu_settings.h"
#include "io/defaults.h"
#include "io/export.h"
#include "io/sudfile.h"

namespace kelvo {

namespace {

// Clipboard texts beyond this are not puzzles or logic; refuse them whole.
constexpr size_t kMaxPaste = 1 << 20;

// Stops a running operation, then waits for the engine to let go of its tables.
std::unique_lock<std::mutex> take_engine(Engine& e) {
  if (e.loop.exitflag.load() == 0) e.loop.exitflag = 1;
  return std::unique_lock<std::mutex>(e.lock);
}

}  // namespace

bool is_setup_id(int id) {
  if (menu_option(id)) return true;
  if (id == MODE_COVER_ID || id == NICE_STYLE_ID || id == NICE_SETTING_ID || id == NICE_VIEW_ID)
    return true;
  int n = 0;
  const MenuEntry* t = menu_table(n);
  for (int i = 0; i < n; ++i)
    if (t[i].id == id) return t[i].kind == MenuKind::Radio;
  return false;
}

void SimFrame::OnExecute(wxCommandEvent& ev) {
  const int id = ev.GetId();
  if (is_setup_id(id)) {
    run_setup(id, ev.IsChecked());
    return;
  }
  run_command(id);
}

void SimFrame::run_command(int id) {
  if (!e_.loop.simx_is_running.load()) return;
  // A new puzzle replaces the grid: a loaded case with changes asks first.
  // (While the maker runs, its button stops it and asks nothing.)
  if ((id == ID_NEW_PUZZLE || id == ID_MAKER_LOOP || id == ID_EDIT_NEW) &&
      e_.loop.exitflag.load() != 0 && !may_replace_loaded_case())
    return;
  int r;
  if (menu_needs_lock(id)) {
    if (!idle_or_stop(e_)) return;
    std::lock_guard<std::mutex> hold(e_.lock);
    r = menu_execute(e_, id);
  } else {
    r = menu_execute(e_, id);  // only the shared command words
  }
  if (r == MENU_GUI) gui_command(id);
  if (wxMenuBar* bar = GetMenuBar()) {
    if (id == ID_ASSUME_CLEAR && r == MENU_POSTED) bar->Enable(ID_ASSUME_CLEAR, false);
    if ((id == ID_ASSUME_TRUE || id == ID_ASSUME_FALSE) && r == MENU_POSTED)
      bar->Enable(ID_ASSUME_CLEAR, true);
  }
  e_.loop.g_redraw = 1;
}

void SimFrame::run_setup(int id, bool checked) {
  int r;
  {
    auto hold = take_engine(e_);
    r = menu_setup(e_, id, checked);
    if (r & SETUP_CHECKS) sync_menu_checks(GetMenuBar(), e_);
    if (r & (SETUP_MODE_BUTTONS | SETUP_MAKER_PICTURE)) m_tools->sync(e_);
  }
  if (r & SETUP_SCALE) relayout();
}

void SimFrame::relayout(bool resize_frame) {
  bool compact;
  {
    auto hold = take_engine(e_);
    scale_box(resize_frame);
    compact = m_layout.compact;
  }
  show_layout(compact);
}

void SimFrame::show_layout(bool compact) {
  menu_names(GetMenuBar(), compact, x_level_);
  m_tools->apply_layout(m_list->GetPosition().x + m_list->GetSize().x, compact);
}

void SimFrame::refresh_menus() {
  std::unique_lock<std::mutex> hold(e_.lock, std::try_to_lock);
  if (!hold.owns_lock()) return;  // the engine is busy; the menus catch up when opened again
  sync_menu_checks(GetMenuBar(), e_);
  m_tools->sync(e_);
}

void SimFrame::OnMenuState(wxThreadEvent&) {
  apply_menu_state(GetMenuBar(), e_, x_level_);
  // The candidate editor leaves only its own menu items to the user.
  const bool editing = e_.loop.g_menu_edit.load() != 0;
  m_tools->enable(!editing);
  m_list->Enable(!editing);
  explorer_lock_menus(*this);
  refresh_menus();
}

void SimFrame::OnMenuOpen(wxMenuEvent& ev) {
  refresh_menus();
  ev.Skip();
}

void SimFrame::gui_command(int id) {
  const Command* c = command_of(id);
  switch (c ? c->proc : Proc::none) {
    case Proc::ascii_multiple:  // every paste reads the clipboard first
    case Proc::ascii_sets:
    case Proc::ascii_nrct:
    case Proc::ascii_ribbon:
    case Proc::ascii_nice:
    case Proc::ascii_eurk_paste_clean:
    case Proc::ascii_eurk_paste:
    case Proc::ascii_eurk_add_clean:
    case Proc::ascii_eurk_add:
      paste_clipboard(id);
      return;
    case Proc::load_case:
      if (!load_by_number(*this, e_)) load_selected();
      return;
    case Proc::goto_url:
      goto_url();
      return;
    case Proc::copy_text: {
      // The text reaches the clipboard through the engine's clipboard callback.
      if (!idle_or_stop(e_)) return;
      std::lock_guard<std::mutex> hold(e_.lock);
      copy_text(e_, id);
      return;
    }
    case Proc::store_diagram:
    case Proc::retrieve_diagram: {  // the logic diagram's order, kept with the case
      if (!idle_or_stop(e_)) return;
      std::lock_guard<std::mutex> hold(e_.lock);
      if (c->proc == Proc::store_diagram)
        save_file_matrix(e_);
      else
        load_file_matrix(e_);
      return;
    }
    case Proc::grid_colour:
      set_grid_colour();
      return;
    case Proc::about:
      wxMessageBox(wxString::Format("Kelvo Win64  v%d.%02d", 3, 4), "About Kelvo", wxOK, this);
      return;
    default:
      break;
  }
  if (file_command(*this, e_, id)) return;  // select, delete, save or resave a case
  if (show_help(this, home_, id)) return;  // the help book or context help
  if (solver_window_command(*this, e_, id)) return;
  if (image_gui_command(*this, e_, id)) return;
  if (explorer_command(*this, e_, id)) return;  // the puzzle file explorer and the library
  if (navigator_command(this, e_, id)) return;  // the search navigator
  // Images, windows and the other items arrive with their modules.
  sim_log(e_, "Not available yet\n", LOG_ERROR);
}

void SimFrame::set_grid_colour() {
  wxColourData data;
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    const int32_t c = e_.gx.g_board_bg;
    data.SetColour(wxColour((c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff));
  }
  wxColourDialog dlg(this, &data);
  dlg.SetTitle("Set Custom Grid Color");
  if (dlg.ShowModal() != wxID_OK) return;
  const wxColour c = dlg.GetColourData().GetColour();
  if (!idle_or_stop(e_)) return;
  std::lock_guard<std::mutex> hold(e_.lock);
  set_custom_grid_color(e_, (c.Red() << 16) | (c.Green() << 8) | c.Blue());
  sync_menu_checks(GetMenuBar(), e_);
}

void SimFrame::paste_clipboard(int id) {
  wxString text;
  if (wxTheClipboard->Open()) {
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
      wxTextDataObject data;
      if (wxTheClipboard->GetData(data)) text = data.GetText();
    }
    wxTheClipboard->Close();
  }
  std::string utf8 = text.utf8_string();
  if (utf8.empty()) {
    sim_log(e_, "The clipboard holds no text\n", LOG_ERROR);
    return;
  }
  if (utf8.size() > kMaxPaste) {
    sim_log(e_, "The clipboard text is too long to paste\n", LOG_ERROR);
    return;
  }
  if (!idle_or_stop(e_)) return;
  std::lock_guard<std::mutex> hold(e_.lock);
  menu_paste(e_, id, utf8);
}

void SimFrame::load_selected() {
  if (!idle_or_stop(e_)) return;
  const int sel = m_list->GetSelection();
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    if (sel < 0 || sel >= e_.files.g_ncase) return;  // "<new case>" is not a puzzle
  }
  if (!may_replace_work()) return;
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    if (sel >= e_.files.g_ncase) return;
    e_.files.csel_number = sel;
    e_.files.case_number = sel;
  }
  e_.loop.g_reload = 1;
}

void SimFrame::goto_url() {
  std::string url;
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    url.assign(e_.cs.urladdress, strnlen(e_.cs.urladdress, sizeof e_.cs.urladdress));
  }
  // Only web addresses go to the browser; a case file could carry anything,
  // and Resave with URL keeps other text too.
  if (!valid_url(url.c_str())) {
    sim_log(e_, "This puzzle has no web address\n", LOG_ERROR);
    return;
  }
  wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}

}  // namespace kelvo
