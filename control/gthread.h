// The cpu thread table: twelve slots; the engine thread runs in slot 2.
//
// Cancelling is orderly: the stop request makes the engine loop return at its
// next poll (long operations see exitflag), and the slot's thread is joined.
#pragma once

#include <atomic>
#include <thread>

namespace kelvo {

struct Engine;

using CpuFn = void (*)(Engine& e, int slot);

struct ThreadPool {
  static constexpr int kSlots = 12;
  std::thread slot[kSlots];
  std::atomic<int> running[kSlots] = {};
};

// 1 start the engine thread, 2 cancel every running thread, 3/4 pause/resume lines.
int rabcode(Engine& e, int type);
void start_cpu_threads(Engine& e, int mask, CpuFn fn);
void stop_cpu_threads(Engine& e);
// Thread entry of the engine: marks it running and runs kelv_main.
void simx_thread(Engine& e, int slot);

}  // namespace kelvo
