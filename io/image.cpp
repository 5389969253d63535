#include "io/image.h"

namespace kelvo {

void save_region_image(Engine&, int, int, int, int) {}

}  // namespace kelvo
