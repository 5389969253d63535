// kelvo-cli render: draws a puzzle the way the window shows it and saves the
// window image as a PNG.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/home_dir.h"
#include "cli/input.h"
#include "cli/options.h"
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

// Writes the message to standard error under the command's name and returns exit status 1, so
// callers can end with return fail(...).
int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli render: %s\n", msg.c_str());
  return 1;
}

// Display options bits of each grid size.
bool size_bits(int size, uint16_t& bits) {
  // Only the four sizes map to display bits. 504 sets neither bit and 360 sets both. Any other
  // value returns false and leaves bits untouched, so a size such as 400 is refused here.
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

// Accepts only a string that strtof consumes whole and that gives a finite value. For example, ""
// fails the empty check, "1.5x" fails at *end, and "inf" fails isfinite.
bool parse_float(const std::string& s, float& v) {
  char* end = nullptr;
  v = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == 0 && std::isfinite(v);
}

// The have_ flags record whether --angles and --sets were given, because the default values of
// angles and sets cannot show that.
struct RenderArgs {
  std::string puzzle, out, sets;
  int size = 432;
  bool cube = false, have_angles = false, have_sets = false;
  float angles[3] = {};
};

void render_options(CLI::App& app, RenderArgs& a) {
  app.add_option("PUZZLE", a.puzzle, "a puzzle, a file holding one, or - for standard input")->required();
  app.add_option("--out", a.out, "the PNG file to write")->required()->type_name("FILE.png");
  add_number(app, "--size", a.size, 360, 504, "grid size: 360, 396, 432 (default) or 504");
  app.add_flag("--3d", a.cube, "the 3D cube instead of the grid");
  app.add_option_function<std::vector<std::string>>(
         "--angles",
         [&a](const std::vector<std::string>& v) {
           // The size test comes first in the condition, so a count other than three throws before
           // v[k] is read. Angles parsed before a bad value stay written in a.angles.
           for (size_t k = 0; k < 3; ++k)
             if (v.size() != 3 || !parse_float(v[k], a.angles[k]))
               throw CLI::ValidationError("--angles", "needs three numbers (radians)");
           a.have_angles = true;
         },
         "the cube's view angles in radians")
      ->expected(3)
      ->allow_extra_args(false)
      ->type_name("AX AY AZ");
  app.add_option_function<std::string>(
         "--sets",
         [&a](const std::string& v) {
           a.sets = v;
           a.have_sets = true;
         },
         "a set list drawn as the current path")
      ->type_name("SETS");
}

int cmd_render(RenderArgs& a) {
  const std::string& puzzle = a.puzzle;
  const std::string& out = a.out;
  const std::string& sets = a.sets;
  const int size = a.size;
  const bool cube = a.cube, have_angles = a.have_angles, have_sets = a.have_sets;
  const float* angles = a.angles;
  // Standard input can be read only once, so the puzzle and the set list cannot both come from it.
  if (puzzle == "-" && sets == "-") return fail("only one argument can be read from '-'");
  uint16_t bits = 0;
  // The size is checked before any input is read.
  if (!size_bits(size, bits)) return fail("size must be 360, 396, 432 or 504");
  std::string text, set_text, err;
  if (!one_puzzle(puzzle, text, err)) return fail(err);
  // The set text is read only with --sets. text_source takes the argument itself when it names no
  // file.
  if (have_sets && !text_source(sets, set_text, err)) return fail(err);

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = verbose();
  host.answer_yes = true;  // keep sets without candidates, as the paste question allows
  e->host = &host;
  // The directory is set before init_defaults and GxInit; the missing-fonts message below points
  // to its gfonts folder.
  e->files.suddirname = exe_dir();
  init_defaults(*e);
  // Clears both size bits from the default display options, then ORs in the chosen ones, so other
  // display flags keep their defaults; for example, 396 leaves only DISP_SMALL_GRID set.
  const uint16_t keep = dfs_u16(*e, DFS_DISPLAY) & ~(DISP_SMALL_GRID | DISP_GRID_STEP);
  dfs_set_u16(*e, DFS_DISPLAY, keep | bits);
  GxInit(*e);
  // A "loadfont" entry in the host log is taken as fonts that failed to load.
  if (host.log_text().find("loadfont") != std::string::npos)
    return fail("fonts missing in " + e->files.suddirname + "/gfonts");
  if (!load_grid(*e, text, err)) return fail(err);
  if (have_sets) {
    // gr_startup runs before the sets are pasted. A failed parse and a parse that stored no path
    // are both refused.
    gr_startup(*e);
    if (!ascii_sets_text(*e, set_text.c_str()) || e->loop.g_pathcount == 0) {
      std::string log = host.log_text();
      while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
      // The log is trimmed of trailing newlines and spaces to give a one-line message. An empty
      // log gives "no sets read".
      return fail(log.empty() ? "no sets read" : log);
    }
    loadall(*e);
  }
  if (cube) {
    // Clearing BOARD_2D selects the cube. Without --angles it uses VIEW3D_AX and VIEW3D_AY with no
    // z rotation.
    e->cs.board_mode &= ~BOARD_2D;
    e->cs.anglex = have_angles ? angles[0] : VIEW3D_AX;
    e->cs.angley = have_angles ? angles[1] : VIEW3D_AY;
    e->cs.anglez = have_angles ? angles[2] : 0.0f;
    e->cs.g_analmode |= 0x4;  // faces lit by the view angles, as after a case load
  } else {
    e->cs.board_mode |= BOARD_2D;
  }
  // The frame is drawn first, then take_frame copies it into image. False means no frame exists to
  // copy.
  render_frame(*e);

  std::vector<uint8_t> image;
  if (!take_frame(*e, image)) return fail("no frame was drawn");
  // The buffer is written as an OBUF_W by OBUF_H RGB image whose rows are OBUF_ROW bytes apart.
  if (!write_png_rgb(out, OBUF_W, OBUF_H, image.data(), OBUF_ROW, &err)) return fail(err);
  return 0;
}

// Binds the command name, usage line and help text to render_options and cmd_render.
const CliCommand reg{"render",
                     "PUZZLE --out FILE.png [--size N] [--3d] [--angles AX AY AZ] [--sets SETS]",
                     "save the window image of the 2D grid or the 3D cube (N = 360, 396, 432, "
                     "504), with a set list drawn as the current path",
                     render_options, cmd_render};

}  // namespace

}  // namespace kelvo::cli
