// kelvo-cli solve: solves a puzzle step by step in Auto mode and prints each
// recorded step, the result and the solution score. A list of puzzles gives a
// block per puzzle; --format tsv or jsonl a line per puzzle.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/input.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "cli/solve_cli.h"
#include "solver/solve_step.h"
#include "solver/solver.h"

namespace kelvo::cli {

namespace {

// Any result other than TR_SOLVED or TR_STOPPED reads as "no path".
const char* result_word(int r) { return r == TR_SOLVED ? "solved" : r == TR_STOPPED ? "stopped" : "no path"; }

// Rebuilds an 81-cell line from G99, nine entries per cell. Digit d is placed where entry 9*i+d is
// 1, so a cell with no such entry stays '.'.
std::string puzzle_of(const Engine& e) {
  std::string p(81, '.');
  for (int i = 0; i < 81; i++)
    for (int d = 0; d < 9; d++)
      if (e.cube.G99[9 * i + d] == 1) p[i] = static_cast<char>('1' + d);
  return p;
}

// The puzzle text is needed only for tsv and jsonl. It is the 81 cells of the input line, or, when
// the input is no puzzle line, the grid rebuilt from the engine before solving.
std::string solve_report(Engine& e, const SolveArgs& a, const SolveOptions& o, int64_t line, double& ms) {
  std::string puzzle;
  if (a.format != Format::text) puzzle = puzzle_line_cells(o.puzzle);
  if (a.format != Format::text && puzzle.empty()) puzzle = puzzle_of(e);
  // The timing covers only tr_master_solve, not the summary or the score.
  const auto t0 = std::chrono::steady_clock::now();
  const int r = tr_master_solve(e, TR_SOLVE);
  ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  const std::vector<StepSummary> steps = solve_summary(e);
  const SolveScore sc = solution_score(e);
  char buf[160];
  if (a.format == Format::jsonl) {
    nlohmann::json j;
    j["line"] = line;
    j["puzzle"] = puzzle;
    j["result"] = result_word(r);
    j["steps"] = steps.size();
    j["total"] = sc.total;
    j["longest"] = sc.longest;
    // top3 is rounded to two decimals and ms to three, matching the tsv precision of top3.
    j["top3"] = std::round(sc.top3 * 100) / 100;
    j["perms"] = sc.perms;
    j["ms"] = std::round(ms * 1000) / 1000;
    return j.dump() + "\n";
  }
  if (a.format == Format::tsv) {
    // A tsv line is the puzzle followed by tab-separated fields, ending in a newline.
    std::snprintf(buf, sizeof buf, "\t%s\t%zu\t%d\t%d\t%.2f\t%lld\n", result_word(r), steps.size(), sc.total,
                  sc.longest, sc.top3, static_cast<long long>(sc.perms));
    return puzzle + buf;
  }
  // The "line:" header appears only when line is nonzero.
  std::string text = line ? "line: " + std::to_string(line) + "\n" : "";
  int n = 0;
  for (const StepSummary& s : steps) {
    ++n;
    // A singles step prints only how many digits it placed.
    if (s.singles) {
      text += "step " + std::to_string(n) + " | singles | " + std::to_string(s.placed) + " placed\n";
      continue;
    }
    text += "step " + std::to_string(n) + " | " + std::to_string(s.size) + " | " + std::to_string(s.id) + " | " +
            s.cls + " | " + field(s.text.elims) + " | " + field(s.text.assigns) + " | " + s.text.logic + "\n";
  }
  text += std::string("result: ") + result_word(r) + "\n";
  std::snprintf(buf, sizeof buf, "score: total=%d longest=%d top3=%.2f perms=%lld\n", sc.total, sc.longest, sc.top3,
                static_cast<long long>(sc.perms));
  return text + buf;
}

// Passes the extra flag "--tougher" and true to add_solve_options.
void solve_options(CLI::App& app, SolveArgs& a) { add_solve_options(app, a, {"--tougher"}, true); }

int cmd_solve(SolveArgs& a) {
  // solve_list handles the list and its options, calling the lambda with an engine for each
  // puzzle; ms carries the solve time back.
  return solve_list("solve", a, [&a](Engine& e, const SolveOptions& o, int64_t line, double& ms) {
    return solve_report(e, a, o, line, ms);
  });
}

const CliCommand reg{"solve",
                     "PUZZLE|FILE|- [--mode M] [--tougher] [--format text|tsv|jsonl] [--threads N] [--shard K/N]",
                     "solve step by step: every step, the result and the score", solve_options, cmd_solve};

}  // namespace

}  // namespace kelvo::cli
