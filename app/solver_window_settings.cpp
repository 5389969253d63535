// The solver window's settings: the controls over the settings record
// (e.solv.set), each mode's own check boxes, the menus, the method pane, and
// the record's place in the defaults record.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "app/method_tree_ctrl.h"
#include "app/solver_window.h"
#include "app/solver_window_ids.h"
#include "control/engine.h"
#include "io/defaults.h"
#include "model/defaults_record.h"
#include "model/options.h"
#include "solver/catalogue.h"
#include "solver/method_tree.h"
#include "solver/solver_settings.h"

namespace kelvo {

namespace {

// The record in the defaults record, among the dialogs' option bytes.
constexpr int DFS_POP = 736;
// The record takes 26 bytes: options at 0 and 1, truth type and mode at 2, single-byte limits at 3
// to 9, the permutation limit at 10 and 11, four per-mode check-box words at 12 to 19, candidate
// marks at 20, flags at 21, and the window position at 22 to 25.
constexpr int DFS_POP_SIZE = 26;
// Byte 21 carries these flags. A fetch that finds POP_PRESENT clear treats the record as never
// stored.
constexpr uint8_t POP_PRESENT = 0x80, POP_TEST = 0x01;

// Mode of each radio button, in window order.
constexpr int kModeOf[4] = {NRC_NATIVE, NRC_PERM, NRC_STEP, NRC_RANK};

// A null label hides that check box and its label in the mode, as set_nrcmode does.
struct ModeBox {
  const char* label;
  const char* tip;
};
// Labels and tips of option bits 2..7 per mode: native, ranked and stepped, permutation.
const ModeBox kModeBoxes[3][6] = {
    {{"Tougher Puzzles", "Use this for really tough puzzles SER > 9.0"},
     {"Find More Logic", "Search for more paths, up to 100, for each step."},
     {"Find Bigger Logic", "Search for longer paths even when a shorter path solves the grid."},
     {nullptr, nullptr},
     {nullptr, nullptr},
     {nullptr, nullptr}},
    {{"Group box/line links", "Allow grouping logically equivalent box/line (row/col) links. (default off)"},
     {"Allow internal loops", "Allow internal looping, visiting prior candidates. (default off)"},
     {"Allow overlap truths", "Allow overlapping truth sets (strong links). (default off)"},
     {"Use more truths", "Use more truths in each step."},
     {nullptr, nullptr},
     {nullptr, nullptr}},
    {{"Allow complex links", "Allow more complex linking. More possible solutions but slower."},
     {"Use complex search", "Allow complex search, uses more permuations but very slow."},
     {"Use internal Loops", "Allow internal loops, more possible solutions but slower."},
     {nullptr, nullptr},
     {"Set max link width", "Set and select max number of candidates in connections."},
     {"Set next link widths", "Set and select max number forward paths to search."}}};

// Picks the kModeBoxes row for a mode. Any mode other than native or permutation, including step
// and rank, shares row 1.
int table_of(int mode) { return mode == NRC_NATIVE ? 0 : mode == NRC_PERM ? 2 : 1; }

// Text that is not a number parses as 0, and "12ab" parses as 12. Callers clamp the result through
// solver_settings_clamp.
int number(wxTextCtrl* t) { return std::atoi(t->GetValue().utf8_string().c_str()); }

// ChangeValue sets the text without emitting a text-change event.
void put(wxTextCtrl* t, int v) { t->ChangeValue(wxString::Format("%d", v)); }

// Asks a running operation to end by setting exitflag only when it is 0, then blocks until the
// engine releases its lock.
std::unique_lock<std::mutex> hold_engine(Engine& e) {
  if (e.loop.exitflag.load() == 0) e.loop.exitflag = 1;
  return std::unique_lock<std::mutex>(e.lock);
}

}  // namespace

// The record in the defaults record (the defaults file keeps it between runs).
void solver_settings_store(Engine& e, const SolverSettings& s, bool test, int x, int y) {
  // Writes each 16-bit value low byte first. For example, t_opts 0x1234 stores 0x34 at d[0] and
  // 0x12 at d[1].
  uint8_t* d = e.defs.dfss + DFS_POP;
  auto u16 = [&](int at, int v) {
    d[at] = static_cast<uint8_t>(v & 0xff);
    d[at + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
  };
  u16(0, s.t_opts);
  // Truth type goes in the low nibble and the mode in the high nibble. Truth type 2 with mode 3
  // stores 0x32.
  d[2] = static_cast<uint8_t>((s.truth_type & 15) | (s.nrctz_flag << 4));
  // Each of these fields takes one byte, so only the low 8 bits of the value are stored.
  d[3] = static_cast<uint8_t>(s.upper_lim);
  d[4] = static_cast<uint8_t>(s.lower_lim);
  d[5] = static_cast<uint8_t>(s.maxfind_manual);
  d[6] = static_cast<uint8_t>(s.big);
  d[7] = static_cast<uint8_t>(s.max_can);
  d[8] = static_cast<uint8_t>(s.rll_can);
  d[9] = static_cast<uint8_t>(s.p_minim);
  u16(10, s.p_limit);
  // Mode m's check-box bits sit at offset 12 + 2m, so the four modes use 12, 14, 16 and 18.
  for (int m = 0; m < 4; ++m) u16(12 + 2 * m, s.s_domat[m]);
  d[20] = s.g_mark_prob;
  d[21] = static_cast<uint8_t>(POP_PRESENT | (test ? POP_TEST : 0));
  // Coordinates are stored as raw 16 bits and read back as int16_t, so a negative position
  // survives. For example, -5 is stored as 0xFB 0xFF and reads back as 0xFFFB, which is -5.
  u16(22, x);
  u16(24, y);
}

// Reads the record back; false (nothing changed) when none was ever stored.
bool solver_settings_fetch(const Engine& e, SolverSettings& s, bool& test, int& x, int& y) {
  const uint8_t* d = e.defs.dfss + DFS_POP;
  // With no record, s, test, x and y are left untouched.
  if (!(d[21] & POP_PRESENT)) return false;
  auto u16 = [&](int at) { return d[at] | d[at + 1] << 8; };
  s.t_opts = static_cast<uint16_t>(u16(0));
  s.truth_type = d[2] & 15;
  s.nrctz_flag = d[2] >> 4;
  s.upper_lim = d[3];
  s.lower_lim = d[4];
  s.maxfind_manual = d[5];
  s.big = d[6];
  s.max_can = d[7];
  s.rll_can = d[8];
  s.p_minim = d[9];
  s.p_limit = u16(10);
  // Only the mode bits of each stored word are kept.
  for (int m = 0; m < 4; ++m) s.s_domat[m] = static_cast<uint16_t>(u16(12 + 2 * m) & SO_MODE_MASK);
  s.g_mark_prob = d[20];
  test = d[21] & POP_TEST;
  x = static_cast<int16_t>(u16(22));
  y = static_cast<int16_t>(u16(24));
  // Values read back are clamped the same way as values typed into the fields.
  solver_settings_clamp(s);
  return true;
}
static_assert(DFS_POP + DFS_POP_SIZE <= DFS_ZEROED, "the record stays clear of the zeroed tail");

// Fills every control from a copy of the settings taken under the lock. loading_ makes save_values
// return at once while the controls are being set.
void D_POP::load_values() {
  loading_ = true;
  SolverSettings s;
  bool test = false;
  {
    auto hold = hold_engine(e_);
    s = e_.solv.set;
  }
  solver_settings_clamp(s);
  const uint16_t o = s.t_opts;
  auto_->SetValue(o & SO_AUTO);
  for (int i = 0; i < 4; ++i) mode_[i]->SetValue(kModeOf[i] == s.nrctz_flag);
  // Check box i mirrors option bit SO_MODE_BIT2 << i.
  for (int i = 0; i < 6; ++i) modebox_[i]->SetValue(o & (SO_MODE_BIT2 << i));
  rank0_->SetValue(o & SO_RANK0);
  for (int i = 0; i < 4; ++i) truthtype_[i]->SetValue(i == s.truth_type);
  for (int i = 0; i < 4; ++i) truthbox_[i]->SetValue(o & (SO_ROWS << i));
  // Box k shows bit k of g_mark_prob, so bit 0 is never shown. For example, 0x06 checks the boxes
  // for 1 and 2.
  for (int k = 1; k <= 8; ++k) candbox_[k - 1]->SetValue(s.g_mark_prob >> k & 1);
  put(minimum_, s.lower_lim);
  put(maximum_, s.upper_lim);
  put(big_, s.big);
  put(pathn_, s.maxfind_manual);
  put(pmin_, s.p_minim);
  put(pmax_, s.p_limit);
  put(linkmax_, s.max_can);
  put(forward_, s.rll_can);
  if (wxMenuBar* bar = GetMenuBar()) {
    const uint32_t a = e_.cs.a_options;
    bar->Check(ID_POP_NOTATION, o & SO_NOTATION);
    bar->Check(ID_POP_SKIP_BOXLINE, a & OPT_SKIP_BOXLINE);
    bar->Check(ID_POP_MULTI, a & OPT_MULTI_ELIM);
    bar->Check(ID_POP_SMALLER, o & SO_SMALLER);
    bar->Check(ID_POP_PANE, o & SO_PANE);
    // The two menu items act as a pair, and only the one matching SO_DONT_FIND is checked.
    bar->Check(o & SO_DONT_FIND ? ID_POP_DONT_FIND : ID_POP_LAST_RESORT, true);
    (void)test;
  }
  // Runs after the controls are set, so the labels and enabled states follow the values just
  // loaded.
  set_nrcmode(s.nrctz_flag);
  set_automode();
  loading_ = false;
}

// Rebuilds the settings from the controls under the lock. The pane, notation, smaller and
// dont-find bits belong to the menus and are carried over from the current options unchanged.
void D_POP::save_values() {
  if (loading_) return;
  auto hold = hold_engine(e_);
  SolverSettings& s = e_.solv.set;
  uint16_t o = s.t_opts & (SO_PANE | SO_NOTATION | SO_SMALLER | SO_DONT_FIND);
  if (auto_->GetValue()) o |= SO_AUTO;
  if (rank0_->GetValue()) o |= SO_RANK0;
  for (int i = 0; i < 6; ++i)
    if (modebox_[i]->GetValue()) o |= static_cast<uint16_t>(SO_MODE_BIT2 << i);
  for (int i = 0; i < 4; ++i)
    if (truthbox_[i]->GetValue()) o |= static_cast<uint16_t>(SO_ROWS << i);
  s.t_opts = o;
  for (int i = 0; i < 4; ++i)
    if (truthtype_[i]->GetValue()) s.truth_type = i;
  uint8_t mark = 0;
  for (int k = 1; k <= 8; ++k)
    if (candbox_[k - 1]->GetValue()) mark |= static_cast<uint8_t>(1u << k);
  s.g_mark_prob = mark;
  s.lower_lim = number(minimum_);
  s.upper_lim = number(maximum_);
  s.big = number(big_);
  s.maxfind_manual = number(pathn_);
  s.p_minim = number(pmin_);
  s.p_limit = number(pmax_);
  s.max_can = number(linkmax_);
  s.rll_can = number(forward_);
  solver_settings_clamp(s);
  // Saves the current mode's check boxes, so on_mode can restore them when the user returns to
  // this mode.
  s.s_domat[s.nrctz_flag] = s.t_opts & SO_MODE_MASK;
  const bool test = GetMenuBar() && GetMenuBar()->IsChecked(ID_POP_TEST);
  // Where the client area is on the screen (the frame's own position is
  // not reliable under a window manager); the place asked for until shown.
  wxPoint pos = placed_ ? ClientToScreen(wxPoint(0, 0)) : want_;
  // Used when the window has neither been placed nor been given a requested position.
  if (pos == wxDefaultPosition) pos = GetPosition();
  solver_settings_store(e_, s, test, pos.x, pos.y);
}

// Shows only the check boxes that have a label in this mode's row of kModeBoxes, and gives each
// its label and tip.
void D_POP::set_nrcmode(int mode) {
  const int t = table_of(mode);
  for (int i = 0; i < 6; ++i) {
    const ModeBox& b = kModeBoxes[t][i];
    const bool shown = b.label != nullptr;
    modebox_[i]->Show(shown);
    modelabel_[i]->Show(shown);
    if (!shown) continue;
    modelabel_[i]->SetLabel(b.label);
    modebox_[i]->SetToolTip(b.tip);
    modelabel_[i]->SetToolTip(b.tip);
  }
  // In a ribbon mode the settings menu does not apply.
  if (wxMenuBar* bar = GetMenuBar()) bar->EnableTop(0, mode == NRC_NATIVE);
}

// With Auto checked, every numeric field, candidate box, rank box and truth-type button is
// disabled. The row/column/cell/box boxes are enabled only in manual mode with the chosen truth
// type selected.
void D_POP::set_automode() {
  const bool manual = !auto_->GetValue();
  for (wxTextCtrl* t : {minimum_, maximum_, big_, pathn_, pmin_, pmax_, linkmax_, forward_})
    t->Enable(manual);
  for (wxCheckBox* c : candbox_) c->Enable(manual);
  rank0_->Enable(manual);
  for (wxRadioButton* r : truthtype_) r->Enable(manual);
  const bool chosen = truthtype_[TT_CHOSEN]->GetValue();
  for (wxCheckBox* c : truthbox_) c->Enable(manual && chosen);
}

// The controls are saved first, so set_automode reads the new Auto state.
void D_POP::on_check(wxCommandEvent& ev) {
  save_values();
  if (ev.GetId() == ID_POP_AUTO) set_automode();
}

// The button's offset from ID_POP_MODE indexes kModeOf, so ID_POP_MODE + 2 selects NRC_STEP.
// Choosing the mode already active changes nothing.
void D_POP::on_mode(wxCommandEvent& ev) {
  const int mode = kModeOf[ev.GetId() - ID_POP_MODE];
  {
    auto hold = hold_engine(e_);
    SolverSettings& s = e_.solv.set;
    if (mode == s.nrctz_flag) return;
    // Each mode keeps its own check boxes.
    s.s_domat[s.nrctz_flag] = s.t_opts & SO_MODE_MASK;
    s.nrctz_flag = mode;
    s.t_opts = static_cast<uint16_t>((s.t_opts & ~SO_MODE_MASK) | s.s_domat[mode]);
  }
  // load_values shows the entering mode's boxes and labels, and save_values then writes them to
  // the defaults record.
  load_values();
  save_values();
}

// Saves first so set_automode sees the new truth type when enabling the row/column/cell/box boxes.
void D_POP::on_truth_type(wxCommandEvent&) {
  save_values();
  set_automode();
}

// Skip lets the control finish its own focus handling.
void D_POP::on_field_done(wxFocusEvent& ev) {
  ev.Skip();
  save_values();
  load_values();  // the fields show the clamped values
}

// Print touches no settings. The pane item also resizes the window, and every other item flips a
// bit under the lock before saving.
void D_POP::on_menu(wxCommandEvent& ev) {
  const int id = ev.GetId();
  const bool on = ev.IsChecked();
  if (id == ID_POP_PRINT) {
    print_solution();
    return;
  }
  if (id == ID_POP_PANE) {
    {
      auto hold = hold_engine(e_);
      SolverSettings& s = e_.solv.set;
      s.t_opts = static_cast<uint16_t>(on ? s.t_opts | SO_PANE : s.t_opts & ~SO_PANE);
    }
    show_pane(on);
    save_values();
    return;
  }
  {
    auto hold = hold_engine(e_);
    SolverSettings& s = e_.solv.set;
    auto flip = [&](uint16_t bit, bool v) {
      s.t_opts = static_cast<uint16_t>(v ? s.t_opts | bit : s.t_opts & ~bit);
    };
    auto flip_a = [&](uint32_t bit, bool v) {
      e_.cs.a_options = v ? e_.cs.a_options | bit : e_.cs.a_options & ~bit;
    };
    switch (id) {
      case ID_POP_NOTATION:
        flip(SO_NOTATION, on);
        break;
      case ID_POP_SMALLER:
        flip(SO_SMALLER, on);
        break;
      case ID_POP_DONT_FIND:
        // Dont-find and last-resort are paired items, so each sets its own state whatever the
        // event reports.
        flip(SO_DONT_FIND, true);
        break;
      case ID_POP_LAST_RESORT:
        flip(SO_DONT_FIND, false);
        break;
      case ID_POP_SKIP_BOXLINE:
        flip_a(OPT_SKIP_BOXLINE, on);
        break;
      case ID_POP_MULTI:
        flip_a(OPT_MULTI_ELIM, on);
        break;
      default:
        break;  // "Run with internal test on" is only kept
    }
    // Keeps the current mode's stored check-box bits in step with t_opts after a flip.
    s.s_domat[s.nrctz_flag] = s.t_opts & SO_MODE_MASK;
  }
  save_values();
  if (id == ID_POP_NOTATION) {
    // A stale count makes the next timer tick rebuild the list, because on_timer compares mud_tops
    // with shown_tops_.
    shown_tops_ = -1;  // the list shows or hides the notation
  }
}

// An index outside 0..2 falls back to 0. The chosen tree is shown only while the window is wider
// than 600, which is how the code tells that the pane is open.
void D_POP::select_tree(int arr) {
  if (arr < 0 || arr > 2) arr = 0;
  {
    auto hold = hold_engine(e_);
    tree_select(e_, arr);
  }
  const bool pane = GetSize().x > 600;
  for (int i = 0; i < 3; ++i) {
    trees_[i]->Show(pane && i == arr);
    // Brackets the selected entry. For example, arr 1 reads "User 1", "[User 2]", "Default".
    selectors_[i]->SetLabel(i == arr ? wxString::Format("[%s]", i == 2 ? "Default" : wxString::Format("User %d", i + 1))
                                     : (i == 2 ? wxString("Default") : wxString::Format("User %d", i + 1)));
  }
  // Save and Restore apply only to the two user trees, never to the default tree.
  save_->Enable(arr < 2);
  restore_->Enable(arr < 2);
}

void D_POP::on_tree_button(wxCommandEvent& ev) {
  const int id = ev.GetId();
  const int arr = e_.solv.tree_sel;
  // IDs 4460 to 4462 select tree 0 to 2.
  if (id >= ID_POP_TREE_SEL && id < ID_POP_TREE_SEL + 3) {
    select_tree(id - ID_POP_TREE_SEL);
    save_values();
    return;
  }
  switch (id) {
    case ID_POP_EXPAND:
      trees_[arr]->ExpandAll();
      return;
    case ID_POP_COLLAPSE:
      trees_[arr]->CollapseAll();
      if (trees_[arr]->GetRootItem().IsOk()) trees_[arr]->Expand(trees_[arr]->GetRootItem());
      return;
    case ID_POP_TOGGLE: {
      // Opens the pane when the window is 600 wide or narrower, and closes it otherwise.
      const bool on = GetSize().x <= 600;
      {
        auto hold = hold_engine(e_);
        SolverSettings& s = e_.solv.set;
        s.t_opts = static_cast<uint16_t>(on ? s.t_opts | SO_PANE : s.t_opts & ~SO_PANE);
      }
      show_pane(on);
      // Re-selecting the tree shows or hides it to match the new width.
      select_tree(arr);
      save_values();
      return;
    }
    case ID_POP_SAVE:
    case ID_POP_RESTORE: {
      if (arr > 1) return;
      auto hold = hold_engine(e_);
      tree_copy(e_, arr, id == ID_POP_SAVE ? TREE_SAVE : TREE_RESTORE);
      // Refreshes both user trees after the copy.
      trees_[0]->mirror();
      trees_[1]->mirror();
      return;
    }
    default:
      return;
  }
}

}  // namespace kelvo
