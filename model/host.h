// The engine's only way to reach the outside world.
//
// The GUI implements Host by queueing toolkit events; kelvo-cli and the tests
// implement it with captured output and canned answers. Every call may come
// from the engine thread.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace kelvo {

// Callback codes of the shell (Host::callback). The GUI posts each as an
// event to its own thread; 14, 16 and 17 act at the next turn of its loop.
enum : int {
  CB_BACKGROUND = 14,      // the panel takes the cube background colour
  CB_CLEAR_LOG = 16,       // empty the log window
  CB_TEXT = 17,            // value 1: the window title is the text, else the status bar
  CB_MENUS = 18,           // the menu state words changed (menu_set, lock_tops)
  CB_FRAME = 101,          // a finished frame is ready
  CB_EDITOR_FRAME = 102,   // the editor's frame is ready
  CB_STATS = 104,          // the statistics lines changed
  CB_SOLVER_STEP = 105,    // the solver window's step (value: the step)
  CB_DIALOG = 106,         // open or update a dialog
  CB_FRONT_PANEL = 109,    // the front-panel state (value 0 loading, 1 idle)
  CB_LOG = 110,            // drain the log queue
  CB_EXIT = 113,           // the engine asks the program to end
  CB_CLIPBOARD = 120,      // put the callback's text on the clipboard
};

// Log levels (Host::log). The low four bits choose the colour of the line;
// LOG_ENGINE marks a line written on the engine thread, queued for the GUI.
enum : int {
  LOG_PLAIN = 0,    // black: trace
  LOG_SUCCESS = 1,  // blue: done
  LOG_INFO = 2,     // dark green
  LOG_ERROR = 3,    // red: refused or wrong
  LOG_NOTE = 4,     // brown: a notice
  LOG_ALERT = 5,    // purple
  LOG_ENGINE = 0x1000,
  LOG_COLOUR = 0xf,  // the colour bits
};

class Host {
 public:
  virtual ~Host() = default;
  // One of the CB_ codes above.
  virtual void callback(int code, int value, const char* text) = 0;
  // One log line (ends in a newline) at a LOG_ level.
  virtual void log(const char* text, int level) = 0;
  // Blocking questions. A host without a user answers with the defaults given.
  virtual bool ask_yes_no(const char* caption, const char* text) = 0;
  virtual bool ask_number(const char* caption, const char* text, int& value) = 0;
  virtual bool ask_text(const char* caption, const char* text, std::string& value) = 0;
};

// Host that records everything and answers from canned values; used by tests and kelvo-cli.
// Safe to use from the engine thread while another thread reads it through the accessors.
class RecordingHost : public Host {
 public:
  struct Call {
    int code;
    int value;
    std::string text;
  };
  std::vector<Call> callbacks;
  std::vector<std::pair<std::string, int>> logs;
  bool answer_yes = true;
  int answer_number = 0;
  std::string answer_text;
  bool echo_logs = false;  // also print log lines to stderr
  mutable std::mutex mutex;

  void callback(int code, int value, const char* text) override;
  void log(const char* text, int level) override;
  bool ask_yes_no(const char* caption, const char* text) override;
  bool ask_number(const char* caption, const char* text, int& value) override;
  bool ask_text(const char* caption, const char* text, std::string& value) override;

  // All log text joined, for assertions.
  std::string log_text() const;
  int count_callbacks(int code) const;
};

}  // namespace kelvo
