// The processor's time-stamp counter, its calibration and sleeping.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

// Raw counter ticks (nanoseconds of the steady clock where there is no counter).
uint64_t getcputic();
// Measures ticks per millisecond into e.loop.g_clockref (and per microsecond into
// g_clockrefu); also seeds e.loop.seed_ticks.
void calibrate_clock(Engine& e);
void SudSleep(int ms);

}  // namespace kelvo
