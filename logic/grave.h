// The result map: per candidate, the results on show that the solver applies.
//
// bury_the_dead copies the last analysis's marks (kzbit) of live candidates
// into grave; marks accumulate until clear_grave (new puzzle, a recorded step,
// an assumption starts). Removing a candidate clears its mark (model/edit.cpp).
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

enum : uint8_t {
  GRAVE_LINKELIM = 0x01,  // eliminated through a link
  GRAVE_NEVER = 0x02,     // proven never true
  GRAVE_TRUE = 0x04,      // proven true (an assignment)
};

struct GraveState {
  uint8_t grave[729] = {};
  int g_live = 0;  // candidates marked true
  int g_dead = 0;  // marked never true
  int g_kill = 0;  // marked eliminated through a link
};

void bury_the_dead(Engine& e);
void clear_grave(Engine& e);

}  // namespace kelvo
