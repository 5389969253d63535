// The almost locked / almost hidden set table and the ALS cover search.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

struct AlsState {};

}  // namespace kelvo
