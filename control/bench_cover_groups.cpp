// The cover-group workload of the bench. For each built-in puzzle and
// digit, the rows of that digit with two or three candidates are the truths
// (a fish base) and every other house through their candidates is a link; the
// workload enumerates the cover groups of up to two extra links, then the
// easy cover and the minimal exact cover. The signature adds the groups, the
// easy cover sizes and the exact covers counted.
#include <cstdint>
#include <string>
#include <vector>

#include "control/bench.h"
#include "control/engine.h"
#include "control/puzzle_load.h"
#include "logic/cover_groups.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

const char* const COVER_PUZZLES[] = {
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4",
    "59....147...9....8.72....3.7...4.29..2..3.8.68..17..5...5764..9.36..5...1..8....2",
    "...34...2..6.82.737..1..45..82..5.14....983..67......514.7.....9.5.3..2..3....8.6",
    "8.........95.......76.........624798...593142...718536.....6417....7.983...8..265",
    "8.........59.......67.........756238...418796...923415...571.6....8921.7...634...",
    "8.........95.......67.........472968...913245...856137....9.716...6.8492......583",
};

// Every house through a truth candidate that is not a truth itself.
std::vector<uint16_t> links_through(const Engine& e, const std::vector<uint16_t>& truths) {
  bool taken[NSETID] = {};
  for (uint16_t t : truths) taken[t] = true;
  std::vector<uint16_t> links;
  int cands[81];
  for (uint16_t t : truths) {
    const int n = set_live(e, t, cands);
    for (int i = 0; i < n; ++i)
      for (int f = 0; f < 4; ++f) {
        const int s = bu_candset(cands[i], f);
        if (taken[s]) continue;
        taken[s] = true;
        links.push_back(static_cast<uint16_t>(s));
      }
  }
  return links;
}

}  // namespace

int64_t bench_cover_groups(Engine& e, int64_t& searches) {
  int64_t signature = 0;
  searches = 0;
  for (const char* puzzle : COVER_PUZZLES) {
    std::string err;
    if (!load_grid(e, puzzle, err) || perm_refused(e)) continue;
    for (int d = 0; d < 9; ++d) {
      std::vector<uint16_t> truths;
      for (int r = 0; r < 9; ++r) {
        const int id = 9 * r + d;
        if (e.perm.setnp[id] >= 2 && e.perm.setnp[id] <= 3) truths.push_back(id);
      }
      if (truths.size() < 2) continue;
      const std::vector<uint16_t> links = links_through(e, truths);
      gr_startup(e);
      insert_path_busx(e, truths.data(), links.data(), static_cast<int>(truths.size()),
                       static_cast<int>(links.size()), 0);
      e.cs.g_pathno = 0;
      select_path(e, 0);
      e.cs.a_options = OPT_TRUTHS;
      SudPath& p = e.ebuf.sudpath[0];
      save_linksets_new(e, p, 2);

      e.loop.exitflag = 0;
      signature += PB_cover(e, 0, 0, 0, 2);
      Mask320 tmask = {};
      for (uint16_t t : truths) m_or(tmask, e.perm.SET[t]);
      signature += PB_cover_easy(e, p, tmask, links.data(), static_cast<int>(links.size()), 0, 2);
      DLX_cover_sp(e, p, 2);
      signature += e.cgroups.d_covers;
      e.loop.exitflag = 1;
      ++searches;
    }
  }
  return signature;
}

}  // namespace kelvo
