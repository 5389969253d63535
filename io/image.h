// Grid images on disk: the 24-bit BMP writer, the BMP to PNG conversion over
// libpng, the thumbnail reduction, the image paths and the forum BBCode lines.
//
// The picture itself is drawn by the display and assembled by the image
// command (control/image_save.h); this module only reads and writes files.
//   io/image.cpp      paths, directory creation, thumbnail, BBCode
//   io/image_bmp.cpp  write_bmp24, bmp2png_v3
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

// The four image backgrounds: "Light Cream", "Bright White", "Forum Light
// Gray", "Forum Dark Gray"; the box background is 0x080808 darker.
constexpr int32_t IMAGE_BACKGROUNDS[4] = {0xECEAE0, 0xFFFFFC, 0xEFEFEC, 0xDEE3E8};
constexpr int32_t IMAGE_BG_STEP = 0x080808;
// The web location of the BBCode lines.
constexpr const char* IMAGE_WEB_ROOT = "ROOT";

// ---- files (image_bmp.cpp) ----
// Writes a 24-bit uncompressed BMP of h rows of w pixels (bytes blue, green,
// red; row y at bgr + y * stride, top row first). False when the file cannot be
// created or written; a partial file is removed.
bool write_bmp24(const std::string& path, int w, int h, const uint8_t* bgr, size_t stride);
// Converts a 24-bit BMP to an 8-bit RGB PNG: 1 done, 0 failed with the reason
// ("Cannot open BMP file: %s\n", "Invalid or unsupported BMP: %s\n", "Failed to
// read BMP pixels: %s\n", "Cannot open PNG file: %s\n") in msg and on stderr.
// The PNG is written beside the target and renamed over it: a failure leaves
// no partial PNG and keeps an older one.
int bmp2png_v3(const std::string& bmp, const std::string& png, std::string* msg = nullptr);

// ---- paths and texts (image.cpp) ----
// A directory with every '\' turned into '/' and one '/' at the end.
std::string image_dir_text(const std::string& dir);
// dir/name + ext ("dir/name.png", "dir/namet.bmp" with suffix "t").
std::string image_file(const std::string& dir, const std::string& name, const char* suffix,
                       const char* ext);
// An image name is a plain file name: not empty, no '/' or '\', not "." or "..",
// no control characters (a newline would split the printed path and BBCode).
bool image_name_ok(const std::string& name);
// Whether text holds a control character (below 0x20, or 0x7f).
bool has_control_chars(const std::string& text);
// Creates the directory and its missing parents; false with the reason in err.
bool make_image_dir(const std::string& dir, std::string& err);
// The BBCode of an image: "[img]http://WEB/NAME.png[/img]", or with a
// thumbnail "[url=http://WEB/NAME.png][img]http://WEB/NAMEt.png[/img][/url]";
// every '\' becomes '/'.
std::string image_bbcode(const std::string& web, const std::string& name, bool thumb);
// Thumbnail size of a w x h picture: a third, or 200 pixels wide with
// "Equal Thumb Size".
void thumb_size(int w, int h, bool equal, int& tw, int& th);
// Box-filtered reduction of a BGR picture to tw x th pixels (tightly packed).
void make_thumbnail(const uint8_t* bgr, int w, int h, size_t stride, int tw, int th,
                    std::vector<uint8_t>& out);

}  // namespace kelvo
