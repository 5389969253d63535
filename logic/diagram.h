// The logic diagram of a path: truths down the side, links across.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

struct DiagramState {};

}  // namespace kelvo
