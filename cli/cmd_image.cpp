// kelvo-cli image: saves the grid image as the menu's "Save Grid Image" does,
// into a given directory, and prints the paths written.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/home_dir.h"
#include "cli/input.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "control/image_save.h"
#include "control/puzzle_load.h"

namespace kelvo::cli {

namespace {

// Every failure of this command exits with status 1.
int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli image: %s\n", msg.c_str());
  return 1;
}

// A path starting with '/' is kept as it is; any other path gets the working directory in front,
// so "out" run from /tmp becomes "/tmp/out". If getcwd fails, for example because the directory is
// longer than the 4096-byte buffer, the relative name is returned unchanged.
std::string absolute(const std::string& dir) {
  if (!dir.empty() && dir[0] == '/') return dir;
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return dir;
  return std::string(buf) + "/" + dir;
}

struct ImageArgs {
  std::string puzzle, dir, name;
  bool border = false, thumb = false, bbcode = false;
  int background = 0;
};

void image_options(CLI::App& app, ImageArgs& a) {
  app.add_option("PUZZLE", a.puzzle, "a puzzle, a file holding one, or - for standard input")->required();
  app.add_option("--dir", a.dir, "the directory of the images")->required()->type_name("DIR");
  app.add_option("--name", a.name, "the image's name (default: the next free one)")->type_name("NAME");
  app.add_flag("--border", a.border, "a border around the grid");
  app.add_flag("--thumb", a.thumb, "a thumbnail too");
  app.add_flag("--bbcode", a.bbcode, "print the BBCode lines");
  // add_number limits the background to 0..3.
  add_number(app, "--background", a.background, 0, 3, "background 0, 1, 2 or 3", "0-3");
}

int cmd_image(ImageArgs& a) {
  const std::string& puzzle = a.puzzle;
  const std::string& dir = a.dir;
  const std::string& name = a.name;
  const bool border = a.border, thumb = a.thumb, bbcode = a.bbcode;
  const int background = a.background;
  // The options are required, but an empty string can still be given, so emptiness is checked
  // here.
  if (puzzle.empty() || dir.empty())
    return fail("usage: image PUZZLE --dir DIR [--name NAME] [--border] [--thumb] "
                "[--background 0-3] [--bbcode]");
  const std::string adir = absolute(dir);
  // The absolute path is checked against the size of the imagedir buffer that the snprintf below
  // fills; using >= leaves room for the terminator, so the name is never cut short.
  if (adir.size() >= sizeof(DefaultsState::imagedir)) return fail("directory name too long");
  std::string text, err;
  if (!one_puzzle(puzzle, text, err)) return fail(err);

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = verbose();
  host.answer_yes = false;  // an existing image is not overwritten
  e->host = &host;
  // The executable's directory is used as suddirname; the error below shows that fonts are looked
  // for in its gfonts subdirectory.
  e->files.suddirname = exe_dir();
  init_defaults(*e);
  // A font that fails to load is noticed only through the "loadfont" text it leaves in the host's
  // log.
  GxInit(*e);
  if (host.log_text().find("loadfont") != std::string::npos)
    return fail("fonts missing in " + e->files.suddirname + "/gfonts");
  if (!load_grid(*e, text, err)) return fail(err);
  std::snprintf(e->defs.imagedir, sizeof e->defs.imagedir, "%s", adir.c_str());
  dfs_set_u16(*e, DFS_IMAGE_BG, uint16_t(background));
  // The thumbnail bit is cleared first and set again only for --thumb, so a default that already
  // has it switched on does not leak through.
  uint16_t disp = dfs_u16(*e, DFS_DISPLAY) & ~DISP_THUMBNAILS;
  dfs_set_u16(*e, DFS_DISPLAY, thumb ? disp | DISP_THUMBNAILS : disp);
  e->scene.image_bbcode = bbcode;
  // The bit is ORed in, so the 2D flag is set without changing the other board mode bits.
  e->cs.board_mode |= BOARD_2D;

  ImageRequest rq;
  // When --name is empty, the image takes the name returned by next_image_name.
  rq.name = name.empty() ? next_image_name(*e) : name;
  rq.border = border;
  ImageResult res;
  // Trailing newlines and blanks are trimmed from the log before it is used as the message. An
  // empty log is reported as the refused overwrite, because answer_yes is false.
  if (!savebmp_24bit(*e, rq, &res)) {
    std::string log = host.log_text();
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
    if (log.empty()) log = "not overwritten: " + image_directory(*e) + rq.name + ".png exists";
    return fail(log);
  }
  // The PNG path is always printed; the thumbnail path only when one was written; the BBCode line
  // only when --bbcode was given.
  std::fprintf(out(), "%s\n", res.png.c_str());
  if (!res.thumb.empty()) std::fprintf(out(), "%s\n", res.thumb.c_str());
  if (bbcode) std::fprintf(out(), "%s\n", res.line.c_str());
  return 0;
}

const CliCommand reg{"image",
                     "PUZZLE --dir DIR [--name NAME] [--border] [--thumb] [--background 0-3] "
                     "[--bbcode]",
                     "save the grid image as the menu does and print the paths written (and "
                     "the BBCode lines)",
                     image_options, cmd_image};

}  // namespace

}  // namespace kelvo::cli
