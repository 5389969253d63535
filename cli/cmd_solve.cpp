// kelvo-cli solve: solves a puzzle step by step in Auto mode and prints each
// recorded step, the result and the solution score.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/registry.h"
#include "cli/solve_cli.h"
#include "solver/solve_step.h"
#include "solver/solver.h"

namespace kelvo::cli {

namespace {

int cmd_solve(const std::vector<std::string>& args) {
  SolveOptions o;
  std::string err;
  if (!parse_solve_options(args, {"--tougher"}, o, err)) {
    std::fprintf(stderr, "kelvo-cli solve: %s\n", err.c_str());
    return 2;
  }
  RecordingHost host;
  auto e = solve_engine(o, host, err);
  if (!e) {
    std::fprintf(stderr, "kelvo-cli solve: %s\n", err.c_str());
    return 2;
  }
  // Each step is printed as it is recorded, so a long solve shows its progress.
  int n = 0;
  set_step_hook(*e, [&n](const SolverStep&, const StepSummary* s) {
    if (!s) return;
    ++n;
    if (s->singles)
      std::fprintf(out(), "step %d | singles | %d placed\n", n, s->placed);
    else
      std::fprintf(out(), "step %d | %d | %d | %s | %s | %s | %s\n", n, s->size, s->id, s->cls.c_str(),
                   field(s->text.elims).c_str(), field(s->text.assigns).c_str(), s->text.logic.c_str());
    std::fflush(out());
  });
  const int r = tr_master_solve(*e, TR_SOLVE);
  set_step_hook(*e, nullptr);
  std::fprintf(out(), "result: %s\n", solve_end_text(r));
  const SolveScore sc = solution_score(*e);
  std::fprintf(out(), "score: total=%d longest=%d top3=%.2f perms=%lld\n", sc.total, sc.longest, sc.top3,
               static_cast<long long>(sc.perms));
  return 0;
}

const CliCommand reg{"solve", "PUZZLE [--mode M] [--tougher] [--threads N]",
                     "solve step by step: every step, the result and the score", cmd_solve};

}  // namespace

}  // namespace kelvo::cli
