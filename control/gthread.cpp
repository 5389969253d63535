/*
 * Starts and joins threads in the twelve-slot pool, and rabcode maps request types onto it. The
 * engine thread holds Engine::lock for the whole of kelv_main and records itself as lock_owner, so
 * only that thread's idle sleeps give the lock up.
 */
#include "control/gthread.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "control/engine.h"
#include "model/trace.h"

namespace kelvo {

void simx_thread(Engine& e, int) {
  e.loop.simx_is_running = 1;
  std::lock_guard<std::mutex> hold(e.lock);
  e.loop.lock_owner = std::this_thread::get_id();
  kelv_main(e);
  e.loop.lock_owner = std::thread::id();
}

void start_cpu_threads(Engine& e, int mask, CpuFn fn) {
  for (int i = 0; i < ThreadPool::kSlots; ++i) {
    // Bit i of mask selects slot i: 1 << 2 (4) starts slot 2 only.
    if (!(mask & (1 << i))) continue;
    try {
      e.pool.slot[i] = std::thread([&e, fn, i] {
        e.pool.running[i] = 1;
        fn(e, i);
        e.pool.running[i] = 0;
      });
    } catch (const std::system_error&) {
      sim_trace(e, "cpu thread creation failed");
      std::exit(1);
    }
  }
}

void stop_cpu_threads(Engine& e) {
  e.loop.stop_request = true;
  e.loop.exitflag = 1;
  for (auto& t : e.pool.slot)
    if (t.joinable()) t.join();
  for (auto& r : e.pool.running) r = 0;
}

int rabcode(Engine& e, int type) {
  sim_trace(e, "gthread rabcode() called");
  switch (type) {
    case 1:
      // Cleared first, or KELVO would return KELVO_STOP at its first poll.
      e.loop.stop_request = false;
      start_cpu_threads(e, 1 << 2, simx_thread);
      return 0;
    case 2:
      stop_cpu_threads(e);
      return 0;
    case 3:
      sim_trace(e, "gthread: pause");
      return 0;
    case 4:
      sim_trace(e, "gthread: resume");
      return 0;
    default:
      return -1;
  }
}

}  // namespace kelvo
