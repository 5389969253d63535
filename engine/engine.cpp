/*
 * Routes logging and host callbacks through e.host, dropping them when no host is set; the
 * destructor stops the worker pool.
 */
#include "engine/engine.h"

#include <cstdio>

namespace kelvo {

Engine::Engine() = default;

Engine::~Engine() {
  // Calls stop_cpu_threads at most once, and only when some pool slot still holds a joinable
  // thread.
  for (const auto& t : pool.slot)
    if (t.joinable()) {
      stop_cpu_threads(*this);
      break;
    }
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

void callbackns(Engine& e, int code, int value, const char* text) {
  if (e.host) e.host->callback(code, value, text ? text : "");
}

}  // namespace kelvo
