#include "display/pointer.h"

namespace kelvo {

void set_cursor(Engine&) {}
void chain_click(Engine&, int) {}
bool cube_screen_pos(const Engine&, const int16_t**, const int16_t**) { return false; }

}  // namespace kelvo
