// SimPanel: the drawing panel with the statistics texts, the "Logic
// Visibility" slider, the log window and the log queue from the engine.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <mutex>
#include <string>
#include <vector>

namespace kelvo {

struct Engine;

class SimPanel : public wxPanel {
 public:
  SimPanel(wxWindow* parent, Engine& e, const wxFont& font);

  // Appends a line in the colour of the level (GUI thread only).
  void append_log(const wxString& text, int level);
  // Engine thread: stores the line; false when the queue is full (line dropped).
  bool queue_log(const char* text);
  // Places the statistics, slider and log for the current layout.
  void apply_layout();
  wxRichTextCtrl* log_window() const { return m_log; }

  static constexpr int kLogLines = 100;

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
  void SP_SudDraw();
  void refresh_stats();
  void update_status_bar();

  Engine& e_;
  wxStaticText* m_label[11] = {};
  wxStaticText* m_value[11] = {};
  wxSlider* m_slider = nullptr;
  wxStaticText* m_caption = nullptr;
  wxRichTextCtrl* m_log = nullptr;
  wxBitmap m_frame_bmp;
  std::vector<uint8_t> m_pixels;

  std::mutex m_log_mutex;  // guards m_log_queue
  std::vector<std::string> m_log_queue;
};

}  // namespace kelvo
