// Cover groups of a path's links and minimal exact covers.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

struct CoverGroupState {};

}  // namespace kelvo
