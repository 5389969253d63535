/*
 * Merges the exitflag, an Escape press and the engine thread's stop request into one poll; a poll
 * that sees a request latches it, so stop_begin cannot clear it before stop_release.
 */
#include "model/stop.h"

#include "control/engine.h"

namespace kelvo {

namespace {

constexpr int32_t KEY_ESCAPE = 27;

// The hook and Escape; true when the request is raised.
bool poll_request(Engine& e) {
  LoopState& L = e.loop;
  StopState& s = e.stop;
  ++s.polls;
  if (s.stop_after > 0 && --s.stop_after == 0) L.exitflag = 1;
  if (L.exitflag.load(std::memory_order_relaxed) == 0) {
    // The compare-exchange takes the key only while it still reads Escape, so one press raises the
    // request once.
    int32_t key = KEY_ESCAPE;
    if (L.w_keycode.load(std::memory_order_relaxed) != KEY_ESCAPE ||
        !L.w_keycode.compare_exchange_strong(key, 0))
      return false;
    L.g_escape_press |= 1;
    L.exitflag = 1;
  }
  return true;
}

}  // namespace

bool stop_requested(Engine& e) {
  const bool raised = poll_request(e) || e.loop.stop_request.load(std::memory_order_relaxed);
  if (raised) e.stop.latched = true;
  return raised;
}

StopPoll::StopPoll(Engine& e) : e_(e), armed_(e.loop.exitflag.load() == 0) {}

bool StopPoll::raised() {
  const bool request = poll_request(e_);
  // The poll runs even when unarmed, so the hook counts and Escape is taken, but then only
  // stop_request raises.
  const bool raised = (armed_ && request) || e_.loop.stop_request.load(std::memory_order_relaxed);
  if (raised) e_.stop.latched = true;
  return raised;
}

bool StopPoll::poll(void* data) { return static_cast<StopPoll*>(data)->raised(); }

bool stop_requested_poll(void* data) { return stop_requested(*static_cast<Engine*>(data)); }

void stop_begin(Engine& e) {
  if (!e.stop.latched) e.loop.exitflag = 0;
}

void stop_release(Engine& e) { e.stop.latched = false; }

}  // namespace kelvo
