// User AURs: unique rectangles and certified larger uniqueness patterns.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

struct AurState {};

}  // namespace kelvo
