// Cover search and set conversion: automatic linking, candidate-mode analysis, link removal and truth conversion.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

struct CoverState {};

// Drops every link the path's results do not need; -999999, or kept links minus truths.
int remove_coversets_dlx(Engine& e, int pathno);

}  // namespace kelvo
