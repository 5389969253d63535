/*
 * Records every callback and log line from the engine in memory under one mutex, so threads may
 * report at the same time, and answers each question with the preset answer_yes, answer_number and
 * answer_text fields.
 */
#include "engine/host.h"

#include <cstdio>

namespace kelvo {

void RecordingHost::callback(int code, int value, const char* text) {
  std::lock_guard<std::mutex> g(mutex);
  callbacks.push_back({code, value, text ? text : ""});
}

void RecordingHost::log(const char* text, int level) {
  std::lock_guard<std::mutex> g(mutex);
  logs.emplace_back(text ? text : "", level);
  if (echo_logs) std::fputs(text, stderr);
}

// Both prompt texts are ignored; the answer never depends on the question.
bool RecordingHost::ask_yes_no(const char*, const char*) { return answer_yes; }

bool RecordingHost::ask_number(const char*, const char*, int& value) {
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
  // Messages are joined with no separator, so line breaks come only from the messages themselves.
  for (const auto& l : logs) all += l.first;
  return all;
}

int RecordingHost::count_callbacks(int code) const {
  std::lock_guard<std::mutex> g(mutex);
  int n = 0;
  for (const auto& c : callbacks) n += c.code == code;
  return n;
}

}  // namespace kelvo
