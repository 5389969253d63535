// The frame the engine shows: the scene (for now the flat 2D view) composed in
// the frame buffer, the status texts and statistics published, then handed to
// the GUI through to_windows.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

// Fills the whole frame buffer with one colour.
void fill_frame(Engine& e, int32_t colour);
// Composes the frame in the frame buffer without handing it over.
void compose_frame(Engine& e);
// Draws the current state and posts it (callback 101).
void render_frame(Engine& e);

}  // namespace kelvo
