/*
 * Shows the engine's frames and status texts and forwards mouse and keys to the engine, all on the
 * GUI thread. The engine posts thread events (CB_EVT_*); the draw handlers call take_frame, copy
 * the pixels into a bitmap and blit it at the layout's place, shifted only when the window is
 * maximised. Engine log lines go through queue_log into a mutex-guarded queue that OnLogEvent
 * empties into the rich text log. The panel talks back through flags in e_.loop, such as g_redraw,
 * and through the parent SimFrame.
 */
#include "app/sim_panel.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstring>

#include "app/cell_menu.h"
#include "app/gui_host.h"
#include "app/gui_trace.h"
#include "app/sim_frame.h"
#include "display/grid.h"
#include "display/pointer.h"
#include "control/engine.h"

namespace kelvo {


namespace {

// Text the engine copied (callback CB_CLIPBOARD) goes on the clipboard here,
// on the GUI thread, which alone may touch it.
void put_on_clipboard(const wxString& text) {
  // When another program holds the clipboard, Open fails and the text is dropped.
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(new wxTextDataObject(text));
  wxTheClipboard->Close();
}

}  // namespace

namespace {

wxColour level_colour(int level) {
  // Only the low four bits count: level 0x13 gives 3, red, like the level 3 that RichLog sends for
  // errors; 0 and 7 give black.
  switch (level & 0xf) {
    case 1:
    case 9:
    case 13:
      return *wxBLUE;
    case 2:
      return wxColour(0, 100, 0);
    case 3:
    case 11:
      return *wxRED;
    case 4:
      return wxColour(100, 50, 30);
    case 5:
      return wxColour(100, 50, 150);
    case 6:
      return wxColour(200, 70, 0);
    case 10:
    case 14:
      return *wxGREEN;
    case 12:
      return *wxCYAN;
    case 15:
      return *wxWHITE;
    default:
      return *wxBLACK;
  }
}

// The colour is packed 0xRRGGBB and the top byte is ignored: 0x336699 gives red 0x33, green 0x66,
// blue 0x99.
wxColour from_rgb(int32_t c) { return wxColour((c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff); }

// Toolkit log messages land in the log window too.
class RichLog : public wxLog {
 public:
  explicit RichLog(SimPanel* p) : panel_(p) {}

 protected:
  void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override {
    // Messages from other threads are dropped, since the rich text control is touched only on the
    // main thread. Error and fatal messages get level 3 (red); all others get 0 (black).
    if (wxIsMainThread()) panel_->append_log(msg + "\n", level <= wxLOG_Error ? 3 : 0);
  }

 private:
  SimPanel* panel_;
};

}  // namespace

// wxWANTS_CHARS lets the panel receive keys such as the arrows, which the engine reads through
// OnChar.
SimPanel::SimPanel(wxWindow* parent, Engine& e, const wxFont& font, int32_t background)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 28), wxSize(999, 668), wxWANTS_CHARS),
      e_(e),
      m_background(background) {
  SetFont(font);
  SetBackgroundColour(from_rgb(background));
  m_shown.background = background;
  for (int i = 0; i < 11; ++i) {
    // Eleven rows, 17 pixels apart from y 44, so the last row ends at y 229, above the slider's
    // caption at 232.
    m_label[i] = new wxStaticText(this, wxID_ANY, "", wxPoint(4, 44 + 17 * i), wxSize(84, 15));
    m_value[i] = new wxStaticText(this, wxID_ANY, "", wxPoint(92, 44 + 17 * i), wxSize(66, 15));
  }
  // The toolkit's own height: a shorter slider gets no room for its trough.
  m_slider = new wxSlider(this, 77, kSliderStart, 0, 100, wxPoint(4, 246), wxSize(150, -1));
  m_slider->SetToolTip("Logic Visibility, or SHIFT for Color Highlight Intensity");
  m_slider->SetHelpText(
      "The slider changes color intensity of logic in the grid from full intensity to "
      "invisible. Use the ShiftKey to change the color intensity of cell highlights.");
  m_slider->Bind(wxEVT_SLIDER, &SimPanel::OnSlider, this);
  new wxStaticText(this, wxID_ANY, "Logic Visibility", wxPoint(4, 232));
  // The caption and the log go below the slider's actual height, which depends on the toolkit.
  const int below = m_slider->GetPosition().y + m_slider->GetSize().y;
  m_caption = new wxStaticText(this, wxID_ANY, "What's going on:", wxPoint(4, below + 4));
  m_log_y = below + 22;
  m_log = new wxRichTextCtrl(this, wxID_ANY, "", wxPoint(4, m_log_y), wxSize(152, 230),
                             wxRE_MULTILINE | wxRE_READONLY);
  m_log->SetBackgroundColour(from_rgb(background));
  m_log->WriteText("Begin Log....\n");
  // From here the panel receives toolkit log messages through RichLog, which keeps a raw pointer
  // to it.
  wxLog::SetActiveTarget(new RichLog(this));
  m_log_queue.reserve(kLogLines);
  SetHelpText("The main display area");

  Bind(wxEVT_SIZE, &SimPanel::OnSize, this);
  Bind(CB_EVT_XDRAW, &SimPanel::OnXDraw, this);
  Bind(CB_EVT_EDRAW, &SimPanel::OnEDraw, this);
  Bind(CB_EVT_LSTAT, &SimPanel::OnLStat, this);
  Bind(CB_EVT_POP, &SimPanel::OnPop, this);
  Bind(CB_EVT_SETFP, &SimPanel::OnSetFP, this);
  Bind(CB_EVT_LOG, &SimPanel::OnLogEvent, this);
  Bind(CB_EVT_TEXT, &SimPanel::OnText, this);
  Bind(CB_EVT_EXIT, &SimPanel::OnExitRequest, this);
  Bind(CB_EVT_CLIP, [](wxThreadEvent& ev) { put_on_clipboard(ev.GetString()); });
  Bind(wxEVT_PAINT, &SimPanel::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &SimPanel::OnMouse, this);
  Bind(wxEVT_RIGHT_DOWN, &SimPanel::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &SimPanel::OnMouse, this);
  Bind(wxEVT_RIGHT_UP, &SimPanel::OnMouse, this);
  Bind(wxEVT_LEFT_DCLICK, &SimPanel::OnMouse, this);
  Bind(wxEVT_RIGHT_DCLICK, &SimPanel::OnMouse, this);
  Bind(wxEVT_MOTION, &SimPanel::OnMouse, this);
  Bind(wxEVT_MOUSEWHEEL, &SimPanel::OnMouse, this);
  Bind(wxEVT_CHAR_HOOK, &SimPanel::OnChar, this);
}

// The compact layout hides the whole side column. The log fills down to FRAMY - 134 and is never
// shorter than 60: with FRAMY 768 and m_log_y 300 it is 334 high.
void SimPanel::apply_layout(const kelvo::Layout& L) {
  m_layout = L;
  const bool show = !L.compact;
  for (int i = 0; i < 11; ++i) {
    m_label[i]->Show(show);
    m_value[i]->Show(show);
  }
  m_slider->Show(show);
  m_caption->Show(show);
  m_log->Show(show);
  m_log->SetSize(4, m_log_y, 152, std::max(60, L.FRAMY - 134 - m_log_y));
}

void SimPanel::OnSlider(wxCommandEvent& ev) {
  // Shift moves the cell highlight intensity instead of the logic visibility.
  if (wxGetKeyState(WXK_SHIFT))
    e_.loop.hl_intensity = kMinIntensity + ev.GetInt();
  else
    e_.loop.logic_vis = ev.GetInt();
  e_.loop.g_redraw = 1;
}

void SimPanel::append_log(const wxString& text, int level) {
  if (!m_log) {
    gui_tracef(">Log: m_panel->m_log is null\n");
    return;
  }
  gui_tracef("log| %s", static_cast<const char*>(text.utf8_str()));
  m_log->SetInsertionPointEnd();
  m_log->BeginTextColour(level_colour(level));
  m_log->WriteText(text);
  m_log->EndTextColour();
  m_log->ShowPosition(m_log->GetLastPosition());
}

// When kLogLines lines are already waiting, the line is dropped and false returned. At most 255
// bytes of each text are kept.
bool SimPanel::queue_log(const char* text) {
  std::lock_guard<std::mutex> g(m_log_mutex);
  if (static_cast<int>(m_log_queue.size()) >= kLogLines) {
    gui_tracef(">Log: textlog buffer full\n");
    return false;
  }
  m_log_queue.emplace_back(text, strnlen(text, 255));
  return true;
}

void SimPanel::OnLogEvent(wxThreadEvent& ev) {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> g(m_log_mutex);
    // The swap under the lock means append_log runs without the mutex, so queue_log can add lines
    // while the GUI writes. The fresh queue gets its capacity back.
    lines.swap(m_log_queue);
    m_log_queue.reserve(kLogLines);
  }
  // Each line of the batch gets the event's level with the LOG_ENGINE bit cleared.
  for (const auto& l : lines) append_log(wxString::FromUTF8(l), ev.GetInt() & ~LOG_ENGINE);
}

void SimPanel::SP_SudDraw() {
  // False when take_frame gives no frame; otherwise m_pixels and m_shown hold it.
  if (!take_frame(e_, m_pixels, m_shown)) return;
  if (!m_frame_bmp.IsOk()) {
    gui_tracef("frame 101 received\n");
  }
  if (m_shown.background != m_background) set_colours(m_shown.background);
  // Only OBUF_H - 1 rows are shown. The copy takes 3 bytes per pixel, so m_pixels must hold at
  // least that many.
  wxImage img(OBUF_W, OBUF_H - 1);
  std::memcpy(img.GetData(), m_pixels.data(), static_cast<size_t>(OBUF_W) * (OBUF_H - 1) * 3);
  m_frame_bmp = wxBitmap(img);
  wxClientDC dc(this);
  draw_frame(dc);
}

wxPoint SimPanel::board_shift() const {
  // Only a maximised window moves the board: at any other size the panel
  // keeps the layout's places (which scripts and habits click at).
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<SimPanel*>(this)));
  if (!top || !top->IsMaximized()) return {0, 0};
  const wxSize c = GetClientSize();
  const kelvo::Layout& L = m_shown.lay;
  // The board is centred in the spare room: a client 1200 wide with FRAMX 1000 gives (1200 - 999)
  // / 2 = 100. OnMouse subtracts the same shift so clicks land on the same cells.
  return {std::max(0, (c.x - (L.FRAMX - 1)) / 2), std::max(0, (c.y - (L.FRAMY - 100)) / 2)};
}

void SimPanel::draw_frame(wxDC& dc) {
  if (!m_frame_bmp.IsOk()) return;
  const wxPoint s = board_shift();
  dc.DrawBitmap(m_frame_bmp, m_shown.lay.BLITX + s.x, m_shown.lay.BLITY + s.y);
}

void SimPanel::OnSize(wxSizeEvent& ev) {
  ev.Skip();
  Refresh();  // the board moves with the panel's size
}

void SimPanel::set_colours(int32_t background) {
  m_background = background;
  SetBackgroundColour(from_rgb(background));
  m_log->SetBackgroundColour(from_rgb(background));
  Refresh();
}

void SimPanel::update_status_bar() {
  char texts[3][STATUS_LEN];
  // take_status returns false when there are no texts to show.
  if (!take_status(e_, texts)) return;
  auto* f = dynamic_cast<wxFrame*>(GetParent());
  wxStatusBar* bar = f ? f->GetStatusBar() : nullptr;
  if (!bar) return;
  // With two fields the middle text is left out.
  const bool two = bar->GetFieldsCount() == 2;
  bar->SetStatusText(wxString::FromUTF8(texts[0]), 0);
  if (two) {
    bar->SetStatusText(wxString::FromUTF8(texts[2]), 1);
  } else {
    bar->SetStatusText(wxString::FromUTF8(texts[1]), 1);
    bar->SetStatusText(wxString::FromUTF8(texts[2]), 2);
  }
}

void SimPanel::refresh_stats() {
  PanelTexts& t = e_.loop.shown;
  bool status = false;
  {
    std::lock_guard<std::mutex> g(t.mutex);
    // Bit 4 asks for the status bar, bit 2 for the labels and bit 1 for the values.
    status = t.flags & (1 << 4);
    t.flags &= ~(1 << 4);
  }
  if (status) update_status_bar();
  std::lock_guard<std::mutex> g(t.mutex);
  // In the compact layout bits 1 and 2 stay set, so the waiting texts appear once the full layout
  // returns.
  if (m_layout.compact) return;
  if (t.flags & (1 << 2))
    for (int i = 0; i < 11; ++i) m_label[i]->SetLabel(wxString::FromUTF8(t.labels[i]));
  if (t.flags & (1 << 1))
    for (int i = 0; i < 11; ++i) m_value[i]->SetLabel(wxString::FromUTF8(t.values[i]));
  t.flags &= ~((1 << 1) | (1 << 2));
}

void SimPanel::OnXDraw(wxThreadEvent&) {
  SP_SudDraw();
  refresh_stats();
}

void SimPanel::OnEDraw(wxThreadEvent&) {
  SP_SudDraw();
  // The frame was drawn just before this flag is set.
  e_.loop.g_edit_drawn = 1;  // the editor waits for its frame to be on screen
}
void SimPanel::OnLStat(wxThreadEvent&) {}
void SimPanel::OnPop(wxThreadEvent&) {}

void SimPanel::OnSetFP(wxThreadEvent& ev) {
  if (auto* f = dynamic_cast<SimFrame*>(GetParent())) f->set_front_panel(ev.GetInt());
}

void SimPanel::OnText(wxThreadEvent& ev) {
  // The number packs code * 1000 + value: 5001 gives code 5 and value 1.
  const int code = ev.GetInt() / 1000;
  const int value = ev.GetInt() % 1000;
  auto* f = dynamic_cast<SimFrame*>(GetParent());
  if (code == CB_CLEAR_LOG) {
    m_log->Clear();
  } else if (code == CB_TEXT && value == 1 && f) {
    f->SetTitle(ev.GetString());  // value 1 carries the window title
  } else if (code == CB_TEXT && f) {
    f->SetStatusText(ev.GetString(), 0);
  } else if (code == CB_BACKGROUND) {
    set_colours(m_shown.background);  // the colours of the latest frame
  }
}

void SimPanel::OnExitRequest(wxThreadEvent&) {
  if (auto* f = dynamic_cast<SimFrame*>(GetParent())) f->close_confirmed();
}

void SimPanel::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  draw_frame(dc);
  // Each paint, including one the toolkit sends after the window is uncovered, sets the engine's
  // redraw request to 5.
  e_.loop.g_redraw = 5;
}

void SimPanel::OnMouse(wxMouseEvent& ev) {
  const wxEventType t = ev.GetEventType();
  // Shift is 1, Alt 2 and Control 4, so Shift+Control gives 5.
  const int ks = (ev.ShiftDown() ? 1 : 0) | (ev.AltDown() ? 2 : 0) | (ev.ControlDown() ? 4 : 0);
  PtrEvent k;
  if (t == wxEVT_LEFT_DOWN)
    k = PtrEvent::LeftDown;
  else if (t == wxEVT_LEFT_UP)
    k = PtrEvent::LeftUp;
  else if (t == wxEVT_LEFT_DCLICK)
    k = PtrEvent::LeftDClick;
  else if (t == wxEVT_RIGHT_DOWN)
    k = PtrEvent::RightDown;
  else if (t == wxEVT_RIGHT_UP)
    k = PtrEvent::RightUp;
  else if (t == wxEVT_RIGHT_DCLICK)
    k = PtrEvent::RightDClick;
  else if (t == wxEVT_MOUSEWHEEL)
    k = PtrEvent::Wheel;
  else
    k = PtrEvent::Motion;
  // Shift with the wheel may load another case. When the user keeps the unsaved work, the event is
  // dropped without Skip.
  if (k == PtrEvent::Wheel && (ks & 1) && !wheel_may_load()) return;
  const bool press = k == PtrEvent::LeftDown || k == PtrEvent::RightDown ||
                     k == PtrEvent::LeftDClick || k == PtrEvent::RightDClick;
  if (press) SetFocus();
  const wxPoint s = board_shift();
  const int r = pointer_event(e_, k, ev.GetX() - s.x, ev.GetY() - s.y, ks,
                              k == PtrEvent::Wheel ? ev.GetWheelRotation() : 0);
  // A press that the engine did not mark with PTR_REDRAW still sets the redraw request, to 4.
  if (press && !(r & PTR_REDRAW)) e_.loop.g_redraw = 4;
  // The pop-up goes at the unshifted panel position, where the pointer is.
  if (r & PTR_POPUP) SxMenu::CellPop(this, e_, ev.GetPosition());
  ev.Skip();
}

bool SimPanel::wheel_may_load() {
  bool loads;
  {
    std::unique_lock<std::mutex> hold(e_.lock, std::try_to_lock);
    // try_to_lock keeps the GUI from waiting on a busy engine.
    if (!hold.owns_lock()) return true;  // busy: the wheel only stops the operation
    loads = wheel_loads_case(e_, 1);
  }
  auto* f = dynamic_cast<SimFrame*>(GetParent());
  return !loads || !f || f->may_replace_work();
}

void SimPanel::OnChar(wxKeyEvent& ev) {
  auto* f = dynamic_cast<SimFrame*>(GetParent());
  int key = ev.GetKeyCode();
  // Numpad Enter reaches the engine as Return.
  if (key == WXK_NUMPAD_ENTER) key = WXK_RETURN;
  // Codes from 300 up other than the arrows stay with the toolkit (menus, accelerators).
  if (key >= 300 && !(key >= WXK_LEFT && key <= WXK_DOWN)) {
    ev.Skip();
    return;
  }
  // Keys with Control or Alt are left to the menus and accelerators.
  if (ev.ControlDown() || ev.AltDown()) {
    ev.Skip();
    return;
  }
  // Shift is passed as stat 1. Skip then lets the toolkit handle the key as well.
  if (f) f->store_key(key, ev.ShiftDown() ? 1 : 0);
  ev.Skip();
}

}  // namespace kelvo
