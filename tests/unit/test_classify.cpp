// Method classification of analysed paths: real logic on real puzzles, with
// the expected method id, class text and rank.
#include <gtest/gtest.h>

#include <cstring>

#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "solver/catalogue.h"
#include "solver/classify.h"
#include "support.h"

namespace kelvo::test {
namespace {

constexpr const char* kPuzzle =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";

struct Case {
  const char* what;
  const char* puzzle;
  const char* sets;
  int result;  // mm_classify's return
  int id;
  const char* text;
  int rank;  // -1: not ranked
};

// Analyses the sets over the puzzle as the display does, then classifies.
int classify(TestEngine& te, const Case& c) {
  load_puzzle(*te, c.puzzle);
  load_cross_reference(*te);
  gr_startup(*te);
  EXPECT_TRUE(ascii_sets_text(*te, c.sets)) << c.what;
  perm_display_path(*te);
  return mm_classify(*te, te->cs.g_pathno, 99, MC_DISPLAY);
}

TEST(Classify, RealLogic) {
  const Case cases[] = {
      {"basic X-Wing, rows", kPuzzle, "{3R46 3c59}", 1, 110, "X-Wing, Rows 3R46/3c59 ", 0},
      {"pointing", kPuzzle, "{3B5 3c5}", 1, 8, "Locked candidates, pointing", 0},
      {"X-Wing with a row link besides: mutant", kPuzzle, "{3R46 3c59 3r1}", 1, 117,
       "X-Wing, Mutant 3R46/3r13c59 ", 0},
      {"logic that proves nothing", kPuzzle, "{3R4 3c5}", 0, 0, "----", -1},
  };
  for (const Case& c : cases) {
    TestEngine te;
    EXPECT_EQ(classify(te, c), c.result) << c.what;
    const ClassState& cl = te->solv.cls;
    EXPECT_EQ(cl.ID, c.id) << c.what;
    EXPECT_STREQ(cl.classic, c.text) << c.what;
    const SudPath& p = te->ebuf.sudpath[te->cs.g_pathno];
    EXPECT_EQ((p.flags & PF_RANKED) ? p.rank : -1, c.rank) << c.what;
    if (c.result) {
      EXPECT_EQ(p.id, c.id) << c.what;
      EXPECT_STREQ(path_class(*te, te->cs.g_pathno), c.text) << c.what;
    }
  }
}

TEST(Classify, SingleDigitFlagsAndRecord) {
  TestEngine te;
  const Case c{"x-wing", kPuzzle, "{3R46 3c59}", 1, 110, "", 0};
  ASSERT_EQ(classify(te, c), 1);
  const SudPath& p = te->ebuf.sudpath[te->cs.g_pathno];
  EXPECT_TRUE(p.flags & PF_CLASSIFIED);
  EXPECT_EQ(p.cf, CF_CLASSIFIED | CF_NORMAL | CF_ONEDIGIT | CF_ONLYDIGIT);
}

}  // namespace
}  // namespace kelvo::test
