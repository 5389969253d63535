/*
 * Builds a row of bitmap tool buttons on the frame and a row of filter buttons on the panel, and
 * keeps their pictures, selection and tips in step with the engine. A press either changes the
 * engine's filter, digit, display or path state under the engine lock, or is handed to the frame
 * as a setup or command. Changes are made inside the lock and the buttons are redrawn after it is
 * released. sync redraws every button from the engine in one pass. The show_* methods address
 * tools by slot index, so the order of kToolDefs matters.
 */
#include "app/toolbar.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "app/sim_frame.h"
#include "app/sim_panel.h"
#include "control/command_table.h"
#include "control/engine.h"
#include "model/filter.h"
#include "control/menu_commands.h"
#include "control/menu_settings.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

// Names the bitmaps for the normal, selected and disabled states, each loaded through pic.
struct ToolDef {
  int id;
  const char* normal;
  const char* selected;
  const char* disabled;
  const char* tip;
  const char* tip2;  // the other state's tip, when the button has two
};

// Slot 0 takes the current filter's picture and tip; slots 1..9 are the digits.
constexpr ToolDef kToolDefs[ToolBar::kTools] = {
    {ID_FILTER_NEXT, "filt$b", "filt$bs", "filt$bd", "", ""},
    {7778, "n1$", "n1$s", "n1$d", "", ""},
    {7779, "n2$", "n2$s", "n2$d", "", ""},
    {7780, "n3$", "n3$s", "n3$d", "", ""},
    {7781, "n4$", "n4$s", "n4$d", "", ""},
    {7782, "n5$", "n5$s", "n5$d", "", ""},
    {7783, "n6$", "n6$s", "n6$d", "", ""},
    {7784, "n7$", "n7$s", "n7$d", "", ""},
    {7785, "n8$", "n8$s", "n8$d", "", ""},
    {7786, "n9$", "n9$s", "n9$d", "", ""},
    {137, "cand$a", "cand$b", "cand$d", "Hide Candidates and Logic", "Show Candidates and Logic"},
    {ID_NEW_PUZZLE, "game8$", "game_s", "game$d", "Make a New Puzzle", "Accept Current Puzzle"},
    {68, "ruz$", "ruz$s", "ruz$d", "Open the Darezoda Zovav Izided", ""},
    {MODE_CANDIDATE_IDS[1], "modec$", "modec$s", "modec$d", "Draw Logic as Individual Candidates", ""},
    {MODE_AUTO_IDS[1], "modea$", "modea$s", "modea$d",
     "Draw Logic as Truths (strong constraints), Autofill links (weak constraints)", ""},
    {MODE_TRUTH_IDS[1], "modet$", "modet$s", "modet$d", "Draw Logic as Truths (strong constraints) and links.",
     ""},
    {ID_APPLY_LOGIC, "cutex$", "cutex$s", "cutax$d", "Apply Visible Assignments and Eliminations", ""},
    {ID_LOAD_SELECTED, "open-win7", "open_s", "open_d", "Load Puzzle From the Puzzle List", ""},
    {166, "expo2$", "expo2$s", "expo2$d", "Open Puzzle File Explorer", ""},
    {ID_UNDO, "arr2$r", "arr2r$s", "arr2r$d", "Undo Last Move (Ctrl Z)", "Previous Method."},
    {ID_REDO, "arr2$l", "arr2l$s", "arr2l$d", "Redo Last Move (ShiftCtrl Z)", "Next Method."},
    {245, "lbutl$", "lbutl$s", "lbutl$d", "Previous Logic Path in Edit Buffer", ""},
    {246, "lbutr$", "lbutr$s", "lbutr$d", "Next Logic Path in Edit Buffer", ""},
};

// Slots 1 to 9 use this tip in place of their empty table tips.
constexpr const char* kDigitTip = "Select (LeftClick), Toggle (Shift-LeftClick)";

// Filter 0..3: Cell, Hatch, Hide, Truth.
constexpr const char* kFilterPics[ToolBar::kFilters] = {"filt$b", "filt$c", "filt$a", "filt$d"};
// Indexed by filter number. The entry for the current filter is also slot 0's tip.
constexpr const char* kFilterTips[ToolBar::kFilters] = {
    "CELL Filter: Cells with All Selected Candidates. SHIFT KEY: Cells With Any Selected "
    "Candidate, Gray for Multiple Candidates.",
    "HATCH Filter: Highlight all Cells Seen by Assigned Digit",
    "HIDE Filter: Hide All Candidates Except Selected",
    "TRUTH Filter: Truths that have Selected Number of Candidates"};

// Indexed by maker_picture for slot 11's normal picture.
constexpr const char* kMakerPics[11] = {"game0$", "game1$", "game2$", "game3$", "game4$", "game5$",
                                        "game6$", "game7$", "game8$", "game9$", "gamepp$"};

// Candidates and logic are hidden or shown together.
constexpr uint32_t kHidden = DM_HIDE_CANDIDATES | DM_HIDE_LOGIC;

// GUI code that changes engine tables first stops a running operation, then
// waits for the engine to let go of its tables.
std::unique_lock<std::mutex> take_engine(Engine& e) {
  // exitflag is set only when it is 0, so any nonzero value is left as it is.
  if (e.loop.exitflag.load() == 0) e.loop.exitflag = 1;
  return std::unique_lock<std::mutex>(e.lock);
}

}  // namespace

// Tools sit 27 pixels apart, so slot 2 is at x 57. Filters sit 33 pixels apart on the panel with
// 30 by 24 pictures, and their selected and disabled pictures add "s" and "d" to the name.
ToolBar::ToolBar(SimFrame* frame, SimPanel* panel, Engine& e, const std::string& bitmaps)
    : frame_(frame), panel_(panel), e_(e), dir_(bitmaps) {
  for (int s = 0; s < kTools; ++s) {
    const ToolDef& t = kToolDefs[s];
    tools_[s] = new BmpBut(frame, t.id, wxPoint(27 * s + 3, 2), pic(t.normal), pic(t.selected),
                           pic(t.disabled), &f_keystat);
    tools_[s]->SetToolTip(s >= 1 && s <= 9 ? kDigitTip : t.tip);
    tools_[s]->Bind(wxEVT_BUTTON, [this, s](wxCommandEvent&) { on_tool(s); });
  }
  for (int f = 0; f < kFilters; ++f) {
    const std::string name = kFilterPics[f];
    filters_[f] = new BmpBut(panel, ID_FILTER_BUT + f, wxPoint(33 * f + 13, 10), pic(name, 30, 24),
                             pic(name + "s", 30, 24), pic(name + "d", 30, 24), &f_keystat);
    filters_[f]->SetToolTip(kFilterTips[f]);
    filters_[f]->Bind(wxEVT_BUTTON, [this, f](wxCommandEvent&) { fix_filter_but(f); });
  }
  // Starts with filter 0 shown as selected.
  show_filter(0);
}

wxBitmap ToolBar::pic(const std::string& name, int w, int h) const {
  return load_picture(dir_, name, w, h);
}

// Tools from kFirstRight onward are moved 29 pixels apart to the right of the list. For list_right
// 400, the first is at x 406 and the next at 435. Compact mode hides the filter row.
void ToolBar::apply_layout(int list_right, bool compact) {
  for (int s = kFirstRight; s < kTools; ++s)
    tools_[s]->Move(list_right + 6 + 29 * (s - kFirstRight), 5);
  for (BmpBut* b : filters_) b->Show(!compact);
}

// The right edge of the last tool.
int ToolBar::right_end() const {
  const BmpBut* last = tools_[kTools - 1];
  return last->GetPosition().x + last->GetSize().x;
}

void ToolBar::on_tool(int slot) {
  const int id = kToolDefs[slot].id;
  if (slot == 0) {
    // Slot 0 advances to the next filter, then selects it through fix_filter_but like a
    // filter-button press.
    uint32_t next;
    {
      auto hold = take_engine(e_);
      next = filter_next(e_.cs.g_filter);
    }
    fix_filter_but(filter_of(next));
  } else if (slot <= 9) {
    press_digit(slot);
  } else if (id == 137) {
    toggle_candidates();
  } else if (id == MODE_CANDIDATE_IDS[1] || id == MODE_TRUTH_IDS[1] || id == MODE_AUTO_IDS[1]) {
    frame_->run_setup(id, true);
  } else if (id == 245 || id == 246) {
    // With key-state bit 0 set, the path buttons move 50 paths per press instead of 1.
    const int by = (f_keystat & 1) ? 50 : 1;
    step(id == 245 ? -by : by);
  } else {
    // Any other slot, such as undo, redo or new puzzle, runs as a frame command.
    frame_->run_command(id);
  }
}

void ToolBar::fix_filter_but(int filter) {
  {
    auto hold = take_engine(e_);
    e_.cs.g_filter = filter_select(e_.cs.g_filter, filter);
    std::snprintf(e_.loop.statlines[0], sizeof e_.loop.statlines[0], "%s", filter_str[filter]);
    e_.loop.newstato |= 1 << 1;
    e_.loop.g_redraw = 1;
  }
  show_filter(filter);
}

void ToolBar::press_digit(int d) {
  uint32_t f;
  {
    auto hold = take_engine(e_);
    // The tip promises Shift; Ctrl toggles as well.
    e_.cs.g_filter = digit_press(e_.cs.g_filter, d, (f_keystat & (1 | 4)) != 0, f_digit);
    // The filter is copied under the lock so the digit buttons can be redrawn after it is
    // released.
    f = e_.cs.g_filter;
    e_.loop.g_redraw = 1;
  }
  show_digits(f);
}

void ToolBar::toggle_candidates() {
  bool hidden;
  {
    auto hold = take_engine(e_);
    // The new state follows the candidates bit alone. If candidates are visible, both bits are
    // set; otherwise both are cleared.
    hidden = (e_.cs.g_dispmode & DM_HIDE_CANDIDATES) == 0;
    e_.cs.g_dispmode = hidden ? (e_.cs.g_dispmode | kHidden) : (e_.cs.g_dispmode & ~kHidden);
    e_.loop.g_redraw = 1;
  }
  show_hidden(hidden);
  // The menus are refreshed so their hide items match the button.
  frame_->refresh_menus();
}

void ToolBar::step(int delta) {
  auto hold = take_engine(e_);
  step_path(e_, delta);
  e_.loop.g_redraw = 1;
}

void ToolBar::sync(const Engine& e) {
  show_filter(filter_of(e.cs.g_filter));
  show_digits(e.cs.g_filter);
  show_mode(e.cs.a_options);
  show_maker(e.defs.g_playmode);
  show_hidden(e.cs.g_dispmode & DM_HIDE_CANDIDATES);
}

void ToolBar::enable(bool on) {
  for (BmpBut* b : tools_) b->Enable(on);
  for (BmpBut* b : filters_) b->Enable(on);
}

void ToolBar::show_filter(int filter) {
  for (int f = 0; f < kFilters; ++f) filters_[f]->set_selected(f == filter);
  const std::string name = kFilterPics[filter];
  tools_[0]->set_pictures(pic(name), pic(name + "s"), pic(name + "d"));
  tools_[0]->SetToolTip(kFilterTips[filter]);
}

void ToolBar::show_digits(uint32_t g_filter) {
  for (int d = 1; d <= 9; ++d) tools_[d]->set_selected(digit_selected(g_filter, d));
}

void ToolBar::show_mode(uint32_t a_options) {
  const uint32_t mode = a_options & OPT_MODE_ALL;
  // The auto button is selected only when both the truths and auto bits are set. Truths alone
  // selects slot 15.
  tools_[13]->set_selected(mode == OPT_CANDS);
  tools_[14]->set_selected(mode == (OPT_TRUTHS | OPT_AUTO));
  tools_[15]->set_selected(mode == OPT_TRUTHS);
}

void ToolBar::show_maker(int32_t g_playmode) {
  const std::string name = kMakerPics[maker_picture(g_playmode)];
  tools_[11]->set_pictures(pic(name), pic("game_s"), pic("game$d"));
}

void ToolBar::show_hidden(bool hidden) {
  tools_[10]->set_selected(hidden);
  // While hidden, the tip offers the reverse action, "Show Candidates and Logic".
  tools_[10]->SetToolTip(hidden ? kToolDefs[10].tip2 : kToolDefs[10].tip);
}

}  // namespace kelvo
