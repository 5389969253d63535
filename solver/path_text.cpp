// Paths as text for reports: eliminations, assignments and the set notation.
#include <string>
#include <vector>

#include "control/engine.h"
#include "io/export.h"
#include "logic/edit_buffer.h"
#include "solver/solve_step.h"
#include "solver/train.h"

namespace kelvo {

// Kill value 1 makes a candidate an elimination and 4 an assignment; other values add nothing.
// Truth sets come before link sets inside one pair of braces. A path number out of range returns
// all three strings empty.
PathText path_text(Engine& e, int pathno) {
  PathText t;
  if (pathno < 0 || pathno >= e.loop.g_pathcount) return t;
  SudPath& p = e.ebuf.sudpath[pathno];
  for (int c = 0; c < NCAND; ++c) {
    std::string& s = p.kill[c] == 1 ? t.elims : p.kill[c] == 4 ? t.assigns : t.logic;
    if (&s == &t.logic) continue;
    if (!s.empty()) s += ' ';
    s += p2xp_out(e, c, 0);
  }
  std::vector<int> truths, links;
  const uint8_t* tb = path_truths(e.ebuf, pathno);
  const uint8_t* lb = path_links(e.ebuf, pathno);
  for (int s = 0; s < NREAL; ++s) {
    if (bu_test(tb, s)) truths.push_back(s);
    if (bu_test(lb, s)) links.push_back(s);
  }
  std::string logic = "{";
  // A size above 1 means something follows the brace, so each token after the first gets one
  // separating space.
  for (const std::string& tok : set_tokens(truths, false, false)) logic += (logic.size() > 1 ? " " : "") + tok;
  for (const std::string& tok : set_tokens(links, true, false)) logic += (logic.size() > 1 ? " " : "") + tok;
  t.logic = logic + "}";
  return t;
}

const std::vector<StepSummary>& solve_summary(const Engine& e) { return e.solv.tr->summary; }

const std::vector<int>& ranked_paths(const Engine& e) { return e.solv.tr->prc; }

}  // namespace kelvo
