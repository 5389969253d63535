// The Save Images menu: the grid image, with its border, the rubber-band
// region and the last region again, and the image directory and file index.
// The pictures and files are made by control/image_save.h.
#pragma once

namespace kelvo {

struct Engine;
class SimFrame;

// Runs image command id on the GUI thread; false when id is not one of them.
bool image_gui_command(SimFrame& frame, Engine& e, int id);

}  // namespace kelvo
