// The permutation workload of the bench: a few logic sets over a fixed puzzle,
// 10^4 to 10^6 permutations each. The signature is the total permutation count.
#include <string>

#include "control/bench.h"
#include "control/engine.h"
#include "control/puzzle_load.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

struct PermWorkload {
  const char* puzzle;
  const char* sets;
};

// The cells of two or three rows as truths, the digits of those rows as links
// (30008, 34848, 130000 and 242757 permutations), and an X-Wing.
constexpr const char* PERM_PUZZLE =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";
const PermWorkload PERM_WORKLOADS[] = {
    {PERM_PUZZLE,
     "{1N1 1N2 1N3 1N4 1N5 1N6 1N7 1N8 2N1 2N3 2N4 2N6 2N7 2N9 1r1 2r1 3r1 4r1 6r1 7r1 8r1 9r1 1r2 "
     "2r2 5r2 6r2 7r2 9r2}"},
    {PERM_PUZZLE,
     "{1N1 1N2 1N3 1N4 1N5 1N6 1N7 1N8 3N1 3N2 3N4 3N5 3N6 3N9 1r1 2r1 3r1 4r1 6r1 7r1 8r1 9r1 3r3 "
     "4r3 5r3 6r3 7r3 9r3}"},
    {PERM_PUZZLE,
     "{4N1 4N3 4N5 4N7 4N8 4N9 5N2 5N3 5N4 5N6 5N7 5N8 5N9 6N1 6N2 6N3 6N5 6N7 6N9 1r4 2r4 3r4 4r4 "
     "5r4 6r4 1r5 2r5 4r5 5r5 7r5 8r5 9r5 1r6 2r6 3r6 5r6 6r6 8r6}"},
    {PERM_PUZZLE,
     "{7N1 7N2 7N4 7N5 7N6 7N8 7N9 8N1 8N3 8N4 8N6 8N7 8N9 9N2 9N3 9N4 9N5 9N6 9N7 9N8 2r7 4r7 5r7 "
     "6r7 7r7 8r7 9r7 1r8 2r8 3r8 5r8 6r8 9r8 1r9 3r9 4r9 6r9 7r9 8r9 9r9}"},
    {PERM_PUZZLE, "{3R46 3c59}"},
};

}  // namespace

int64_t bench_perm(Engine& e, int64_t& analyses) {
  int64_t perms = 0;
  analyses = 0;
  for (const PermWorkload& w : PERM_WORKLOADS) {
    std::string err;
    if (!load_grid(e, w.puzzle, err)) continue;
    gr_startup(e);
    if (!ascii_sets_text(e, w.sets)) continue;
    loadall(e);
    perm_display_path(e);
    perms += e.ebuf.sudpath[e.cs.g_pathno].nperm;
    ++analyses;
  }
  return perms;
}

}  // namespace kelvo
