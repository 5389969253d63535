// The cover workload of kelvo-cli bench: automatic linking, link removal and
// truth conversion over fixed truths on fixed puzzles (10 to 30 sets each once
// linked). The signature is the number of permutations the trial analyses
// enumerated; the same run with full trials shows what check mode saves.
#include <string>

#include "cli/cover_cli.h"
#include "cli/logic_input.h"
#include "engine/engine.h"
#include "logic/cover.h"
#include "logic/edit_buffer.h"

namespace kelvo::cli {

namespace {

struct CoverWorkload {
  const char* puzzle;
  const char* truths;
};

constexpr const char* COVER_PUZZLE =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";

const CoverWorkload COVER_WORKLOADS[] = {
    {COVER_PUZZLE, "{3R46}"},
};

}  // namespace

int64_t cover_bench_run(Engine& e, bool full, int64_t& items) {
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
    perms += e.cover.trial_perms;
    ++items;
  }
  e.host = saved;
  e.cover.full_trials = false;
  return perms;
}

}  // namespace kelvo::cli
