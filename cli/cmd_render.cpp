// kelvo-cli render: draws a puzzle the way the window shows it and saves the
// window image as a PNG.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/home_dir.h"
#include "cli/input.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/puzzle_load.h"
#include "display/cube3d.h"
#include "display/render.h"
#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "model/singles.h"
#include "io/writepng.h"

namespace kelvo::cli {

namespace {

int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli render: %s\n", msg.c_str());
  return 1;
}

// Display options bits of each grid size.
bool size_bits(int size, uint16_t& bits) {
  switch (size) {
    case 504:
      bits = 0;
      return true;
    case 432:
      bits = DISP_GRID_STEP;
      return true;
    case 396:
      bits = DISP_SMALL_GRID;
      return true;
    case 360:
      bits = DISP_SMALL_GRID | DISP_GRID_STEP;
      return true;
    default:
      return false;
  }
}

bool parse_float(const std::string& s, float& v) {
  char* end = nullptr;
  v = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == 0 && std::isfinite(v);
}

int cmd_render(const std::vector<std::string>& args) {
  std::string puzzle, out, sets;
  int size = 432;
  bool cube = false, have_angles = false, have_sets = false;
  float angles[3] = {};
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (args[i] == "--size" && i + 1 < args.size()) {
      const std::string& s = args[++i];
      char* end = nullptr;
      const long v = std::strtol(s.c_str(), &end, 10);
      size = (end && *end == 0 && !s.empty()) ? int(v) : -1;
    } else if (args[i] == "--3d") {
      cube = true;
    } else if (args[i] == "--angles") {
      if (i + 3 >= args.size()) return fail("--angles needs three numbers (radians)");
      for (float& a : angles)
        if (!parse_float(args[++i], a)) return fail("--angles needs three numbers (radians)");
      have_angles = true;
    } else if (args[i] == "--sets" && i + 1 < args.size()) {
      sets = args[++i];
      have_sets = true;
    } else if (puzzle.empty() && (args[i] == "-" || args[i].rfind("--", 0) != 0)) {
      puzzle = args[i];
    } else {
      return fail("unexpected argument '" + args[i] + "'");
    }
  }
  if (puzzle.empty() || out.empty())
    return fail("usage: render PUZZLE --out FILE.png [--size N] [--3d] [--angles AX AY AZ] "
                "[--sets SETS]");
  if (puzzle == "-" && sets == "-") return fail("only one argument can be read from '-'");
  uint16_t bits = 0;
  if (!size_bits(size, bits)) return fail("size must be 360, 396, 432 or 504");
  std::string text, set_text, err;
  if (!one_puzzle(puzzle, text, err)) return fail(err);
  if (have_sets && !text_source(sets, set_text, err)) return fail(err);

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = verbose();
  host.answer_yes = true;  // keep sets without candidates, as the paste question allows
  e->host = &host;
  e->files.suddirname = exe_dir();
  init_defaults(*e);
  const uint16_t keep = dfs_u16(*e, DFS_DISPLAY) & ~(DISP_SMALL_GRID | DISP_GRID_STEP);
  dfs_set_u16(*e, DFS_DISPLAY, keep | bits);
  GxInit(*e);
  if (host.log_text().find("loadfont") != std::string::npos)
    return fail("fonts missing in " + e->files.suddirname + "/gfonts");
  if (!load_grid(*e, text, err)) return fail(err);
  if (have_sets) {
    gr_startup(*e);
    if (!ascii_sets_text(*e, set_text.c_str()) || e->loop.g_pathcount == 0) {
      std::string log = host.log_text();
      while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
      return fail(log.empty() ? "no sets read" : log);
    }
    loadall(*e);
  }
  if (cube) {
    e->cs.board_mode &= ~BOARD_2D;
    e->cs.anglex = have_angles ? angles[0] : VIEW3D_AX;
    e->cs.angley = have_angles ? angles[1] : VIEW3D_AY;
    e->cs.anglez = have_angles ? angles[2] : 0.0f;
    e->cs.g_analmode |= 0x4;  // faces lit by the view angles, as after a case load
  } else {
    e->cs.board_mode |= BOARD_2D;
  }
  render_frame(*e);

  std::vector<uint8_t> image;
  if (!take_frame(*e, image)) return fail("no frame was drawn");
  if (!write_png_rgb(out, OBUF_W, OBUF_H, image.data(), OBUF_ROW, &err)) return fail(err);
  return 0;
}

const CliCommand reg{"render",
                     "PUZZLE --out FILE.png [--size N] [--3d] [--angles AX AY AZ] [--sets SETS]",
                     "save the window image of the 2D grid or the 3D cube (N = 360, 396, 432, "
                     "504), with a set list drawn as the current path",
                     cmd_render};

}  // namespace

}  // namespace kelvo::cli
