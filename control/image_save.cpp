// Grid images: the picture on the image background, the BMP and PNG files,
// the thumbnail and the dump line (see image_save.h).
#include "control/image_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "control/engine.h"
#include "display/cube3d.h"
#include "display/gx.h"
#include "display/pointer.h"
#include "io/export.h"
#include "io/image.h"
#include "io/writepng.h"

namespace kelvo {

namespace {

constexpr const char* kNoOutput = "Can't open output, check image directory setting\n";
constexpr int kMargin = 12;  // background around the board in the picture

// A new empty file dir/.NAME-XXXXXX.bmp; empty when none can be made.
std::string scratch_bmp(const std::string& dir, const std::string& name) {
  std::string path = dir + "." + name + "-XXXXXX.bmp";
  std::vector<char> buf(path.begin(), path.end());
  buf.push_back(0);
  const int fd = mkstemps(buf.data(), 4);
  if (fd < 0) return std::string();
  close(fd);
  return std::string(buf.data());
}

struct Rect {
  int x, y, w, h;
};

// The board with the legend beside it in the flat view; the window's view of the cube.
Rect picture_rect(const Engine& e, const ImageRequest& rq) {
  Rect r{};
  if (rq.region) {
    r.x = std::min(rq.x0, rq.x1);
    r.y = std::min(rq.y0, rq.y1);
    r.w = std::abs(rq.x1 - rq.x0) + 1;
    r.h = std::abs(rq.y1 - rq.y0) + 1;
  } else if (e.scene.cube) {
    window_origin(e, r.x, r.y);
    r.w = OBUF_W;
    r.h = OBUF_H;
  } else {
    const int S = e.grid.S3DSIZE;
    r.x = SCENE_CX - S / 2 - kMargin;
    r.y = SCENE_CY - S / 2 - kMargin;
    r.w = 2 * S - 119;
    r.h = S + 1 + 2 * kMargin;
  }
  // Kept inside the frame buffer.
  r.x = std::clamp(r.x, 0, PRB_W - 1);
  r.y = std::clamp(r.y, 0, PRB_H - 1);
  r.w = std::clamp(r.w, 1, PRB_W - r.x);
  r.h = std::clamp(r.h, 1, PRB_H - r.y);
  return r;
}

void put(uint8_t* p, int32_t c) {
  p[0] = uint8_t(c);
  p[1] = uint8_t(c >> 8);
  p[2] = uint8_t(c >> 16);
}

// A raised frame: three lines, light on the top and left, dark on the bottom and right.
void raised_border(std::vector<uint8_t>& px, int w, int h) {
  static constexpr int32_t kLight[3] = {0xFFFFFF, 0xF0F0F0, 0xE0E0E0};
  static constexpr int32_t kDark[3] = {0x606060, 0x909090, 0xB8B8B8};
  for (int k = 0; k < 3 && 2 * k < std::min(w, h); ++k) {
    for (int x = k; x < w - k; ++x) {
      put(&px[3 * (size_t(k) * w + x)], kLight[k]);
      put(&px[3 * (size_t(h - 1 - k) * w + x)], kDark[k]);
    }
    for (int y = k; y < h - k; ++y) {
      put(&px[3 * (size_t(y) * w + k)], kLight[k]);
      put(&px[3 * (size_t(y) * w + w - 1 - k)], kDark[k]);
    }
  }
}

// Draws the frame on the image background and copies the picture out; the
// engine's colours are back as they were afterwards.
std::vector<uint8_t> draw_picture(Engine& e, const ImageRequest& rq, Rect& r) {
  DisplayState& g = e.gx;
  const int32_t keep[4] = {g.g_cube_bg, g.g_cube_bg2, g.bgcol, g.bgcol2};
  const int32_t bg = image_background(e) & 0xFFFFFC;
  g.g_cube_bg = g.bgcol = bg;
  g.g_cube_bg2 = g.bgcol2 = bg - IMAGE_BG_STEP;
  // The flat board is laid opaque, so its boxes keep their exact colours.
  const float trans = e.cs.g_trans;
  if (e.cs.board_mode & BOARD_2D) e.cs.g_trans = 1.0f;
  g.g_flash = 1;  // the flat view's sharpening is written back into the frame
  render_frame(e);
  g.g_flash = 0;
  e.cs.g_trans = trans;
  g.g_cube_bg = keep[0];
  g.g_cube_bg2 = keep[1];
  g.bgcol = keep[2];
  g.bgcol2 = keep[3];
  e.loop.g_redraw = 1;
  r = picture_rect(e, rq);
  std::vector<uint8_t> px(size_t(3) * r.w * r.h);
  for (int y = 0; y < r.h; ++y)
    std::memcpy(&px[size_t(3) * r.w * y], &g.prb[3 * (size_t(r.y + y) * PRB_W + r.x)],
                size_t(3) * r.w);
  return px;
}

}  // namespace

std::string image_directory(const Engine& e) {
  std::string dir(e.defs.imagedir, strnlen(e.defs.imagedir, sizeof e.defs.imagedir));
  dir = image_dir_text(dir);
  if (dir[0] != '/') {
    if (dir.rfind("./", 0) == 0) dir.erase(0, 2);
    dir = image_dir_text(e.files.suddirname.empty() ? "." : e.files.suddirname) + dir;
  }
  return dir;
}

std::string next_image_name(const Engine& e) {
  char name[32];
  std::snprintf(name, sizeof name, "kelvo%03d", e.scene.image_index);
  return name;
}

int savebmp_24bit(Engine& e, const ImageRequest& rq, ImageResult* out) {
  if (!e.gx.prb.size()) gx_alloc(e);
  if (!image_name_ok(rq.name)) {
    sim_log(e, "Bad image name\n", LOG_ERROR);
    return 0;
  }
  const std::string dir = image_directory(e);
  std::string err;
  if (has_control_chars(dir) || !make_image_dir(dir, err)) {
    sim_log(e, kNoOutput, LOG_ERROR);
    return 0;
  }
  const bool thumb = dfs_u16(e, DFS_DISPLAY) & DISP_THUMBNAILS;
  const std::string png = image_file(dir, rq.name, "", ".png");
  const std::string tpng = image_file(dir, rq.name, "t", ".png");
  // Both targets are checked before either is written: a directory, link,
  // pipe or device is never replaced, an existing picture only when confirmed.
  for (const std::string* target : {&png, &tpng}) {
    if (target == &tpng && !thumb) continue;
    const PngTarget t = png_target(*target);
    if (t == PngTarget::other) {
      sim_logf(e, LOG_ERROR, "Not a regular file, not replaced: %s\n", target->c_str());
      return 0;
    }
    if (t == PngTarget::regular) {
      const std::string q = "File " + *target + " exists. Overwrite?";
      if (!e.host || !e.host->ask_yes_no("Save Grid Image", q.c_str())) {
        sim_logf(e, LOG_NOTE, "Not overwritten: %s\n", target->c_str());
        return 0;
      }
    }
  }
  // The BMP files are scratch files of their own beside the PNGs, so that a
  // picture of the user's called NAME.bmp is neither overwritten nor removed.
  const std::string bmp = scratch_bmp(dir, rq.name);
  const std::string tbmp = bmp.empty() ? bmp : scratch_bmp(dir, rq.name + "t");
  if (bmp.empty() || tbmp.empty()) {
    if (!bmp.empty()) std::remove(bmp.c_str());
    sim_log(e, kNoOutput, LOG_ERROR);
    return 0;
  }

  Rect r;
  std::vector<uint8_t> px = draw_picture(e, rq, r);
  if (rq.border) raised_border(px, r.w, r.h);
  if (!write_bmp24(bmp, r.w, r.h, px.data(), size_t(3) * r.w)) {
    std::remove(bmp.c_str());
    std::remove(tbmp.c_str());
    sim_log(e, kNoOutput, LOG_ERROR);
    return 0;
  }
  bool ok = true;
  if (thumb) {
    int tw, th;
    thumb_size(r.w, r.h, dfs_u16(e, DFS_OPTIONS2) & OPT2_EQUAL_THUMBS, tw, th);
    std::vector<uint8_t> small;
    try {
      make_thumbnail(px.data(), r.w, r.h, size_t(3) * r.w, tw, th, small);
    } catch (...) {
      sim_log(e, "can't malloc thumb\n", LOG_ERROR);
      ok = false;
    }
    if (ok && !write_bmp24(tbmp, tw, th, small.data(), size_t(3) * tw)) {
      sim_log(e, kNoOutput, LOG_ERROR);
      ok = false;
    }
  }
  std::string msg;
  if (ok && !bmp2png_v3(bmp, png, &msg)) ok = false;
  if (ok && thumb && !bmp2png_v3(tbmp, tpng, &msg)) ok = false;
  if (!msg.empty()) sim_log(e, msg.c_str(), LOG_ERROR);
  // The BMP files are scratch: gone whatever happened.
  std::remove(bmp.c_str());
  std::remove(tbmp.c_str());
  if (!ok) return 0;

  const std::string line =
      e.scene.image_bbcode ? image_bbcode(IMAGE_WEB_ROOT, rq.name, thumb) : png;
  if (rq.dump) dump_string(e, line.c_str(), 1);
  ++e.scene.image_index;
  sim_logf(e, LOG_SUCCESS, "Image saved: %s\n", png.c_str());
  if (out) {
    out->png = png;
    out->thumb = thumb ? tpng : std::string();
    out->line = line;
  }
  return 1;
}

void save_region_image(Engine& e, int x0, int y0, int x1, int y1) {
  SceneState& v = e.scene;
  v.region[0] = x0;
  v.region[1] = y0;
  v.region[2] = x1;
  v.region[3] = y1;
  v.have_region = true;
  ImageRequest rq;
  rq.name = next_image_name(e);
  rq.region = true;
  rq.x0 = x0;
  rq.y0 = y0;
  rq.x1 = x1;
  rq.y1 = y1;
  savebmp_24bit(e, rq);
}

bool image_command(Engine& e, int id) {
  switch (id) {
    case 171:
    case 168: {
      ImageRequest rq;
      rq.name = next_image_name(e);
      rq.border = id == 168;
      savebmp_24bit(e, rq);
      return true;
    }
    case 170: {
      const SceneState& v = e.scene;
      if (!v.have_region) {
        sim_log(e, "No region selected yet\n", LOG_ERROR);
        return true;
      }
      save_region_image(e, v.region[0], v.region[1], v.region[2], v.region[3]);
      return true;
    }
    case 169:
      rubber_band(e);
      return true;
    default:
      return false;
  }
}

}  // namespace kelvo
