// The solver's step record (sstep): one per recorded solution step, kept on
// the solver step stack (model/undo.h) beside the grid of that step, and the
// solution score computed over the recorded steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/undo.h"

namespace kelvo {

struct Engine;

// Step flags.
enum : int32_t {
  SS_SINGLES = 1,   // a singles step
  SS_COMPLETE = 2,  // the grid was complete
};

struct SolverStep {
  int32_t flags;
  int32_t pathno;   // path index of the step's logic
  int32_t size;     // truth count (0 for singles and the marker steps)
  int32_t state;    // check state of the method in the active arrangement
  int32_t pos;      // step stack position
  int32_t npaths;   // paths found for the step
  int32_t nopen;    // open candidates
  int32_t nperm;    // permutations of the logic
  int32_t nassign;  // assigned cells
  int32_t nlinks;   // links of the logic
  char text[196];   // "%s[%d] %s. " mode name, size, class name; or the marker text
  char fig[1600];   // the logic description
  char kill[300];   // the elimination text
};
static_assert(sizeof(SolverStep) <= SSTEP_BYTES, "a step record fits its stack slot");

// The recorded steps of the step stack, oldest first (slots 0 .. mud_tops-1).
std::vector<SolverStep> solver_steps(const Engine& e);

// The solution score shown by the solver window.
struct SolveScore {
  int total = 0;        // truths over all logic steps (singles steps not counted)
  int longest = 0;      // largest step
  double top3 = 0;      // average of the three largest steps (get_score, n = 3)
  int64_t perms = 0;    // total permutations
  double avg_perms = 0; // permutations per logic step
  int steps = 0;        // logic steps
};
SolveScore solution_score(const Engine& e);

// A path as text: its eliminations and assignments by candidate name
// ("5r3c4 5r3c7", empty when none) and its logic in the set notation the
// paste reader takes ("{3R46 3c59}": truths, then links).
struct PathText {
  std::string elims, assigns, logic;
};
PathText path_text(Engine& e, int pathno);

// What the last solve did, one entry per singles or logic step, in order.
struct StepSummary {
  bool singles = false;
  int placed = 0;  // cells the singles step placed
  int size = 0, id = 0;
  std::string cls;
  PathText text;
};
const std::vector<StepSummary>& solve_summary(const Engine& e);

// The ranked paths of the last "Find in Grid" (at most 100), best first.
const std::vector<int>& ranked_paths(const Engine& e);

}  // namespace kelvo
