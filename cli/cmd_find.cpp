// kelvo-cli find: "Find in Grid" in Auto mode over a puzzle: the number of
// paths found, then the ranked paths with their truth count, method id,
// class, eliminations, assignments and logic. A list of puzzles gives a block
// per puzzle.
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

std::string find_report(Engine& e, int64_t line) {
  std::string text = line ? "line: " + std::to_string(line) + "\n" : "";
  const int n = tr_master_solve(e, TR_FIND);
  text += "paths: " + std::to_string(n) + "\n";
  const std::vector<int>& ranked = ranked_paths(e);
  for (size_t i = 0; i < ranked.size(); ++i) {
    const int p = ranked[i];
    const SudPath& sp = e.ebuf.sudpath[p];
    const PathText t = path_text(e, p);
    text += std::to_string(i + 1) + " | " + std::to_string(sp.nsets) + " | " + std::to_string(sp.id) + " | " +
            path_class(e, p) + " | " + field(t.elims) + " | " + field(t.assigns) + " | " + t.logic + "\n";
  }
  return text;
}

void find_options(CLI::App& app, SolveArgs& a) {
  add_solve_options(app, a, {"--more", "--bigger", "--tougher"}, false);
}

int cmd_find(SolveArgs& a) {
  return solve_list("find", a,
                    [](Engine& e, const SolveOptions&, int64_t line, double&) { return find_report(e, line); });
}

const CliCommand reg{"find",
                     "PUZZLE|FILE|- [--mode M] [--more] [--bigger] [--tougher] [--threads N] [--shard K/N]",
                     "find and rank the logic of a grid (modes native, perm, step, rank)", find_options, cmd_find};

}  // namespace

}  // namespace kelvo::cli
