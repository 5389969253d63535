// The search navigator window. Controls sit at fixed client positions; every
// event goes through D_POP6::Set. The window keeps its own copy of the
// settings and hands them to the engine under the engine lock: at once when
// the engine is idle, else (a search runs and holds the lock) just before the
// next start.
#include "app/navigator.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/dcclient.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <mutex>
#include <string>

#include "control/command_words.h"
#include "control/engine.h"
#include "logic/search.h"
#include "logic/search_settings.h"

namespace kelvo {

namespace {

// Ids of the navigator's controls. ID_TLIM1 to ID_TLIM1 + 5 are the six limit fields, in the order
// of NavValues::lim and kLimitMax. Many check boxes share ID_OPTION, so Set rebuilds the whole
// option word from every box at once.
enum : int {
  ID_RETRACE = 2000,
  ID_SCAN = 2001,
  ID_TRACE = 2002,
  ID_MARKS = 2003,
  ID_SOLVE = 2004,
  ID_EXIT = 2005,
  ID_ORDER = 2006,
  ID_USEMARKS = 2007,
  ID_TORDER = 2008,
  ID_RETRACEBOX = 2009,
  ID_OPTION = 2011,
  ID_START = 2012,
  ID_END = 2013,
  ID_TLIM1 = 2014,  // .. 2019: the six limit fields
  ID_FIND1 = 2020,
  ID_FINDN = 2021,
};

// The settings the window edits (a copy of the engine's).
struct NavValues {
  // These defaults apply only until the constructor replaces them with the engine's values through
  // read.
  int32_t ck_values = 127;
  int32_t lim[6] = {999, 100, 9999, 777, 77, 3500000};  // tlim1 slim1 plim1 tlim2 slim2 plim2
  int16_t e_find1 = 626, e_findn = 414;
  int16_t g_seto = 162, g_setn = 242;
  uint8_t s_mode = 0, t_mode = 1, r_mode = 2;

  void read(const CaseSettings& c) {
    ck_values = c.ck_values;
    lim[0] = c.e_tlim1, lim[1] = c.e_slim1, lim[2] = c.e_plim1;
    lim[3] = c.e_tlim2, lim[4] = c.e_slim2, lim[5] = c.e_plim2;
    e_find1 = c.e_find1, e_findn = c.e_findn;
    g_seto = c.g_seto, g_setn = c.g_setn;
    s_mode = c.s_mode, t_mode = c.t_mode, r_mode = c.r_mode;
  }
  // The four time and length limits are narrowed to int16_t; the two logic-size limits, lim[2] and
  // lim[5], are stored at full 32-bit width.
  void write(CaseSettings& c) const {
    c.ck_values = ck_values;
    c.e_tlim1 = static_cast<int16_t>(lim[0]), c.e_slim1 = static_cast<int16_t>(lim[1]);
    c.e_plim1 = lim[2];
    c.e_tlim2 = static_cast<int16_t>(lim[3]), c.e_slim2 = static_cast<int16_t>(lim[4]);
    c.e_plim2 = lim[5];
    c.e_find1 = e_find1, c.e_findn = e_findn;
    c.g_seto = g_seto, c.g_setn = g_setn;
    c.s_mode = s_mode, c.t_mode = t_mode, c.r_mode = r_mode;
  }
};

// The ceiling handed to limit_from_text for each limit field, indexed like lim: time 60000, length
// 200 and logic size 99999, for both the search and the retrace groups.
constexpr long kLimitMax[6] = {60000, 200, 99999, 60000, 200, 99999};

class D_POP6;
// navigator_command opens a window only when both of these are clear; the destructor and OnClose
// reset them.
D_POP6* popperm = nullptr;  // the open navigator
int g_popperm = 0;

// Unpacks a 0xRRGGBB word; for example, 0x336699 becomes red 0x33, green 0x66 and blue 0x99.
wxColour from_rgb(int32_t c) { return wxColour((c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff); }

// The range fields: a set name, taken when the field loses the focus.
class PTextCtrl : public wxTextCtrl {
 public:
  // The done callback runs when the field loses focus, so typing into a range field changes
  // nothing until the user leaves it.
  PTextCtrl(wxWindow* parent, int id, const wxPoint& pos, std::function<void(PTextCtrl*)> done)
      : wxTextCtrl(parent, id, "", pos, wxSize(40, 21)), done_(std::move(done)) {
    Bind(wxEVT_KILL_FOCUS, &PTextCtrl::OnKillFocus, this);
  }

 private:
  void OnKillFocus(wxFocusEvent& ev) {
    done_(this);
    ev.Skip();  // the focus event is passed on
  }
  std::function<void(PTextCtrl*)> done_;
};

// The grid solver's curves: one point per start point in the order grown,
// the houses it took (blue) and the largest generation on a log scale (red),
// each scaled to the strip's height.
class CurvePanel : public wxPanel {
 public:
  // The curve points are replaced as a whole through set, and each call repaints the strip.
  CurvePanel(wxWindow* parent, const wxPoint& pos, const wxSize& size) : wxPanel(parent, wxID_ANY, pos, size) {
    SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_PAINT, &CurvePanel::OnPaint, this);
  }
  void set(std::vector<CurvePoint> pts) {
    pts_ = std::move(pts);
    Refresh();
  }
  size_t size() const { return pts_.size(); }

 private:
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize sz = GetClientSize();
    // With fewer than two points nothing is drawn; x_of divides by the point count minus one.
    if (pts_.size() < 2) return;
    // Both maxima start at 1, so the scaling below never divides by zero, even when every point is
    // zero.
    int max_steps = 1;
    double max_log = 1;
    for (const CurvePoint& c : pts_) {
      max_steps = std::max(max_steps, c.steps);
      max_log = std::max(max_log, std::log10(1.0 + static_cast<double>(c.size)));
    }
    const int w = sz.x - 4, h = sz.y - 4;
    // Example: in a 360x34 strip, w = 356 and h = 30. Five points land at x = 2, 91, 180, 269 and
    // 358. A point at max_steps is drawn at y = 2, and a point with zero steps at y = 32.
    auto x_of = [&](size_t i) { return 2 + static_cast<int>(i * w / (pts_.size() - 1)); };
    std::vector<wxPoint> steps, sizes;
    for (size_t i = 0; i < pts_.size(); ++i) {
      steps.emplace_back(x_of(i), 2 + h - pts_[i].steps * h / max_steps);
      const double l = std::log10(1.0 + static_cast<double>(pts_[i].size));
      sizes.emplace_back(x_of(i), 2 + h - static_cast<int>(l * h / max_log));
    }
    // The thin red size line is drawn first, so the thicker blue steps line is drawn over it.
    dc.SetPen(wxPen(wxColour(200, 40, 40)));
    dc.DrawLines(static_cast<int>(sizes.size()), sizes.data());
    dc.SetPen(wxPen(wxColour(40, 60, 200), 2));
    dc.DrawLines(static_cast<int>(steps.size()), steps.data());
  }
  std::vector<CurvePoint> pts_;
};

// The navigator keeps its own copy of the settings in v_. Control events change that copy through
// Set, and Set offers it to the engine right away with a non-blocking lock. The buttons hand it
// over under a blocking lock through post.
class D_POP6 : public wxFrame {
 public:
  D_POP6(wxWindow* parent, Engine& e)
      : wxFrame(parent, wxID_ANY, "KELVO Chaotic Search Navigator", wxDefaultPosition,
                wxDefaultSize, wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)),
        e_(e) {
    {
      // The settings and background colour are read under the lock before any control exists.
      // start_ stays 0 until the controls are built and filled, so Set ignores events raised
      // during setup.
      std::lock_guard<std::mutex> hold(e_.lock);
      v_.read(e_.cs);
      bg_ = e_.gx.g_cube_bg_r;
    }
    // The client area is fixed at 400x580 because every control sits at an absolute position; the
    // frame style removes the resize border and the maximize box.
    SetClientSize(400, 580);
    panel_ = new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(400, 580));
    panel_->SetBackgroundColour(from_rgb(bg_));
    VwXinit();
    load_values();
    start_ = 1;
    Centre();
    Bind(wxEVT_CLOSE_WINDOW, &D_POP6::OnClose, this);
    timer_.Bind(wxEVT_TIMER, &D_POP6::OnTimer, this);
    // Every 500 ms, OnTimer checks for a new grid-solver curve.
    timer_.Start(500);
  }
  ~D_POP6() override {
    popperm = nullptr;
    g_popperm = 0;
  }

  // The engine's settings to the controls (a case was loaded).
  void reload() {
    // With try_to_lock, a busy engine means the reload is skipped and the controls keep their
    // previous values.
    std::unique_lock<std::mutex> hold(e_.lock, std::try_to_lock);
    if (!hold.owns_lock()) return;
    v_.read(e_.cs);
    hold.unlock();
    // Set and range_field are disabled while the controls are refilled.
    start_ = 0;
    load_values();
    start_ = 1;
    Refresh();
  }

 private:
  // A bit of -1 marks a box outside ck_values, such as Use Marks. Any other bit records the box in
  // ck_x_ for load_values and Set. The label is a separate static text at lx, ly.
  wxCheckBox* check(int bit, int id, int x, int y, const char* label, int lx, int ly) {
    // The toolkit's own size: a box forced smaller than its indicator is
    // squashed (and GTK warns of it).
    auto* c = new wxCheckBox(panel_, id, "", wxPoint(x, y - 3));
    if (label) new wxStaticText(panel_, wxID_ANY, label, wxPoint(lx, ly));
    if (bit >= 0) ck_x_[bit] = c;
    return c;
  }
  wxTextCtrl* field(int id, int x, int y, int w = 50) {
    auto* t = new wxTextCtrl(panel_, id, "", wxPoint(x, y), wxSize(w, 18));
    return t;
  }
  wxButton* button(int id, const char* label, int x, int y, int w) {
    auto* b = new wxButton(panel_, id, label, wxPoint(x, y), wxSize(w, 22));
    return b;
  }

  void VwXinit() {
    wxWindow* p = panel_;
    const wxString orders[] = {"Mode 0", "Mode 1", "Mode 2", "Mode 3"};
    const wxString retraces[] = {"Get All Nodes", "Use 1st Node", "Auto 1 Node", "Auto N Node"};
    new wxStaticText(p, wxID_ANY, "Search Limits:", wxPoint(20, 20));
    check(0, ID_OPTION, 25, 45, "Time, ms.", 115, 45);
    check(1, ID_OPTION, 25, 67, "Length, sets", 115, 67);
    check(2, ID_OPTION, 25, 89, "Logic Size, P", 115, 89);
    tx_x_[0] = field(ID_TLIM1, 55, 45);
    tx_x_[1] = field(ID_TLIM1 + 1, 55, 67);
    tx_x_[2] = field(ID_TLIM1 + 2, 55, 89);
    button(ID_SCAN, "Scan Trace", 45, 146, 120);
    button(ID_TRACE, "Trace + Retrace", 45, 191, 120);
    button(ID_MARKS, "T Marks", 200, 145, 60);
    solve_ = button(ID_SOLVE, "Solve", 200, 191, 60);
    order_ = new wxRadioBox(p, ID_ORDER, "Order:", wxPoint(200, 20), wxDefaultSize, 4, orders, 1);
    new wxStaticBox(p, wxID_ANY, "Search Range", wxPoint(285, 20), wxSize(100, 118));
    new wxStaticText(p, wxID_ANY, "Start", wxPoint(295, 45));
    new wxStaticText(p, wxID_ANY, "End", wxPoint(295, 65));
    // Both range fields share one callback; range_field uses the field's id to tell Start from
    // End.
    auto range_done = [this](PTextCtrl* t) { range_field(t); };
    range_[0] = new PTextCtrl(p, ID_START, wxPoint(335, 42), range_done);
    range_[1] = new PTextCtrl(p, ID_END, wxPoint(335, 63), range_done);
    // Boxes are attached to bits 0 to 11 and 13 to 20 of ck_values. The option case in Set builds
    // the word only from boxes and radio buttons, so bit 12 and bits 21 to 27 read 0 after any
    // option event.
    check(17, ID_OPTION, 345, 86, "All Sets", 295, 86);
    check(13, ID_OPTION, 345, 106, "Nodes", 295, 106);
    usemarks_ = check(-1, ID_USEMARKS, 280, 140, "Use Marks", 300, 140);
    check(18, ID_OPTION, 280, 158, "Marks 2X", 300, 158);
    check(15, ID_OPTION, 280, 186, "Solve True", 300, 186);
    check(16, ID_OPTION, 280, 204, "Solve False", 300, 204);
    new wxStaticText(p, wxID_ANY, "Candidate Selector:", wxPoint(20, 255));
    check(6, ID_OPTION, 25, 280, "Allow 1 cand.", 45, 280);
    check(7, ID_OPTION, 115, 280, "Use only p", 135, 280);
    find_[0] = field(ID_FIND1, 195, 278, 45);
    check(8, ID_OPTION, 25, 302, "Allow N cand.", 45, 302);
    check(9, ID_OPTION, 115, 302, "Use only p", 135, 302);
    find_[1] = field(ID_FINDN, 195, 300, 45);
    check(20, ID_OPTION, 242, 255, "Matrix", 262, 255);
    check(19, ID_OPTION, 242, 273, "Best Minimum", 262, 273);
    check(10, ID_OPTION, 242, 291, "No Duplicates", 262, 291);
    check(11, ID_OPTION, 242, 309, "Find Assign", 262, 309);
    check(14, ID_OPTION, 242, 327, "Do Recheck", 262, 327);
    new wxStaticText(p, wxID_ANY, "Retrace Time Limits", wxPoint(20, 350));
    check(3, ID_OPTION, 25, 375, "Time, ms.", 115, 375);
    check(4, ID_OPTION, 25, 397, "Length, sets", 115, 397);
    check(5, ID_OPTION, 25, 419, "Logic size, kP", 115, 419);
    tx_x_[3] = field(ID_TLIM1 + 3, 55, 375);
    tx_x_[4] = field(ID_TLIM1 + 4, 55, 397, 30);
    tx_x_[5] = field(ID_TLIM1 + 5, 55, 419);
    torder_ = new wxRadioBox(p, ID_TORDER, "Order:", wxPoint(200, 350), wxDefaultSize, 4, orders, 1);
    retrace_ = new wxRadioBox(p, ID_RETRACEBOX, "Retrace:", wxPoint(285, 350), wxSize(95, -1), 4,
                              retraces, 1);
    const char* best[] = {"Best Length", "Best Perms", "Best Average"};
    for (int i = 0; i < 3; ++i) {
      // The three Best buttons form one radio group and are stored in bits 28, 29 and 30 of
      // ck_values.
      ra_x_[i] = new wxRadioButton(p, ID_OPTION, "", wxPoint(25, 467 + 18 * i), wxDefaultSize,
                                   i == 0 ? wxRB_GROUP : 0);
      new wxStaticText(p, wxID_ANY, best[i], wxPoint(45, 470 + 18 * i));
    }
    button(ID_RETRACE, "Retrace", 150, 510, 100);
    button(ID_EXIT, "Exit", 300, 510, 60);
    curve_ = new CurvePanel(p, wxPoint(20, 540), wxSize(360, 34));

    // Command events from the child controls propagate to the panel, so one binding per event type
    // routes every control to Set. Text events from the range fields reach the default case and
    // return there, because those fields act only when they lose focus.
    p->Bind(wxEVT_BUTTON, &D_POP6::Set, this);
    p->Bind(wxEVT_CHECKBOX, &D_POP6::Set, this);
    p->Bind(wxEVT_RADIOBOX, &D_POP6::Set, this);
    p->Bind(wxEVT_RADIOBUTTON, &D_POP6::Set, this);
    p->Bind(wxEVT_TEXT, &D_POP6::Set, this);
  }

  void load_values() {
    // The masks keep each index inside the four entries of its radio box. s_mode also carries the
    // SM_MARKS flag, which the Use Marks box shows instead.
    order_->SetSelection(v_.s_mode & 3);
    torder_->SetSelection(v_.t_mode & 3);
    retrace_->SetSelection(v_.r_mode & 3);
    // Entries of ck_x_ without a box are null and are skipped.
    for (int k = 0; k <= 20; ++k)
      if (ck_x_[k]) ck_x_[k]->SetValue((v_.ck_values >> k) & 1);
    usemarks_->SetValue(v_.s_mode & SM_MARKS);
    for (int i = 0; i < 3; ++i) ra_x_[i]->SetValue((v_.ck_values >> (28 + i)) & 1);
    // ChangeValue fills the fields without raising text events; s2xs turns a set id into its name.
    range_[0]->ChangeValue(s2xs(v_.g_seto));
    range_[1]->ChangeValue(s2xs(v_.g_setn));
    for (int i = 0; i < 6; ++i) tx_x_[i]->ChangeValue(wxString::Format("%d", v_.lim[i]));
    find_[0]->ChangeValue(target_to_text(v_.e_find1));
    find_[1]->ChangeValue(target_to_text(v_.e_findn));
  }

  // The copy to the engine; true when it went there now.
  bool apply(bool wait) {
    // With wait false, as in every call shown, a search that holds the lock makes the call return
    // false. The copy then stays in v_ until post writes it under a blocking lock.
    std::unique_lock<std::mutex> hold(e_.lock, std::defer_lock);
    if (wait)
      hold.lock();
    else if (!hold.try_lock())
      return false;
    v_.write(e_.cs);
    return true;
  }

  // A start button: stops a running search, else starts the mode.
  void post(int mode) {
    // While a search runs, exitflag reads 0 and the start button works as Stop. The flag is raised
    // and nothing is written.
    if (e_.loop.exitflag.load() == 0) {
      e_.loop.exitflag = 1;
      return;
    }
    // When no search runs, the engine is free, so the lock is taken in blocking mode and the
    // settings go over before the mode is set.
    std::lock_guard<std::mutex> hold(e_.lock);
    v_.write(e_.cs);
    if (mode == 7 && e_.loop.p_mscan == 8) mode = 9;  // the finished map goes to the display
    // After a Solve, the button reads Save until the next control event resets it in Set. When
    // p_mscan reads 8, a click on it posts mode 9 instead of 7.
    if (mode == 7) {
      solve_->SetLabel("Save");
      solve_->SetBackgroundColour(wxColour(204, 221, 238));
    }
    // The mode goes into p_mscan and the O_PERMUTATIONS bit into o_command; mode numbers are Scan
    // 1, Retrace 2, Trace 3, T Marks 5 and Solve 7.
    e_.loop.p_mscan = mode;
    e_.loop.o_command |= O_PERMUTATIONS;
  }

  void Set(wxCommandEvent& ev) {
    if (!start_) return;
    // Every control event, including the Solve click itself, resets the button to Solve before
    // anything else happens.
    solve_->SetLabel("Solve");
    solve_->SetBackgroundColour(from_rgb(bg_));
    const int id = ev.GetId();
    // Cases that change v_ break out to apply(false). Buttons return through post or Close, and
    // ids the switch does not know return without applying.
    switch (id) {
      case ID_RETRACE:
        return post(2);
      case ID_SCAN:
        return post(1);
      case ID_TRACE:
        return post(3);
      case ID_MARKS:
        return post(5);
      case ID_SOLVE:
        return post(7);
      case ID_EXIT:
        Close();
        return;
      case ID_ORDER:
      case ID_USEMARKS:
        // The order index and the marks flag share s_mode. For example, Mode 2 with Use Marks
        // ticked stores 2 + SM_MARKS.
        v_.s_mode = static_cast<uint8_t>(order_->GetSelection() + (usemarks_->GetValue() ? SM_MARKS : 0));
        break;
      case ID_TORDER:
        v_.t_mode = static_cast<uint8_t>(torder_->GetSelection());
        break;
      case ID_RETRACEBOX:
        v_.r_mode = static_cast<uint8_t>(retrace_->GetSelection());
        break;
      case ID_OPTION: {
        int32_t ck = 0;
        // Every box is read, not just the one clicked, so the word always matches the boxes as
        // they now stand.
        for (int k = 0; k <= 20; ++k)
          if (ck_x_[k] && ck_x_[k]->GetValue()) ck |= 1 << k;
        for (int i = 0; i < 3; ++i)
          if (ra_x_[i]->GetValue()) ck |= 1 << (28 + i);
        v_.ck_values = ck;
        break;
      }
      case ID_FIND1:
      case ID_FINDN: {
        // id - ID_FIND1 selects field 0 or 1. When target_from_text asks for a rewrite, the field
        // is reset to "999" without raising another text event.
        wxTextCtrl* t = find_[id - ID_FIND1];
        bool rewrite = false;
        const int v = target_from_text(t->GetValue().ToStdString(), rewrite);
        (id == ID_FIND1 ? v_.e_find1 : v_.e_findn) = static_cast<int16_t>(v);
        if (rewrite) t->ChangeValue("999");
        break;
      }
      default:
        // When limit_from_text reports clamping, the field is rewritten to the stored value. The
        // caret stays where it was, but never past the end of the shorter text.
        if (id >= ID_TLIM1 && id < ID_TLIM1 + 6) {
          const int i = id - ID_TLIM1;
          wxTextCtrl* t = tx_x_[i];
          bool clamped = false;
          v_.lim[i] = static_cast<int32_t>(limit_from_text(t->GetValue().ToStdString(), kLimitMax[i], clamped));
          if (clamped) {
            const long caret = t->GetInsertionPoint();
            t->ChangeValue(wxString::Format("%d", v_.lim[i]));
            t->SetInsertionPoint(std::min<long>(caret, t->GetLastPosition()));
          }
          break;
        }
        return;
    }
    apply(false);
  }

  void range_field(PTextCtrl* t) {
    // The guard repeats Set's check on start_, because focus events can arrive while the window is
    // being filled.
    if (!start_) return;
    const bool is_start = t->GetId() == ID_START;
    const int id = search_set_id(t->GetValue().ToStdString());
    int16_t& slot = is_start ? v_.g_seto : v_.g_setn;
    // Only ids 0 to 325 are accepted. Any other text leaves the slot as it was, and the field is
    // rewritten to show the kept set.
    if (id >= 0 && id <= 325) slot = static_cast<int16_t>(id);
    t->ChangeValue(s2xs(slot));  // a text that names no set shows the set kept
    apply(false);
  }

  // A new curve of the grid solver is shown once the engine lets go of it.
  void OnTimer(wxTimerEvent&) {
    // With try_to_lock, the GUI never waits on a running search; a busy engine is simply checked
    // again on the next tick.
    std::unique_lock<std::mutex> hold(e_.lock, std::try_to_lock);
    if (!hold.owns_lock()) return;
    // Only the point count is compared, so a curve replaced by another of the same length is not
    // redrawn.
    if (e_.srch.curve.size() == curve_->size()) return;
    // The points are copied under the lock, and the drawing happens after it is released.
    std::vector<CurvePoint> pts = e_.srch.curve;
    hold.unlock();
    curve_->set(std::move(pts));
  }

  void OnClose(wxCloseEvent&) {
    // The timer stops before Destroy, so no tick reaches a window that is being deleted. The
    // destructor then clears popperm.
    timer_.Stop();
    g_popperm = 0;
    Destroy();
  }

  Engine& e_;
  NavValues v_;
  int32_t bg_ = 0;
  int start_ = 0;  // control events are ignored while the window is built or refilled
  wxPanel* panel_ = nullptr;
  wxCheckBox* ck_x_[21] = {};
  wxCheckBox* usemarks_ = nullptr;
  wxTextCtrl* tx_x_[6] = {};
  wxTextCtrl* find_[2] = {};
  PTextCtrl* range_[2] = {};
  wxRadioButton* ra_x_[3] = {};
  wxRadioBox *order_ = nullptr, *torder_ = nullptr, *retrace_ = nullptr;
  wxButton* solve_ = nullptr;
  CurvePanel* curve_ = nullptr;
  wxTimer timer_;
};

}  // namespace

bool navigator_command(wxWindow* parent, Engine& e, int id) {
  // Only menu id 57 opens the navigator. A window that is already open is raised instead of a
  // second one being created.
  if (id != 57) return false;
  if (g_popperm && popperm) {
    popperm->Raise();
    return true;
  }
  g_popperm = 1;
  popperm = new D_POP6(parent, e);
  popperm->Show();
  return true;
}

void reload_navigation(Engine&) {
  // When no navigator is open, nothing happens; the engine parameter is not used here.
  if (popperm) popperm->reload();
}

}  // namespace kelvo
