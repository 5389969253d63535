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

class Host {
 public:
  virtual ~Host() = default;
  // Callback codes of the shell: 101 frame ready, 102 editor frame, 104 statistics,
  // 106 dialog, 109 front panel state, 110 log queue; 14, 16, 17 act at once.
  virtual void callback(int code, int value, const char* text) = 0;
  // One log line (ends in a newline). Low four bits of level: colour.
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
