// The stop request of long engine operations, polled by every long loop.
//
// An operation that can take long runs with exitflag 0; the GUI's Stop
// command, a command that arrives meanwhile, a full edit buffer or the end of
// the engine thread raise the request, and Escape typed while the operation
// runs raises it too (the poll takes the key). A loop polls often enough that
// it ends within a few milliseconds of the request: after every result, and
// inside the searches every few thousand nodes.
//
// A stop ends the whole command, not only the loop that saw it: exitflag
// also reads 1 while the engine is idle, so an operation of its own that
// starts later in the same command (the analysis of the frame that closes
// it, a cover command's run) would clear the request and start afresh. A
// poll that sees the request therefore latches it until the engine waits for
// its next command (stop_release), and stop_begin leaves the request raised
// meanwhile: such an operation then ends at its first poll.
//
// Test hook: StopState::stop_after > 0 raises the request at that poll, so a
// test can prove that a loop polls and honours the request wherever it is.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

struct StopState {
  int64_t stop_after = 0;  // test hook: a positive value raises the request at that poll
  int64_t polls = 0;       // polls made, for tests
  bool latched = false;    // a poll saw the request during the current command
};

// Polls the stop request; true when it is raised (exitflag nonzero, or the
// engine thread is asked to end). Cheap enough for inner loops: a few relaxed
// loads.
bool stop_requested(Engine& e);

// The stop request as a loop sees it that may run both inside an operation
// and while the engine is idle (the evaluation of a grid, an AUR check, a
// cover count): exitflag counts only when an operation was running as the
// loop began; the end of the engine thread always counts.
class StopPoll {
 public:
  explicit StopPoll(Engine& e);
  bool raised();
  // For the exact-cover solver's poll (exact_stop): data is the StopPoll.
  static bool poll(void* data);

 private:
  Engine& e_;
  bool armed_;
};

// exact_stop callback over the plain request: data is the Engine.
bool stop_requested_poll(void* data);

// An operation of its own starts: the stop request is cleared, unless a stop
// of the current command is latched.
void stop_begin(Engine& e);
// The engine waits for its next command (or takes one): the latch is released.
void stop_release(Engine& e);

}  // namespace kelvo
