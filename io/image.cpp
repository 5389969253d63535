// Image paths, the image directory, thumbnails and the BBCode lines.
#include "io/image.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kelvo {

namespace {

// Every backslash becomes a forward slash in place, so Windows-style separators give the same
// paths and BBCode text as '/'.
void forward_slashes(std::string& s) { std::replace(s.begin(), s.end(), '\\', '/'); }

}  // namespace

std::string image_dir_text(const std::string& dir) {
  // An empty directory means the current one, so d is never empty and d.back() always has a
  // character: "" becomes "./".
  std::string d = dir.empty() ? "." : dir;
  forward_slashes(d);
  if (d.back() != '/') d += '/';
  return d;
}

std::string image_file(const std::string& dir, const std::string& name, const char* suffix,
                       const char* ext) {
  return image_dir_text(dir) + name + suffix + ext;
}

bool image_name_ok(const std::string& name) {
  // Refusing '/' and '\' keeps the image inside its directory; "." and ".." would name a
  // directory, not a file.
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos && !has_control_chars(name);
}

bool has_control_chars(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

bool make_image_dir(const std::string& dir, std::string& err) {
  const std::string d = image_dir_text(dir);
  // Each prefix ending in '/' in turn; existing directories are fine.
  for (size_t i = 1; i <= d.size(); ++i) {
    if (i < d.size() && d[i] != '/') continue;
    const std::string part = d.substr(0, i);
    if (part == "." || part == "..") continue;
    struct stat st;
    if (stat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        err = part + " is not a directory";
        return false;
      }
      continue;
    }
    // EEXIST counts as success, so a directory made by another process between the stat and the
    // mkdir is no error.
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
      err = part + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

std::string image_bbcode(const std::string& web, const std::string& name, bool thumb) {
  std::string s;
  if (thumb)
    s = "[url=http://" + web + "/" + name + ".png][img]http://" + web + "/" + name +
        "t.png[/img][/url]";
  else
    s = "[img]http://" + web + "/" + name + ".png[/img]";
  forward_slashes(s);
  return s;
}

void thumb_size(int w, int h, bool equal, int& tw, int& th) {
  if (equal) {
    tw = 200;
    // The height keeps the aspect ratio, computed in 64 bits: 600 x 450 gives 200 x 150; max(w, 1)
    // avoids dividing by zero and the result is at least 1.
    th = std::max(1, int(int64_t(h) * 200 / std::max(w, 1)));
  } else {
    tw = std::max(1, w / 3);
    th = std::max(1, h / 3);
  }
}

void make_thumbnail(const uint8_t* bgr, int w, int h, size_t stride, int tw, int th,
                    std::vector<uint8_t>& out) {
  out.assign(size_t(3) * tw * th, 0);
  for (int ty = 0; ty < th; ++ty) {
    // Source rows [y0, y1) run from floor(ty*h/th) to floor((ty+1)*h/th), at least one row: with h
    // = 450 and th = 150, row ty averages rows 3ty to 3ty+2, and an enlargement repeats rows.
    const int y0 = int(int64_t(ty) * h / th), y1 = std::max(y0 + 1, int(int64_t(ty + 1) * h / th));
    for (int tx = 0; tx < tw; ++tx) {
      const int x0 = int(int64_t(tx) * w / tw), x1 = std::max(x0 + 1, int(int64_t(tx + 1) * w / tw));
      unsigned sum[3] = {0, 0, 0}, n = 0;
      for (int y = y0; y < y1 && y < h; ++y)
        for (int x = x0; x < x1 && x < w; ++x, ++n) {
          const uint8_t* p = bgr + size_t(y) * stride + 3 * size_t(x);
          for (int k = 0; k < 3; ++k) sum[k] += p[k];
        }
      uint8_t* q = &out[3 * (size_t(ty) * tw + tx)];
      // Rounded mean, with half of n added before the division; an empty box gives black.
      for (int k = 0; k < 3; ++k) q[k] = uint8_t(n ? (sum[k] + n / 2) / n : 0);
    }
  }
}

}  // namespace kelvo
