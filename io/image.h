// Images of the grid saved as PNG files.
//
// Placeholder until the image export arrives: saving a framed region does nothing.
#pragma once

namespace kelvo {

struct Engine;

// Saves the frame region between panel points (x0, y0) and (x1, y1).
void save_region_image(Engine& e, int x0, int y0, int x1, int y1);

}  // namespace kelvo
