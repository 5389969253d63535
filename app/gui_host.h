// The GUI side of the engine bridge.
//
// GuiHost turns the engine's callbacks into queued events on the panel, passes
// log lines through the panel's 100-line queue, and answers the engine's
// questions by running a dialog on the GUI thread while the engine thread
// waits. Once the frame closes, questions get their default answers so the
// engine thread can always be joined. While the engine thread waits for an
// answer it gives up the engine lock, so the GUI may read engine tables.
#pragma once

#include <wx/event.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "model/host.h"

namespace kelvo {

class SimPanel;
struct Engine;

wxDECLARE_EVENT(CB_EVT_XDRAW, wxThreadEvent);
wxDECLARE_EVENT(CB_EVT_EDRAW, wxThreadEvent);
wxDECLARE_EVENT(CB_EVT_LSTAT, wxThreadEvent);
wxDECLARE_EVENT(CB_EVT_POP, wxThreadEvent);
wxDECLARE_EVENT(CB_EVT_SETFP, wxThreadEvent);
wxDECLARE_EVENT(CB_EVT_LOG, wxThreadEvent);
wxDECLARE_EVENT(CB_EVT_TEXT, wxThreadEvent);
wxDECLARE_EVENT(CB_EVT_EXIT, wxThreadEvent);
wxDECLARE_EVENT(CB_EVT_CLIP, wxThreadEvent);  // text for the clipboard

class GuiHost : public Host {
 public:
  GuiHost(SimPanel* panel, Engine& e) : panel_(panel), e_(e) {}
  void callback(int code, int value, const char* text) override;
  void log(const char* text, int level) override;
  bool ask_yes_no(const char* caption, const char* text) override;
  bool ask_number(const char* caption, const char* text, int& value) override;
  bool ask_text(const char* caption, const char* text, std::string& value) override;
  // From now on questions return at once with their defaults.
  void shut_down();
  // Lines logged on the GUI thread also go to tap while it is set (a window
  // that shows its own refusals); set and cleared on the GUI thread.
  void set_tap(std::function<void(const char*, int)> tap) { tap_ = std::move(tap); }

 private:
  // Runs f on the GUI thread and waits for it (returns false after shut_down).
  template <class F>
  bool on_gui_thread(F f);

  SimPanel* panel_;
  Engine& e_;
  std::function<void(const char*, int)> tap_;
  std::atomic<bool> closing_{false};
  std::mutex mutex_;
  std::condition_variable done_;
};

}  // namespace kelvo
