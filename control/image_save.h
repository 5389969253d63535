// Saving the grid as an image: the picture drawn on the chosen image
// background, written as a 24-bit BMP beside its PNG, converted, the BMP
// scratch files removed, and the BBCode lines (or the PNG path) appended to
// "xdump.txt". The menu's image commands and the rubber band end here.
#pragma once

#include <string>

namespace kelvo {

struct Engine;

struct ImageRequest {
  std::string name;     // the image name: dir/NAME.png, dir/NAMEt.png
  bool border = false;  // a raised frame around the picture
  bool region = false;  // the frame-buffer rectangle below instead of the board
  bool dump = true;     // the line goes to "xdump.txt" (the menu's commands)
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct ImageResult {
  std::string png, thumb;  // paths written (thumb empty without a thumbnail)
  std::string line;        // what went to "xdump.txt"
};

// The image directory of the defaults with '/' separators; a relative one is
// taken from the home directory.
std::string image_directory(const Engine& e);
// The next image name, "kelvoNNN" from the image index.
std::string next_image_name(const Engine& e);
// 1 saved; 0 refused (the overwrite question) or failed, with its message logged.
int savebmp_24bit(Engine& e, const ImageRequest& rq, ImageResult* out = nullptr);
// The region framed with the rubber band (frame-buffer pixels), saved as the next image.
void save_region_image(Engine& e, int x0, int y0, int x1, int y1);
// The menu's image commands: 171 the grid, 168 with the raised border, 170 the
// last region again, 169 starts the rubber band. False for other ids.
bool image_command(Engine& e, int id);

}  // namespace kelvo
