// The run-time half of the build's x86-64 level: the programs call this
// first thing and refuse to start on a processor without the instructions.
#include "model/cpu_check.h"

namespace kelvo {

bool cpu_supports_build(const char*& missing) {
  missing = "";
#if defined(__x86_64__)
  __builtin_cpu_init();
#if defined(__POPCNT__)
  if (!__builtin_cpu_supports("popcnt")) {
    missing = "POPCNT";
    return false;
  }
#endif
#if defined(__SSE4_2__)
  if (!__builtin_cpu_supports("sse4.2")) {
    missing = "SSE4.2";
    return false;
  }
#endif
#endif
  return true;
}

}  // namespace kelvo
