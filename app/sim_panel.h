// SimPanel: the drawing panel with the statistics texts, the "Logic
// Visibility" slider, the log window and the log queue from the engine.
//
// The panel reads no engine table: frames come with the layout and colours
// they were drawn for (take_frame), the statistics and status texts through
// their own hand-off blocks, and the window layout from SimFrame.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <mutex>
#include <string>
#include <vector>

#include "display/layout.h"

namespace kelvo {

struct Engine;

class SimPanel : public wxPanel {
 public:
  // background: the engine's window colour (g_cube_bg) at start-up.
  SimPanel(wxWindow* parent, Engine& e, const wxFont& font, int32_t background);

  // Appends a line in the colour of the level (GUI thread only).
  void append_log(const wxString& text, int level);
  // Engine thread: stores the line; false when the queue is full (line dropped).
  bool queue_log(const char* text);
  // Places the statistics, slider and log for the window layout L.
  void apply_layout(const kelvo::Layout& L);
  wxRichTextCtrl* log_window() const { return m_log; }

  static constexpr int kLogLines = 100;
  // The slider starts at full logic visibility; with Shift its 0..100 cover the
  // highlight intensities 130..230.
  static constexpr int kSliderStart = 100;
  static constexpr int kMinIntensity = 130;

 private:
  void OnXDraw(wxThreadEvent& ev);
  void OnEDraw(wxThreadEvent& ev);
  void OnLStat(wxThreadEvent& ev);
  void OnPop(wxThreadEvent& ev);
  void OnSetFP(wxThreadEvent& ev);
  void OnLogEvent(wxThreadEvent& ev);
  void OnText(wxThreadEvent& ev);
  void OnExitRequest(wxThreadEvent& ev);
  void OnPaint(wxPaintEvent& ev);
  void OnMouse(wxMouseEvent& ev);
  void OnChar(wxKeyEvent& ev);
  void OnSlider(wxCommandEvent& ev);
  void OnSize(wxSizeEvent& ev);
  // How far the frame image sits from its layout place: a maximised window
  // keeps the board in the middle of the room it has.
  wxPoint board_shift() const;
  void draw_frame(wxDC& dc);
  // A Shift+wheel turn that would load another puzzle asks first about unsaved changes.
  bool wheel_may_load();
  void SP_SudDraw();
  void refresh_stats();
  void update_status_bar();
  void set_colours(int32_t background);

  Engine& e_;
  wxStaticText* m_label[11] = {};
  wxStaticText* m_value[11] = {};
  wxSlider* m_slider = nullptr;
  wxStaticText* m_caption = nullptr;
  wxRichTextCtrl* m_log = nullptr;
  int m_log_y = 306;
  wxBitmap m_frame_bmp;
  std::vector<uint8_t> m_pixels;
  FrameLayout m_shown;     // the layout and colours of the frame on the panel
  kelvo::Layout m_layout;  // the window layout (scale_box)
  int32_t m_background;

  std::mutex m_log_mutex;  // guards m_log_queue
  std::vector<std::string> m_log_queue;
};

}  // namespace kelvo
