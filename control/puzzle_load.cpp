/*
 * Reads a puzzle into the cube, or pastes a truth-only set list over it as path g_pathno,
 * returning false with err filled on failure.
 */
#include "control/puzzle_load.h"

#include <cstring>
#include <vector>

#include "control/engine.h"
#include "io/puzzle_text.h"
#include "logic/cover.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "model/singles.h"

namespace kelvo {

bool load_grid(Engine& e, const std::string& text, std::string& err) {
  err = read_puzzle_text(text, e.cube.G99);
  if (!err.empty()) return false;
  fix_ones_3d(e);  // works on the cube alone: the numbering sees the cleared grid only
  loadall(e);
  return true;
}

bool paste_truths(Engine& e, RecordingHost& host, const std::string& sets, std::string& err) {
  gr_startup(e);
  uint8_t before[NCAND];
  // Snapshot of the cube, so loadall runs only when the paste changed it.
  std::memcpy(before, e.cube.G99, NCAND);
  // Also fails when the text was read but yielded no path.
  if (!ascii_sets_text(e, sets.c_str()) || e.loop.g_pathcount == 0) {
    err = host.log_text();
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    if (err.empty()) err = "no sets read";
    return false;
  }
  if (std::memcmp(before, e.cube.G99, NCAND)) loadall(e);  // the paste set AUR marks
  const int n = e.cs.g_pathno;
  // Any set bit in path n's links, compared against a zeroed BUSIZE buffer, rejects the paste.
  if (std::memcmp(path_links(e.ebuf, n), std::vector<uint8_t>(BUSIZE).data(), BUSIZE) != 0) {
    err = "fill takes truths only";
    return false;
  }
  e.cs.a_options = (e.cs.a_options & ~(OPT_CANDS | OPT_COVER)) | OPT_TRUTHS | OPT_AUTO;
  e.ebuf.sudpath[n].flags &= ~PF_ANALYSED;
  return true;
}

}  // namespace kelvo
