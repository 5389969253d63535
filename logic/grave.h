// The result map: per candidate, the results on show that the solver applies.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

struct GraveState {};

}  // namespace kelvo
