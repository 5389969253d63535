// Writing 8-bit RGB PNG files with libpng.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

// What is at a path a PNG is about to be written to: nothing, a regular file
// (replaced after the overwrite question), or something that is never written
// or replaced (a directory, a link, a pipe, a device).
enum class PngTarget { missing, regular, other };
PngTarget png_target(const std::string& path);

// Writes h rows of w RGB pixels; row y starts at rows + y * stride (stride >= 3 * w
// bytes). The file is written under a scratch name beside path and renamed over
// it, so path is either as it was or complete. A path that is not a regular file
// (PngTarget::other) is refused. On failure returns false, removes the scratch
// file (never path) and puts the reason in *err when err is given.
bool write_png_rgb(const std::string& path, int w, int h, const uint8_t* rows, size_t stride,
                   std::string* err = nullptr);

}  // namespace kelvo
