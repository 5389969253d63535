// Cover search and set conversion: automatic linking, candidate-mode analysis, link removal and truth conversion.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

struct CoverState {};

}  // namespace kelvo
