// The frame the engine shows: the board and the statistics drawn into the
// frame buffer, then handed to the GUI through to_windows.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

// Fills the whole frame buffer with one colour.
void fill_frame(Engine& e, int32_t colour);
// Draws the current state and posts it (callback 101).
void render_frame(Engine& e);

}  // namespace kelvo
