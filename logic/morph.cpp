#include "logic/morph.h"

namespace kelvo {

void morph_drag(Engine&, int) {}

}  // namespace kelvo
