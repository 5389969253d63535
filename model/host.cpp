/*
 * RecordingHost stores every callback and log line under its mutex and answers the blocking
 * questions from its canned fields. The free functions send engine output to e.host and do nothing
 * when it is null, which lets the engine run without a host.
 */
#include "model/host.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "control/engine.h"
#include "model/trace.h"

namespace kelvo {

void RecordingHost::callback(int code, int value, const char* text) {
  std::lock_guard<std::mutex> g(mutex);
  // A null text is stored as an empty string, so recorded calls always hold a valid string.
  callbacks.push_back({code, value, text ? text : ""});
}

void RecordingHost::log(const char* text, int level) {
  std::lock_guard<std::mutex> g(mutex);
  logs.emplace_back(text ? text : "", level);
  if (echo_logs) std::fputs(text, stderr);
}

bool RecordingHost::ask_yes_no(const char*, const char*) { return answer_yes; }

bool RecordingHost::ask_number(const char*, const char*, int& value) {
  // The canned number is written even when answer_yes is false.
  value = answer_number;
  return answer_yes;
}

bool RecordingHost::ask_text(const char*, const char*, std::string& value) {
  value = answer_text;
  return answer_yes;
}

std::string RecordingHost::log_text() const {
  std::lock_guard<std::mutex> g(mutex);
  std::string all;
  for (const auto& l : logs) all += l.first;
  return all;
}

int RecordingHost::count_callbacks(int code) const {
  std::lock_guard<std::mutex> g(mutex);
  int n = 0;
  for (const auto& c : callbacks) n += c.code == code;
  return n;
}

void sim_log(Engine& e, const char* text, int level) {
  if (e.host) e.host->log(text, level);
}

void sim_logf(Engine& e, int level, const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  sim_log(e, buf, level);
}

void sim_trace(Engine& e, const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  const int n = std::vsnprintf(buf, sizeof buf - 1, fmt, ap);
  va_end(ap);
  // The buffer size passed is one short of the buffer, and len is capped at 1022, so a newline and
  // a terminator still fit. vsnprintf returns the untruncated length, so it is clamped: a
  // 2000-character result gives len 1022, buf[1022] becomes the newline and buf[1023] the
  // terminator.
  size_t len = n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buf - 2);
  buf[len] = 0;
  if (len == 0 || buf[len - 1] != '\n') {
    buf[len++] = '\n';
    buf[len] = 0;
  }
  sim_log(e, buf, LOG_TRACE | LOG_PLAIN);
}

void callbackns(Engine& e, int code, int value, const char* text) {
  if (e.host) e.host->callback(code, value, text ? text : "");
}

}  // namespace kelvo
