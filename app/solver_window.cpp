// The solver window's construction: the controls at their places, the menu
// bar, the method pane; and the command that opens the window.
#include "app/solver_window.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "app/bmpbut.h"
#include "app/method_tree_ctrl.h"
#include "app/sim_frame.h"
#include "app/solver_window_ids.h"
#include "control/engine.h"
#include "model/defaults_record.h"
#include "model/undo.h"
#include "solver/method_tree.h"
#include "solver/solver_settings.h"

namespace kelvo {

// Holds the one open solver window: the constructor sets it and the destructor clears it only
// while it still points at that window, so solver_window_command can raise the open window instead
// of making a second one.
D_POP* D_POP::navigate = nullptr;

namespace {

// kWide is the frame width with the methods pane shown and kNarrow without it; show_pane switches
// between the two and keeps kHeight when the frame has no height yet.
constexpr int kWide = 740, kNarrow = 505, kHeight = 850;

// A face for difficulty k (0 easiest .. 5 hardest): green to red.
wxBitmap smile_face(int k) {
  // Drawn face used when a smileN.ico file cannot be loaded: a 24x24 image whose pixels outside a
  // disc of radius 11 (d2 <= 121) get alpha 0.
  wxImage im(24, 24);
  im.InitAlpha();
  // The body colour runs from green to red with k; for example, k 0 gives (60, 200, 40) and k 5
  // gives (255, 40, 40).
  const int r = 60 + 39 * k, g = 200 - 32 * k;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const int dx = x - 12, dy = y - 12, d2 = dx * dx + dy * dy;
      const bool in = d2 <= 121;
      // Each eye is a 2x2 block, on rows dy -4 and -3 and on columns dx -5..-4 and 4..5.
      const bool eye = (dy == -4 || dy == -3) && (dx == -4 || dx == -5 || dx == 4 || dx == 5);
      // The mouth bends from a smile (k 0) to a frown (k 5).
      const int bend = 2 - k;
      // The mouth row is dy = 4 + bend*(25 - dx*dx)/25, with integer division. For k 0 (bend 2)
      // the middle drops to dy 6 while the ends stay at 4, which is a smile since y grows
      // downward. For k 5 (bend -3) the middle rises to dy 1, which is a frown.
      const bool mouth = dx >= -5 && dx <= 5 && dy == 4 + (bend * (25 - dx * dx)) / 25;
      const bool dark = eye || mouth;
      // Eyes and mouth are dark grey (30, 30, 30); every other pixel takes the body colour with
      // blue fixed at 40.
      im.SetRGB(x, y, dark ? 30 : r, dark ? 30 : g, dark ? 30 : 40);
      im.SetAlpha(x, y, in ? 255 : 0);
    }
  return wxBitmap(im);
}

// The parent window owns the new label. Callers keep the pointer only for texts they change later.
wxStaticText* label(wxWindow* p, const char* text, int x, int y) {
  return new wxStaticText(p, wxID_ANY, text, wxPoint(x, y));
}

// wxTE_PROCESS_ENTER makes Enter send wxEVT_TEXT_ENTER, which build_settings binds to save the
// values and then reload them.
wxTextCtrl* field(wxWindow* p, int id, int x, int y, int w, const char* tip) {
  auto* t = new wxTextCtrl(p, id, "", wxPoint(x, y), wxSize(w, 21), wxTE_PROCESS_ENTER);
  t->SetToolTip(tip);
  return t;
}

}  // namespace

// Every picture comes from the bitmaps folder under the home directory given to the constructor.
wxBitmap D_POP::pic(const std::string& name, int w, int h) const {
  return load_picture(home_ + "/bitmaps", name, w, h);
}

D_POP::D_POP(wxWindow* parent, Engine& e, const std::string& home, int x_level)
    : wxFrame(parent, wxID_ANY, "Darezoda Zovav Izided", wxDefaultPosition,
              wxSize(kWide, kHeight),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxWANTS_CHARS),
      e_(e),
      home_(home),
      x_level_(x_level),
      timer_(this) {
  // Set before anything else, so the window is the registered one while it is being built.
  navigate = this;
  const wxString icon = wxString::FromUTF8(home_ + "/bitmaps/ruz.ico");
  if (wxFileExists(icon)) SetIcon(wxIcon(icon, wxBITMAP_TYPE_ICO));
  // Six difficulty faces, taken from smile1.ico through smile6.ico when they load and drawn by
  // smile_face(0..5) otherwise.
  for (int k = 0; k < 6; ++k) {
    const wxString f = wxString::FromUTF8(home_ + "/bitmaps/smile" + std::to_string(k + 1) + ".ico");
    wxImage im;
    if (wxFileExists(f) && im.LoadFile(f, wxBITMAP_TYPE_ANY) && im.IsOk())
      smiles_[k] = wxBitmap(im);
    else
      smiles_[k] = smile_face(k);
  }
  // The single panel that holds every control. The build_* methods find it as the frame's first
  // child, so it must be created before they are called.
  auto* panel = new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(kWide, kHeight),
                            wxTAB_TRAVERSAL | wxWANTS_CHARS);
  panel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  // The fixed layout is drawn for a small dialog font.
  panel->SetFont(wxFont(wxFontInfo(7)));
  // The menu must exist before the engine block below, which checks ID_POP_TEST through
  // GetMenuBar. The trees and toggle_ from build_pane are used by mirror() and show_pane.
  build_menu();
  build_settings();
  build_run_row();
  build_pane();

  {
    // The step stack, undo steps and settings record belong to the engine, so they are changed
    // only while its lock is held.
    std::lock_guard<std::mutex> hold(e_.lock);
    // A fresh step stack holding the current grid, and an undo step to go
    // back to when the solver never runs.
    ud_push(e_);
    e_.undo.mud_enabled = true;
    mud_clear(e_, 0);
    std::memset(e_.undo.sstep_cur, 0, sizeof e_.undo.sstep_cur);  // no record of an old solve
    mud_push(e_, 1);
    // Keeps the 729-byte grid that the step stack starts from, so a different grid can later be
    // recognised as a new puzzle.
    std::memcpy(shown_grid_, e_.undo.MUDB[0], sizeof shown_grid_);
    SolverSettings s;
    bool test = false;
    int x = 0, y = 0;
    // When nothing was ever stored, the fetch returns false: e_.solv.set, the test check and the
    // default window position stay as they are.
    if (solver_settings_fetch(e_, s, test, x, y)) {
      e_.solv.set = s;
      GetMenuBar()->Check(ID_POP_TEST, test);
      // The saved place, kept 40 pixels on the screen.
      const wxRect screen = wxDisplay(0u).GetGeometry();
      // x may go left off the screen until only 40 pixels remain visible, but y is never above the
      // screen's top. On a 1920x1080 screen at the origin, x ends up in -700..1879 and y in
      // 0..1039.
      x = std::clamp(x, screen.x - kWide + 40, screen.GetRight() - 40);
      y = std::clamp(y, screen.y, screen.GetBottom() - 40);
      // want_ keeps the wanted place and moved_to_ what Move was given; place() later corrects the
      // difference a window manager's frame adds.
      want_ = moved_to_ = wxPoint(x, y);
      Move(x, y);
    }
    pop2_start_tree(e_);
    for (PTree* t : trees_) t->mirror();
    // The simple display (x_level_ 0) always uses arrangement 2. Otherwise the stored tree_sel is
    // used when it is 0 or 1, and 0 in any other case.
    const int sel = x_level_ == 0 ? 2 : (e_.solv.tree_sel >= 0 && e_.solv.tree_sel < 2 ? e_.solv.tree_sel : 0);
    tree_select(e_, sel);
  }
  // Fills the controls from e_.solv.set, which the fetch above may have replaced.
  load_values();
  select_tree(x_level_ == 0 ? 2 : e_.solv.tree_sel);
  // The pane is never opened in the simple display. Otherwise its state comes from a bit of the
  // saved t_opts.
  show_pane(x_level_ != 0 && (e_.solv.set.t_opts & 0x2000));

  Bind(wxEVT_CLOSE_WINDOW, &D_POP::on_close, this);
  Bind(wxEVT_TIMER, &D_POP::on_timer, this);
  Bind(wxEVT_CHAR_HOOK, &D_POP::on_key, this);
  Bind(wxEVT_IDLE, &D_POP::on_idle, this);
  // Every 100 ms on_timer polls the engine, so the GUI never blocks on a running search.
  timer_.Start(100);
  {
    // pop_search_update needs the engine lock held by its caller, so it gets its own locked scope
    // here.
    std::lock_guard<std::mutex> hold(e_.lock);
    pop_search_update();
  }
  // Puts the buttons and texts into their idle state before the window is first shown.
  set_running(false);
}

D_POP::~D_POP() {
  // Stopped first, so no timer event reaches a window that is being destroyed.
  timer_.Stop();
  if (navigate == this) navigate = nullptr;
}

void D_POP::build_menu() {
  auto* settings = new wxMenu;
  settings->AppendCheckItem(ID_POP_NOTATION, "Show Logic Notation With Eliminations",
                            "Show logic notation underneath the selected elimination in the solution window.");
  settings->AppendCheckItem(ID_POP_SKIP_BOXLINE, "Skip Identical Box/Line Constraints",
                            "Skip Box constraints that are identical to row or column constraints.");
  settings->AppendCheckItem(ID_POP_TEST, "Run with internal test on", "Run with internal test flag set on.");
  settings->AppendCheckItem(ID_POP_PANE, "Logic Selector (right pane)",
                            "Show right panel logic selector, favors logic.");
  settings->AppendCheckItem(ID_POP_MULTI, "Favor Multi-Elimination Logic",
                            "Choose multi-elimination paths over single elimination ones.");
  settings->AppendCheckItem(ID_POP_SMALLER, "Favor Smaller Logic",
                            "Smaller logic will override user set ordering.");
  // The two radio items follow each other and form one group, so exactly one of them is checked.
  settings->AppendRadioItem(ID_POP_DONT_FIND, "Unchecked Items: Don't Find",
                            "Uncheck items are skipped, Can cause degenerate logic in grids.");
  settings->AppendRadioItem(ID_POP_LAST_RESORT, "Unchecked Items: Find as Last Resort",
                            "Unchecked Items are rated very low and reported last.");
  auto* print = new wxMenu;
  print->Append(ID_POP_PRINT, "Print Solution to <xdump.txt>",
                "Print the current contents of the solver to file <xdump.txt>");
  auto* bar = new wxMenuBar;
  bar->Append(settings, " Settings");
  // The Print menu exists only outside the simple display. When it is not attached to the bar, the
  // bar does not own it, so it is deleted here.
  if (x_level_ != 0) bar->Append(print, " Print");
  else delete print;
  SetMenuBar(bar);
  // A single handler serves every menu id and tells them apart by the event id.
  Bind(wxEVT_MENU, &D_POP::on_menu, this);
}

void D_POP::build_settings() {
  wxWindow* p = GetChildren().GetFirst()->GetData();
  label(p, "Score:", 20, 6);
  score_ = new wxTextCtrl(p, wxID_ANY, "", wxPoint(20, 24), wxSize(150, 20), wxTE_READONLY);
  smile_ = new wxStaticBitmap(p, wxID_ANY, smiles_[0], wxPoint(146, 50));
  label(p, "Mode", 16, 66);
  auto_ = new wxCheckBox(p, ID_POP_AUTO, "Auto", wxPoint(16, 84));
  auto_->SetToolTip("Use auto settings, required for the SOLVE button.");
  auto_->SetHelpText(
      "Select between auto and manual modes. The manual mode allows a number of prameters to be "
      "set by the user such as maximum path length, type of truths used, etc.");

  // Radio buttons get ids ID_POP_MODE+i. Only the first carries wxRB_GROUP, which starts the group
  // the other three join.
  static const char* const kModes[4] = {"V.U.R. Evidaz Ozidur", "Permutation Solver",
                                        "Use stepped Perms", "Use ranked Perms"};
  static const char* const kModeTips[4] = {
      "A best-shot implementation of the permutation solver. Fast, simple, powerful. Uncheck Auto "
      "mode for more settings.",
      "Solve or find logic with full permutation solver. Uncheck Auto mode for more settings.",
      "Solve or find logic using stepped permutations, trial. Uncheck Auto mode for more settings.",
      "Solve or find logic using ranked permutations, trial. Uncheck Auto mode for more settings."};
  for (int i = 0; i < 4; ++i) {
    mode_[i] = new wxRadioButton(p, ID_POP_MODE + i, kModes[i], wxPoint(185, 8 + 20 * i),
                                 wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    mode_[i]->SetToolTip(kModeTips[i]);
    mode_[i]->Bind(wxEVT_RADIOBUTTON, &D_POP::on_mode, this);
  }
  // Entries 3 and 4 share y 59, so those two boxes and their labels sit on the same spot. The
  // labels start out empty.
  static const int kBoxY[6] = {8, 25, 42, 59, 59, 76};
  for (int i = 0; i < 6; ++i) {
    modebox_[i] = new wxCheckBox(p, ID_POP_MODEBOX + i, "", wxPoint(343, kBoxY[i]));
    modelabel_[i] = label(p, "", 363, kBoxY[i]);
  }
  rank0_ = new wxCheckBox(p, ID_POP_RANK0, "Report only rank 0 logic", wxPoint(343, 140));
  rank0_->SetToolTip(
      "Report only rank 0 logic, such as standard fish, continous loops, naked hidden multiples, "
      "doubly linked ALS chains, and complex rank logic.");

  label(p, "Allow", 16, 106);
  minimum_ = field(p, ID_POP_FIELD + 0, 52, 102, 32, "Require at least this many truths in logic paths.");
  label(p, " to ", 86, 106);
  maximum_ = field(p, ID_POP_FIELD + 1, 110, 102, 32, "Allow no more than this many truths in logic paths.");
  label(p, "Truths", 146, 106);
  label(p, "Big =", 16, 128);
  big_ = field(p, ID_POP_FIELD + 2, 52, 124, 32,
               "Don't refine larger paths now, refine when first selected. Saves time.");
  label(p, "Path/n", 96, 128);
  pathn_ = field(p, ID_POP_FIELD + 3, 140, 124, 32, "Limit search to this many paths/level (size).");
  label(p, "Pmin", 16, 150);
  pmin_ = field(p, ID_POP_FIELD + 4, 52, 146, 32,
                "Adaptive mode, don't go below Pmin permutations. More=more.");
  label(p, " Max", 96, 150);
  pmax_ = field(p, ID_POP_FIELD + 5, 130, 146, 48, "Maximum number of permutations. More=more.");
  label(p, "Links", 16, 172);
  label(p, " Max", 50, 172);
  linkmax_ = field(p, ID_POP_FIELD + 6, 82, 168, 28, "The number of new candidates at each step.");
  label(p, "Forward", 114, 172);
  forward_ = field(p, ID_POP_FIELD + 7, 166, 168, 28, "Number of new candidates to search for next link.");
  // Each field is saved when it loses focus. Enter saves and then reloads, so the field shows the
  // value the record kept.
  for (wxTextCtrl* t : {minimum_, maximum_, big_, pathn_, pmin_, pmax_, linkmax_, forward_}) {
    t->Bind(wxEVT_KILL_FOCUS, &D_POP::on_field_done, this);
    t->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { save_values(); load_values(); });
  }

  static const char* const kTruthTypes[4] = {"All Truth Types", "Single Digit", "Cell Truths Only",
                                             "Use Truth Types"};
  static const char* const kTruthTips[4] = {
      "Allow any kind of truths in the logic paths.", "Find only single digit solutions.",
      "Allow only truths in cells. This will produce mostly ALS type solutions.",
      "Allow user to select truths by type."};
  for (int i = 0; i < 4; ++i) {
    truthtype_[i] = new wxRadioButton(p, ID_POP_TRUTHTYPE + i, kTruthTypes[i],
                                      wxPoint(200, 93 + 15 * i), wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    truthtype_[i]->SetToolTip(kTruthTips[i]);
    truthtype_[i]->Bind(wxEVT_RADIOBUTTON, &D_POP::on_truth_type, this);
  }
  static const char* const kTruthBoxes[4] = {"Rows", "Columns", "Cells", "Boxes"};
  static const int kTruthX[4] = {200, 255, 335, 395};
  for (int i = 0; i < 4; ++i)
    truthbox_[i] = new wxCheckBox(p, ID_POP_TRUTHBOX + i, kTruthBoxes[i], wxPoint(kTruthX[i], 160));
  // Boxes 1..4 sit on row y 190 and 5..8 on row y 207, at x = 16 + 120*((k-1) % 4); for example, k
  // 6 goes to x 136 on the lower row.
  for (int k = 1; k <= 8; ++k) {
    const std::string text = std::to_string(k) + (k == 1 ? " Cand. Truth" : " Cand. Truths");
    candbox_[k - 1] = new wxCheckBox(p, ID_POP_CANDBOX + k - 1, text,
                                     wxPoint(16 + 120 * ((k - 1) % 4), k <= 4 ? 190 : 207));
    const std::string tip =
        k == 1   ? "This checkbox allows truths to have 1 candidate, required to manually find singles."
        : k == 2 ? "This checkbox allows truths to have 2 candidates, includes bi-value and bi-local truths."
                 : "This checkbox allows truths to have " + std::to_string(k) + " candidates.";
    candbox_[k - 1]->SetToolTip(wxString::FromUTF8(tip));
  }
  // A single frame-level handler takes the check events that rise from every checkbox on the panel
  // and tells them apart by id.
  Bind(wxEVT_CHECKBOX, &D_POP::on_check, this);
}

void D_POP::build_run_row() {
  wxWindow* p = GetChildren().GetFirst()->GetData();
  find_ = new wxButton(p, ID_POP_FIND, "Find in Grid", wxPoint(130, 225), wxSize(80, 26));
  find_->SetToolTip("Find logic for the current grid.");
  find_->SetHelpText("Find logic for the current grid, listing the paths found for the step.");
  apply_ = new wxButton(p, ID_POP_APPLY, "Apply Path", wxPoint(230, 225), wxSize(70, 26));
  apply_->SetToolTip("Apply eliminations and assignments from the current logic path.");
  apply_->SetHelpText("Apply eliminations and assignments from the current logic path, recording it as a step.");
  solve_ = new wxButton(p, ID_POP_SOLVE, "Solve Puzzle ...", wxPoint(320, 225), wxSize(120, 26));
  solve_->SetToolTip("Solve the puzzle from the currently selected grid.");
  solve_->SetHelpText("Solve the puzzle step by step from the currently selected grid.");
  find_->Bind(wxEVT_BUTTON, &D_POP::on_find, this);
  apply_->Bind(wxEVT_BUTTON, &D_POP::on_apply, this);
  solve_->Bind(wxEVT_BUTTON, &D_POP::on_solve, this);

  // A read-only rich text without wrapping; a left-button release on it goes to on_list_click.
  list_ = new wxTextCtrl(p, ID_POP_LIST, "", wxPoint(10, 256), wxSize(470, 486),
                         wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP | wxHSCROLL);
  // A fixed-width face keeps the columns of the solution list aligned.
  list_->SetFont(wxFont(wxFontInfo(9).FaceName("DejaVu Sans Mono")));
  list_->Bind(wxEVT_LEFT_UP, &D_POP::on_list_click, this);

  label(p, "Solution Step", 10, 755);
  // Each BmpBut gets three pictures, loaded at 24x22 by pic().
  auto* sprev = new BmpBut(p, ID_POP_STEP_PREV, wxPoint(92, 751), pic("arr2$r", 24, 22),
                           pic("arr2r$s", 24, 22), pic("arr2r$d", 24, 22), nullptr);
  auto* snext = new BmpBut(p, ID_POP_STEP_NEXT, wxPoint(118, 751), pic("arr2$l", 24, 22),
                           pic("arr2l$s", 24, 22), pic("arr2l$d", 24, 22), nullptr);
  sprev->SetToolTip("Select the previous solution step in the list");
  snext->SetToolTip("Select the next solution step in the list");
  stepcount_ = label(p, "1 of 1", 148, 755);
  label(p, "Path No.", 228, 755);
  auto* pprev = new BmpBut(p, ID_POP_PATH_PREV, wxPoint(284, 751), pic("lbutl$", 24, 22),
                           pic("lbutl$s", 24, 22), pic("lbutl$d", 24, 22), nullptr);
  auto* pnext = new BmpBut(p, ID_POP_PATH_NEXT, wxPoint(310, 751), pic("lbutr$", 24, 22),
                           pic("lbutr$s", 24, 22), pic("lbutr$d", 24, 22), nullptr);
  pprev->SetToolTip("Select the previous solution path for this grid");
  pnext->SetToolTip("Select the next solution path for this grid");
  pathcount_ = label(p, "0 of 0", 340, 755);
  // All four step and path buttons share on_step, which tells them apart by id.
  for (wxWindow* b : {static_cast<wxWindow*>(sprev), static_cast<wxWindow*>(snext),
                      static_cast<wxWindow*>(pprev), static_cast<wxWindow*>(pnext)})
    b->Bind(wxEVT_BUTTON, &D_POP::on_step, this);
  auto* exit = new wxButton(p, ID_POP_EXIT, "EXIT", wxPoint(435, 770), wxSize(50, 26));
  exit->Bind(wxEVT_BUTTON, &D_POP::on_exit, this);
  // time_, found_ and linking_ are kept so that the run code can rewrite them.
  time_ = label(p, "Time: 0.00ms", 10, 790);
  found_ = label(p, "Found: 0 paths", 130, 790);
  linking_ = label(p, "Linking Step --", 260, 790);
}

void D_POP::build_pane() {
  wxWindow* p = GetChildren().GetFirst()->GetData();
  static const char* const kNames[3] = {"User 1", "User 2", "Default"};
  for (int i = 0; i < 3; ++i) {
    // The three arrangement buttons sit at x 495, 555 and 615, all with ids from ID_POP_TREE_SEL.
    selectors_[i] = new wxButton(p, ID_POP_TREE_SEL + i, kNames[i], wxPoint(495 + 60 * i, 11),
                                 wxSize(56, 24));
    selectors_[i]->SetToolTip(wxString::Format("Select %s", arrangement_name(i)));
    selectors_[i]->Bind(wxEVT_BUTTON, &D_POP::on_tree_button, this);
  }
  expand_ = new wxButton(p, ID_POP_EXPAND, "+", wxPoint(675, 11), wxSize(24, 24), wxBU_EXACTFIT);
  expand_->SetToolTip("Expand the Logic Tree");
  collapse_ = new wxButton(p, ID_POP_COLLAPSE, "-", wxPoint(700, 11), wxSize(24, 24), wxBU_EXACTFIT);
  collapse_->SetToolTip("Collapse the Logic Tree");
  // At x 473, inside the narrow width of 505, so the toggle stays reachable while the pane is
  // hidden.
  toggle_ = new wxButton(p, ID_POP_TOGGLE, ">", wxPoint(473, 96), wxSize(20, 40), wxBU_EXACTFIT);
  toggle_->SetToolTip("Logic Selector (right pane)");
  // Every pane button, including Save and Restore below, goes to on_tree_button.
  for (wxButton* b : {expand_, collapse_, toggle_}) b->Bind(wxEVT_BUTTON, &D_POP::on_tree_button, this);
  for (int i = 0; i < 3; ++i) {
    // The three trees share the same place and start hidden; show_pane shows at most one of them.
    trees_[i] = new PTree(p, e_, i, wxPoint(495, 40), wxSize(230, 735), home_ + "/bitmaps");
    trees_[i]->SetFont(wxFont(wxFontInfo(8)));
    trees_[i]->Hide();
  }
  save_ = new wxButton(p, ID_POP_SAVE, "Save", wxPoint(495, 780), wxSize(80, 26));
  save_->SetToolTip("Copy Selected User Settings to Un-Selected User Settings.");
  restore_ = new wxButton(p, ID_POP_RESTORE, "Restore", wxPoint(585, 780), wxSize(80, 26));
  restore_->SetToolTip("Copy Default Settings to Selected User Settings.");
  save_->Bind(wxEVT_BUTTON, &D_POP::on_tree_button, this);
  restore_->Bind(wxEVT_BUTTON, &D_POP::on_tree_button, this);
}

void D_POP::show_pane(bool on) {
  int w = on ? kWide : kNarrow;
  // Only the width changes; the current height is kept unless it is not yet positive.
  SetSize(w, GetSize().y > 0 ? GetSize().y : kHeight);
  toggle_->SetLabel(on ? ">" : "<");
  for (wxButton* b : {selectors_[0], selectors_[1], selectors_[2], expand_, collapse_, save_, restore_})
    b->Show(on);
  // Only the tree of the selected arrangement is shown, and only while the pane is on.
  for (int i = 0; i < 3; ++i) trees_[i]->Show(on && i == e_.solv.tree_sel);
  // In the simple display the toggle is hidden whatever on is.
  toggle_->Show(x_level_ != 0);
  if (wxMenuBar* bar = GetMenuBar()) bar->Check(ID_POP_PANE, on);
}

// Returns false for any id other than ID_OPEN_SOLVER, so the caller can pass the id to other
// handlers.
bool solver_window_command(SimFrame& frame, Engine& e, int id) {
  if (id != ID_OPEN_SOLVER) return false;
  if (D_POP::navigate) {
    D_POP::navigate->Raise();
    return true;
  }
  // x_level 0 is the simple display; any other display uses 3, which enables the Print menu, the
  // pane toggle and the saved arrangement choice.
  const int x_level = (dfs_u16(e, DFS_DISPLAY) & DISP_SIMPLE) ? 0 : 3;
  // An exitflag of 0 is set to 1 before the window is built; any other value is left unchanged.
  if (e.loop.exitflag.load() == 0) e.loop.exitflag = 1;  // the window starts idle
  auto* w = new D_POP(&frame, e, e.files.suddirname, x_level);
  w->Show();
  return true;
}

}  // namespace kelvo
