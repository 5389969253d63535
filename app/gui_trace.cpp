/*
 * Reads KELVO_TRACE once, on the first call, and keeps the answer; gui_tracef prints and flushes
 * only while it is on.
 */
#include "app/gui_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kelvo {

bool gui_trace() {
  static const bool on = [] {
    const char* v = std::getenv("KELVO_TRACE");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  return on;
}

void gui_tracef(const char* fmt, ...) {
  if (!gui_trace()) return;
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(stdout, fmt, ap);
  va_end(ap);
  std::fflush(stdout);
}

}  // namespace kelvo
