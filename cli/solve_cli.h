// What the solver commands of kelvo-cli share: their options, an engine set
// up with the puzzle and the default method arrangement, and the run over a
// list of puzzles (one block per puzzle, headed by "line: N").
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/options.h"
#include "control/engine.h"
#include "solver/solver_settings.h"

namespace kelvo::cli {

struct SolveOptions {
  int mode = NRC_NATIVE;
  uint16_t opts = SO_AUTO;
  std::string puzzle;
  int threads = 0;  // threads of the full search; 0: one per core
};

struct SolveArgs {
  std::string source;
  SolveOptions o;
  Format format = Format::text;
  BatchOptions batch;
};

// PUZZLE [--mode native|perm|step|rank] [--threads N] [--shard K/N]
// [--progress] [--quiet] and the flags allowed (any of "--more", "--bigger",
// "--tougher"); --format when with_format.
void add_solve_options(CLI::App& app, SolveArgs& a, const std::vector<std::string>& flags, bool with_format);

// A fresh engine with the defaults and the methods cross reference, the
// puzzle loaded and the solver settings applied; nullptr with err on a bad puzzle.
std::unique_ptr<Engine> solve_engine(const SolveOptions& o, RecordingHost& host, std::string& err);
// The same on a freshly made engine e; false with err on a bad puzzle.
bool solve_setup(Engine& e, const SolveOptions& o, RecordingHost& host, std::string& err);

// The text of one puzzle's work on an engine set up by solve_setup; line is
// the puzzle's line (0 for a single puzzle), ms the time of the work.
using SolveReport = std::function<std::string(Engine& e, const SolveOptions& o, int64_t line, double& ms)>;

// Runs report over the puzzles of a.source. A single puzzle in the text form
// prints its report alone; a list gives a block per puzzle, each headed by
// "line: N" and set off by a blank line, --threads workers with a search
// thread each.
int solve_list(const char* cmd, SolveArgs& a, const SolveReport& report);

// " | "-separated report fields; "-" for an empty one.
inline std::string field(const std::string& s) { return s.empty() ? "-" : s; }

}  // namespace kelvo::cli
