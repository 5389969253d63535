// Writing 8-bit RGB PNG files with libpng.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

// Writes h rows of w RGB pixels; row y starts at rows + y * stride (stride >= 3 * w
// bytes). On failure returns false, removes any partial file and puts the reason
// in *err when err is given.
bool write_png_rgb(const std::string& path, int w, int h, const uint8_t* rows, size_t stride,
                   std::string* err = nullptr);

}  // namespace kelvo
