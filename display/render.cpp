#include "display/render.h"

#include "engine/engine.h"
#include "engine/loop_deps.h"

namespace kelvo {

void fill_frame(Engine& e, int32_t colour) {
  std::vector<uint8_t>& p = e.gx.prb;
  for (size_t i = 0; i + 2 < p.size(); i += 3) {
    p[i] = static_cast<uint8_t>(colour);
    p[i + 1] = static_cast<uint8_t>(colour >> 8);
    p[i + 2] = static_cast<uint8_t>(colour >> 16);
  }
}

void render_frame(Engine& e) {
  fill_frame(e, e.gx.g_cube_bg);
  to_windows(e);
}

}  // namespace kelvo
