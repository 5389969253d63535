// PNG writer over libpng. libpng reports errors by longjmp, so nothing with a
// destructor lives across the setjmp point.
#include "io/writepng.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "io/scratch.h"

namespace kelvo {

namespace {

// Always returns false, so a caller can return its result directly. The message reads "cannot
// write PATH: WHY" and is stored only when err is given.
bool fail(std::string* err, const std::string& path, const char* why) {
  if (err) *err = "cannot write " + path + ": " + why;
  return false;
}

// The libpng part, kept free of C++ objects because of the longjmp.
bool write_rows(std::FILE* fp, int w, int h, const uint8_t* rows, size_t stride) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Any libpng error after this point longjmps back here. The structs are freed and false is
  // returned, while the FILE stays open for the caller to abort.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, fp);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(rows + size_t(y) * stride));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

PngTarget png_target(const std::string& path) {
  struct stat st {};
  // lstat does not follow a link, so a link, even one to a regular file, counts as other. Only
  // ENOENT means missing; any other lstat failure also counts as other.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? PngTarget::missing : PngTarget::other;
  return S_ISREG(st.st_mode) ? PngTarget::regular : PngTarget::other;
}

bool write_png_rgb(const std::string& path, int w, int h, const uint8_t* rows, size_t stride,
                   std::string* err) {
  // The stride must cover a full RGB row: w = 100 needs at least 300 bytes.
  if (w <= 0 || h <= 0 || !rows || stride < size_t(3) * w) return fail(err, path, "bad image size");
  if (path.empty() || path.back() == '/') return fail(err, path, "not a file name");
  if (png_target(path) == PngTarget::other)
    return fail(err, path, "not a regular file (a directory, link, pipe or device is not replaced)");
  ScratchFile out(path);
  if (!out) return fail(err, path, std::strerror(out.error()));
  const bool ok = write_rows(out.file().get(), w, h, rows, stride);
  if (!ok) {
    out.abort();
    return fail(err, path, "write error");
  }
  // A failed commit reports the scratch file's own error, or EIO when it recorded none.
  if (!out.commit()) return fail(err, path, std::strerror(out.error() ? out.error() : EIO));
  return true;
}

}  // namespace kelvo
