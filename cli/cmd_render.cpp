// kelvo-cli render: draws a puzzle the way the window shows it and saves the
// window image as a PNG.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/input.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "display/render.h"
#include "control/engine.h"
#include "model/singles.h"
#include "io/writepng.h"

namespace kelvo::cli {

namespace {

int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli render: %s\n", msg.c_str());
  return 1;
}

// Directory of the running executable: the home directory with gfonts/.
std::string exe_dir() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string p(buf);
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
}

// 81 cells from the start of the text (after leading blanks): '1'..'9' a given,
// '.' or '0' an open cell. Anything after the 81st cell is ignored.
bool parse_cells(const std::string& text, uint8_t out[81]) {
  size_t i = text.find_first_not_of(" \t\r\n");
  if (i == std::string::npos || text.size() - i < 81) return false;
  for (int k = 0; k < 81; ++k, ++i) {
    const char ch = text[i];
    if (ch >= '1' && ch <= '9')
      out[k] = uint8_t(ch - '0');
    else if (ch == '.' || ch == '0')
      out[k] = 0;
    else
      return false;
  }
  return true;
}

// The puzzle argument: the text itself, a file or standard input holding one puzzle.
bool read_puzzle_arg(const std::string& arg, uint8_t out[81], std::string& err) {
  std::string text;
  if (!one_puzzle(arg, text, err)) return false;
  if (parse_cells(text, out)) return true;
  err = "no 81-cell puzzle at the start of " + (arg.size() >= 81 ? std::string("the argument") : arg);
  return false;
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

int cmd_render(const std::vector<std::string>& args) {
  std::string puzzle, out;
  int size = 432;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (args[i] == "--size" && i + 1 < args.size()) {
      const std::string& s = args[++i];
      char* end = nullptr;
      const long v = std::strtol(s.c_str(), &end, 10);
      size = (end && *end == 0 && !s.empty()) ? int(v) : -1;
    } else if (puzzle.empty() && args[i].rfind("--", 0) != 0) {
      puzzle = args[i];
    } else {
      return fail("unexpected argument '" + args[i] + "'");
    }
  }
  if (puzzle.empty() || out.empty()) return fail("usage: render PUZZLE --out FILE.png [--size N]");
  uint16_t bits = 0;
  if (!size_bits(size, bits)) return fail("size must be 360, 396, 432 or 504");
  uint8_t cells[81];
  std::string err;
  if (!read_puzzle_arg(puzzle, cells, err)) return fail(err);

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = verbose();
  e->host = &host;
  e->files.suddirname = exe_dir();
  init_defaults(*e);
  const uint16_t keep = dfs_u16(*e, DFS_DISPLAY) & ~(DISP_SMALL_GRID | DISP_GRID_STEP);
  dfs_set_u16(*e, DFS_DISPLAY, keep | bits);
  GxInit(*e);
  if (host.log_text().find("loadfont") != std::string::npos)
    return fail("fonts missing in " + e->files.suddirname + "/gfonts");
  std::memcpy(e->cube.SUD, cells, 81);
  move_sud_to_cube(*e);
  loadall(*e);
  clear_candidates(*e, 0);
  loadall(*e);
  render_frame(*e);

  std::vector<uint8_t> image;
  if (!take_frame(*e, image)) return fail("no frame was drawn");
  if (!write_png_rgb(out, OBUF_W, OBUF_H, image.data(), OBUF_ROW, &err)) return fail(err);
  return 0;
}

const CliCommand reg{"render", "PUZZLE --out FILE.png [--size N]",
                     "save the 2D grid window image (N = 360, 396, 432, 504)", cmd_render};

}  // namespace

}  // namespace kelvo::cli
