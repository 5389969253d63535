#include "app/sim_frame.h"
#include "app/navigator.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>

#include "app/file_commands.h"
#include "app/gui_host.h"
#include "app/gui_trace.h"
#include "app/menus.h"
#include "app/sim_panel.h"
#include "app/toolbar.h"
#include "control/engine.h"
#include "io/sudfile.h"

namespace kelvo {

enum { ID_CASEFILE = 196, ID_EXIT = 5006 };

wxString version_title(const char* file, int index) {
  if (index == -1)
    return wxString::Format("%s v%d.%02d%s %s <in buffer>", "Kelvo Win64 ", 3, 4, "", file);
  return wxString::Format("%s v%d.%02d%s %s - puzzle %d", "Kelvo Win64 ", 3, 4, "", file,
                          index + 1);
}

SimFrame::SimFrame(Engine& e, const wxPoint& pos, int x_level)
    : wxFrame(nullptr, wxID_ANY, "Kelvo Win64 ", pos, wxSize(1000, 768)),
      e_(e),
      home_(e.files.suddirname),  // set before the frame is built, never changed
      x_level_(x_level) {
  wxFont font(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  const int widths[3] = {90, 120, -1};
  wxStatusBar* bar = CreateStatusBar(3);
  bar->SetStatusWidths(3, widths);
  bar->SetFont(wxFont(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
  int32_t bg;
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    bg = e_.gx.g_cube_bg;
  }
  SetBackgroundColour(wxColour((bg >> 16) & 0xff, (bg >> 8) & 0xff, bg & 0xff));
  m_panel = new SimPanel(this, e, font, bg);
  m_list = new wxComboBox(this, ID_CASEFILE, "", wxPoint(300, 5), wxSize(200, 23), 0, nullptr,
                          wxCB_READONLY);
  m_list->SetHelpText(
      "The puzzle file list contains a list of puzzles in the currently opened puzzle file. The "
      "currently opened puzzle file can be changed in the Puzzle File Explorer window.");
  m_list->Bind(wxEVT_COMBOBOX, &SimFrame::OnCasefile, this);
  build_menu_bar();
  SetTitle(version_title("", 0));

  Bind(wxEVT_CLOSE_WINDOW, &SimFrame::OnClose, this);
  Bind(wxEVT_IDLE, &SimFrame::OnIdle, this);
  Bind(wxEVT_ACTIVATE, &SimFrame::OnActivate, this);
  Bind(wxEVT_MENU, &SimFrame::OnExit, this, ID_EXIT);
  m_host = std::make_unique<GuiHost>(m_panel, e_);
  e_.host = m_host.get();

  m_tools = std::make_unique<ToolBar>(this, m_panel, e_, home_ + "/bitmaps");
  m_tools->sync(e_);
  sync_menu_checks(GetMenuBar(), e_);
  Bind(wxEVT_MENU, &SimFrame::OnExecute, this, 1, ID_EXIT - 1);
  Bind(wxEVT_MENU_OPEN, &SimFrame::OnMenuOpen, this);
  m_panel->Bind(CB_EVT_MENUS, &SimFrame::OnMenuState, this);
  bind_resave_items(*this, e_);
  Bind(wxEVT_SIZE, &SimFrame::OnSize, this);
  // The first layout of the buttons follows the first scale_box, once the loop runs.
  CallAfter([this] { relayout(); });
}

SimFrame::~SimFrame() {
  if (e_.host == m_host.get()) e_.host = nullptr;
}

void SimFrame::build_menu_bar() {
  SetMenuBar(build_main_menu(x_level_));
  menu_names(GetMenuBar(), dfs_u16(e_, DFS_DISPLAY) & DISP_COMPACT, x_level_);
}

void SimFrame::start_engine() {
  scale_box(true);
  load_puzzle_list();
  engine_started_ = true;
  rabcode(e_, 1);
  m_panel->SetFocus();
}

void SimFrame::OnActivate(wxActivateEvent& ev) {
  ev.Skip();
  // Back from a dialog or another window: keys go to the board again.
  if (ev.GetActive()) CallAfter([this] { focus_board(); });
}

void SimFrame::focus_board() {
  wxWindow* f = FindFocus();
  if (f == m_list || (f && f->GetParent() == m_list)) return;
  if (f == m_panel) return;
  // Another top-level window (a dialog, the solver window) keeps its own focus.
  if (f && wxGetTopLevelParent(f) != this) return;
  m_panel->SetFocus();
}

void SimFrame::scale_box(bool resize_frame) {
  // The window's own copy; the engine lays out each frame from the same word.
  const kelvo::Layout L = window_layout(dfs_u16(e_, DFS_DISPLAY), small_window_);
  m_layout = L;
  const int widths3[3] = {90, 120, -1};
  const int widths2[2] = {90, -1};
  if (L.compact || L.chx <= 10) {
    GetStatusBar()->SetFieldsCount(2, widths2);
  } else {
    GetStatusBar()->SetFieldsCount(3, widths3);
  }
  m_panel->apply_layout(L);
  m_list->SetSize(L.list_x + 50, 5, L.list_w, 23);
  m_tools->apply_layout(L.list_x + 50 + L.list_w, L.compact);
  // A maximised frame keeps the screen; a frame the user sized keeps its size.
  // The frame is never narrower than the tool row.
  laying_out_ = true;
  if (resize_frame && !IsMaximized())
    SetSize(std::max(L.FRAMX, m_tools->right_end() + kToolMargin), L.FRAMY);
  laying_out_ = false;
  fit_panel();
}

void SimFrame::fit_panel() {
  const kelvo::Layout& L = m_layout;
  const wxSize client = GetClientSize();
  m_panel->SetSize(0, 28, std::max(L.FRAMX - 1, client.x), std::max(L.FRAMY - 100, client.y - 28));
}

void SimFrame::OnSize(wxSizeEvent& ev) {
  ev.Skip();
  if (laying_out_ || !engine_started_) return;
  check_window_size();
}

void SimFrame::check_window_size() {
  // The compact layout for a window too small for the full one, the full one
  // again once it fits (a maximised window fills the screen). A busy engine
  // keeps its tables: the check waits for an idle moment.
  std::unique_lock<std::mutex> hold(e_.lock, std::try_to_lock);
  size_pending_ = !hold.owns_lock();
  if (size_pending_) return;
  int full_w, full_h;
  full_frame_size(dfs_u16(e_, DFS_DISPLAY), full_w, full_h);
  const wxSize size = GetSize();
  const bool small = size.x < full_w - kSizeSlack || size.y < full_h - kSizeSlack;
  if (small == small_window_) {
    fit_panel();
    return;
  }
  small_window_ = small;
  e_.loop.small_window = small;  // the engine's frames follow
  const bool was = m_layout.compact;
  scale_box(false);
  const bool compact = m_layout.compact;
  e_.loop.g_redraw = 1;
  hold.unlock();
  if (compact != was) show_layout(compact);
}

void SimFrame::load_puzzle_list() {
  std::lock_guard<std::mutex> hold(e_.lock);
  const int n = load_casenames(e_);
  m_list->Clear();
  for (int k = 0; k < n && k < static_cast<int>(e_.files.gamenames.size()); ++k) {
    const char* url = e_.files.urlflag[k] ? " &&" : "";
    wxString line;
    if (e_.files.case_number < 0)
      line.Printf("%-3d*%s%s", k + 1, e_.files.gamenames[k].c_str(), url);
    else if (k == e_.files.case_number)
      line.Printf("%-3d--> %s%s", k + 1, e_.files.gamenames[k].c_str(), url);
    else
      line.Printf("%-3d %s%s", k + 1, e_.files.gamenames[k].c_str(), url);
    m_list->Append(line);
  }
  m_list->Append(wxString::Format("<new case %d>", n + 1));
  const int sel = e_.files.csel_number;
  m_list->SetSelection(sel >= 0 && sel <= n ? sel : 0);
}

void SimFrame::OnCasefile(wxCommandEvent& ev) {
  const int sel = ev.GetSelection();
  int shown, cases;
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    shown = e_.files.csel_number;
    cases = e_.files.g_ncase;
  }
  const bool load = sel < cases;  // "<new case>" only marks where a save goes
  if (e_.loop.exitflag == 0) {
    e_.loop.exitflag = 1;  // a search runs: stop it instead
    m_list->SetSelection(shown);
    return;
  }
  if (load && !may_replace_work()) {
    m_list->SetSelection(shown);
    return;
  }
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    e_.files.csel_number = sel;
    if (load) e_.files.case_number = sel;
  }
  if (load) e_.loop.g_reload = 1;
  m_panel->SetFocus();  // the arrows and digits work on the new case at once
}

void SimFrame::set_front_panel(int state) {
  if (state != 1) return;
  std::string file;
  int number;
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    file = e_.files.pathname + "/" + e_.files.filename;
    number = e_.files.case_number;
  }
  // The list and title follow the loaded case; passes that keep it change nothing here.
  if (file == shown_file_ && number == shown_case_) return;
  shown_file_ = file;
  shown_case_ = number;
  load_puzzle_list();
  reload_navigation(e_);
  std::lock_guard<std::mutex> hold(e_.lock);
  SetTitle(version_title(e_.files.filename.c_str(), e_.files.case_number));
}

void SimFrame::store_key(int key, int stat) {
  e_.loop.w_keystat = stat;
  e_.loop.w_keycode = key;
}

bool SimFrame::confirm_abandon(const char* title) {
  bool ask;
  {
    // Leaving stops a running search first, so the lock comes at once.
    if (engine_started_) e_.loop.exitflag = 1;
    std::lock_guard<std::mutex> hold(e_.lock);
    // Unsaved: the puzzle was never saved at all, or it changed since it was
    // loaded or saved (a history that only went back to it changed nothing).
    ask = e_.files.case_number == -1 || ud_unsaved(e_);
  }
  if (!ask) return true;
  return wxMessageBox("\nAbandon Changes?             \n", title, wxOK | wxCANCEL, this) == wxOK;
}

bool SimFrame::may_replace_work() { return confirm_abandon("Load Another Puzzle..."); }

bool SimFrame::may_replace_loaded_case() {
  bool ask;
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    ask = e_.files.case_number >= 0 && ud_unsaved(e_);
  }
  if (!ask) return true;
  return wxMessageBox("\nAbandon Changes?             \n", "New Puzzle...", wxOK | wxCANCEL,
                      this) == wxOK;
}

void SimFrame::OnExit(wxCommandEvent&) {
  if (!confirm_abandon("Exit Kelvo...")) return;
  close_confirmed();
}

void SimFrame::close_confirmed() {
  close_ok_ = true;
  Close(true);
}

void SimFrame::OnClose(wxCloseEvent& ev) {
  if (!close_ok_ && !confirm_abandon("Exit Kelvo...")) {
    gui_tracef("Not OK to close warning\n");
    if (ev.CanVeto()) {
      ev.Veto();
      return;
    }
  }
  if (!IsIconized()) {
    const wxPoint p = GetPosition();
    std::lock_guard<std::mutex> hold(e_.lock);
    dfs_set_i32(e_, DFS_FRAME_X, p.x);
    dfs_set_i32(e_, DFS_FRAME_Y, p.y);
  }
  m_host->shut_down();
  if (engine_started_) rabcode(e_, 2);
  e_.host = nullptr;
  Destroy();
}

void SimFrame::OnIdle(wxIdleEvent& ev) {
  if (size_pending_) check_window_size();
  const bool wait = e_.loop.waitflag != 0;
  if (wait && !wait_cursor_) {
    wxBeginBusyCursor();
    wait_cursor_ = true;
  } else if (!wait && wait_cursor_) {
    wxEndBusyCursor();
    wait_cursor_ = false;
  }
  ev.RequestMore(false);
}

}  // namespace kelvo
