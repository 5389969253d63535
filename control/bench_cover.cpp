// The cover workload of the bench: automatic linking, link removal and
// truth conversion over fixed truths on fixed puzzles (10 to 30 sets each once
// linked). The signature is the number of permutations the trial analyses
// enumerated; the same run with full trials shows what check mode saves.
#include <cstring>
#include <string>

#include "control/bench.h"
#include "control/engine.h"
#include "control/puzzle_load.h"
#include "logic/cover.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

struct CoverWorkload {
  const char* puzzle;
  const char* truths;
};

// Fish-like truths that prove something once linked: box/line patterns,
// X-Wings and a swordfish-sized set of rows, each with 8 to 25 possible links.
const CoverWorkload COVER_WORKLOADS[] = {
    {"........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2", "{3R46}"},
    {"7.......5.9..3..6...1...2...8.3.4.....6.9.......8...3...2...1...6..4..9.5..7.....", "{6R14}"},
    {"..3...7..4....92...8.7....5.7.6...5.....4....9....3....1.8..5..5.......87......61", "{8R12}"},
    {".2...67..4...8......9...........5..3.3.....276.1...5......4....8..9....5.6...72..",
     "{2R268}"},
    {".2...67..4...8......9...........5..3.3.....276.1...5......4....8..9....5.6...72..",
     "{6R358}"},
    {"5.......8....7..1...68..3...9.2.....4.1..........97.4...3...6...1..2..7.8.......5",
     "{1R136}"},
    {"8.......7.4..9..3...1...6...2.5.........3.2.9...4...5...68......9..5..4.7.......1",
     "{4R135}"},
    {"8.......7.4..9..3...1...6...2.5.........3.2.9...4...5...68......9..5..4.7.......1",
     "{9R146}"},
    {"2.......6.9..1..8...7...3...4.5.8.......4...1...9...5...32......1..5..9.6.......7",
     "{1R134}"},
    {"...6....8.3..5..4...1...7...5.2.......9.3.......5.4.2...7...6...4..9..3.8.......1", "{9R69}"},
};

// Every house through a candidate of the path's truths, appended to its truths.
void all_sets_as_truths(Engine& e) {
  SudPath& p = e.ebuf.sudpath[e.cs.g_pathno];
  select_path(e, e.cs.g_pathno);
  uint8_t* tb = path_truths(e.ebuf, e.cs.g_pathno);
  uint8_t add[BUSIZE] = {};
  for (int id = 0; id < NREAL; ++id) {
    if (!bu_test(tb, id)) continue;
    int live[81];
    const int k = set_live(e, id, live);
    for (int i = 0; i < k; ++i)
      for (int f = 0; f < 4; ++f) bu_set(add, bu_candset(live[i], f));
  }
  for (int i = 0; i < BUSIZE; ++i) tb[i] |= add[i];
  std::memset(path_links(e.ebuf, e.cs.g_pathno), 0, BUSIZE);
  p.flags &= ~PF_ANALYSED;
}

}  // namespace

int64_t bench_cover(Engine& e, bool full, int64_t& items) {
  items = 0;
  e.cover.full_trials = full;
  int64_t perms = 0;
  RecordingHost host;
  Host* const saved = e.host;
  e.host = &host;
  for (const CoverWorkload& w : COVER_WORKLOADS) {
    std::string err;
    if (!load_grid(e, w.puzzle, err) || !paste_truths(e, host, w.truths, err)) continue;
    e.cover.trial_perms = 0;
    // Linking with link removal, then truth conversion and removal again.
    fix_nrct_whip(e, e.cs.g_pathno, 3, 1);
    // Every set through the truths taken as a truth, the unneeded ones converted.
    if (!paste_truths(e, host, w.truths, err)) continue;
    all_sets_as_truths(e);
    PM_clear_excess_sets(e, 2);
    perms += e.cover.trial_perms;
    ++items;
  }
  e.host = saved;
  e.cover.full_trials = false;
  return perms;
}

}  // namespace kelvo
