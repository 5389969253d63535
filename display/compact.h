// The compact layout switch of the main window.
//
// Maximising the window swaps the normal layout (statistics, slider and log
// beside the board) and the compact one (the board alone): bit 0x0800 of the
// display option word. At expert level 0 the program always runs compact.
#pragma once

namespace kelvo {

struct Engine;

// Applies one maximise of the main window; returns whether the compact layout is now on.
// Call with the engine lock held; the caller then lays the window out again.
bool toggle_compact(Engine& e, int x_level);

}  // namespace kelvo
