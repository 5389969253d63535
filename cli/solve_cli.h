// What the solver commands of kelvo-cli share: their options and an engine
// set up with the puzzle and the default method arrangement.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "control/engine.h"
#include "solver/solver_settings.h"

namespace kelvo::cli {

struct SolveOptions {
  int mode = NRC_NATIVE;
  uint16_t opts = SO_AUTO;
  std::string puzzle;
  int threads = 0;  // threads of the full search; 0: one per core
};

// Reads PUZZLE [--mode native|perm|step|rank] [--threads N] and the flags
// allowed (any of "--more", "--bigger", "--tougher"); false with a message in err.
bool parse_solve_options(const std::vector<std::string>& args, const std::vector<std::string>& flags,
                         SolveOptions& o, std::string& err);

// A fresh engine with the defaults and the methods cross reference, the
// puzzle loaded and the solver settings applied; nullptr with err on a bad puzzle.
std::unique_ptr<Engine> solve_engine(const SolveOptions& o, RecordingHost& host, std::string& err);

// " | "-separated report fields; "-" for an empty one.
inline std::string field(const std::string& s) { return s.empty() ? "-" : s; }

}  // namespace kelvo::cli
