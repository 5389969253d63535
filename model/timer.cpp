// Timers on the processor's time-stamp counter, calibrated against the C clock.
#include <chrono>
#include <ctime>
#include <thread>

#include "model/timer.h"

#include "control/engine.h"

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace kelvo {

uint64_t getcputic() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  // No usable counter: nanoseconds of the steady clock stand in for ticks.
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

// Ticks per millisecond over at least 400 ms of the C library clock (milliseconds
// of process time are unreliable on an idle thread, so the wall clock is used),
// clamped so that timing arithmetic never divides by a tiny or huge rate.
void calibrate_clock(Engine& e) {
  using clock = std::chrono::steady_clock;
  const uint64_t t0 = getcputic();
  e.loop.seed_ticks = t0;
  const auto c0 = clock::now();
  while (clock::now() - c0 < std::chrono::milliseconds(400))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const int64_t ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - c0).count();
  const int64_t rate = (static_cast<int64_t>(getcputic() - t0) - 13) / (ms > 0 ? ms : 400);
  if (rate < 200000) {
    e.loop.g_clockref = 200000;
    e.loop.g_clockrefu = 200;
  } else if (rate > 9000000) {
    e.loop.g_clockref = 9000000;
    e.loop.g_clockrefu = 9000;
  } else {
    e.loop.g_clockref = rate;
    e.loop.g_clockrefu = rate / 1000;
  }
}

void SudSleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace kelvo
