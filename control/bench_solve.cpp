// The solver workload of the bench: "Find in Grid" and a native solve on
// puzzles that need logic, and the rating of each. The signature counts the
// ribbon searches' nodes, the paths found and the steps recorded.
#include <string>

#include "control/bench.h"
#include "control/engine.h"
#include "control/puzzle_load.h"
#include "io/defaults.h"
#include "solver/catalogue.h"
#include "solver/rating.h"
#include "solver/solve_step.h"
#include "solver/solver.h"
#include "solver/train.h"

namespace kelvo {

namespace {

const char* const SOLVE_PUZZLES[] = {
    ".......12.5.4............3.7..6..4....1..........8....92....8.....51.7.......3...",
    ".......12..8.3...........4.12.5..........47...6.......5.7...3.....62.......1.....",
    ".......124...9...........5..7.2.....6.....4.....1.8....18..........3.7..5.2......",
    ".......127...6...........5..8.2.....6.....4.....1.9....19..........3.8..5.2......",
    ".......13.4.....8.2...6....6.9...4.....8........3......3.1..5......4.7.6.........",
    ".......13.4.....9.2...7....7.6...4.....3........9......3.1..5......6.8.7.........",
};

}  // namespace

int64_t bench_solve(Engine& e, int64_t& items) {
  const int saved_exit = e.loop.exitflag.load();
  const SolverSettings saved = e.solv.set;
  load_cross_reference(e);
  e.solv.set = SolverSettings{};
  int64_t signature = 0;
  items = 0;
  for (const char* p : SOLVE_PUZZLES) {
    std::string err;
    if (!load_grid(e, p, err)) continue;
    e.loop.exitflag = 0;
    const int64_t nodes = e.solv.tr->nodes;
    signature += tr_master_solve(e, TR_FIND);
    if (!load_grid(e, p, err)) continue;
    e.loop.exitflag = 0;
    signature += 1000 * (tr_master_solve(e, TR_SOLVE) == TR_SOLVED);
    signature += static_cast<int64_t>(solve_summary(e).size());
    signature += static_cast<int64_t>(100 * tr_rate_puzzle(e, p, nullptr));
    signature += e.solv.tr->nodes - nodes;
    ++items;
  }
  e.solv.set = saved;
  e.loop.exitflag = saved_exit;
  return signature;
}

}  // namespace kelvo
