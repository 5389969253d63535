// kelvo-cli find: "Find in Grid" in Auto mode over a puzzle: the number of
// paths found, then the ranked paths with their truth count, method id,
// class, eliminations, assignments and logic.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/registry.h"
#include "cli/solve_cli.h"
#include "logic/edit_buffer.h"
#include "solver/classify.h"
#include "solver/solve_step.h"
#include "solver/solver.h"

namespace kelvo::cli {

namespace {

int cmd_find(const std::vector<std::string>& args) {
  SolveOptions o;
  std::string err;
  if (!parse_solve_options(args, {"--more", "--bigger", "--tougher"}, o, err)) {
    std::fprintf(stderr, "kelvo-cli find: %s\n", err.c_str());
    return 2;
  }
  RecordingHost host;
  auto e = solve_engine(o, host, err);
  if (!e) {
    std::fprintf(stderr, "kelvo-cli find: %s\n", err.c_str());
    return 2;
  }
  const int n = tr_master_solve(*e, TR_FIND);
  std::fprintf(out(), "paths: %d\n", n);
  const std::vector<int>& ranked = ranked_paths(*e);
  for (size_t i = 0; i < ranked.size(); ++i) {
    const int p = ranked[i];
    const SudPath& sp = e->ebuf.sudpath[p];
    const PathText t = path_text(*e, p);
    std::fprintf(out(), "%zu | %d | %d | %s | %s | %s | %s\n", i + 1, sp.nsets, sp.id,
                 path_class(*e, p), field(t.elims).c_str(), field(t.assigns).c_str(), t.logic.c_str());
  }
  return 0;
}

const CliCommand reg{"find", "PUZZLE [--mode M] [--more] [--bigger] [--tougher] [--threads N]",
                     "find and rank the logic of a grid (modes native, perm, step, rank)", cmd_find};

}  // namespace

}  // namespace kelvo::cli
