// The step solver: found logic is sound and what the analysis proves, solves
// end on the solution, the step records, path choice and scores, and the
// stop request.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "control/engine.h"
#include "io/defaults.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "model/bits.h"
#include "solver/catalogue.h"
#include "solver/classify.h"
#include "solver/rating.h"
#include "solver/solve_step.h"
#include "solver/solver.h"
#include "solver/train.h"
#include "support.h"

namespace kelvo::test {
namespace {

// A puzzle that singles alone solve, and one whose first logic is two
// locked-candidate steps.
constexpr const char* kSinglesOnly =
    ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...";
constexpr const char* kLocked =
    ".......12.5.4............3.7..6..4....1..........8....92....8.....51.7.......3...";

void setup(Engine& e, const std::string& puzzle, int mode = NRC_NATIVE, uint16_t opts = SO_AUTO) {
  init_defaults(e);
  load_cross_reference(e);
  load_puzzle(e, puzzle);
  e.solv.set.nrctz_flag = mode;
  e.solv.set.t_opts = opts;
  e.loop.exitflag = 0;
}

std::string solution_of(Engine& e) {
  EXPECT_EQ(backtrack(e, 2), 1);
  std::string s(81, '0');
  for (int i = 0; i < 81; ++i) s[i] = static_cast<char>('0' + e.bt.BS2[0][i]);
  return s;
}

// The search grid still holds the solution: every placed digit is right and
// every open cell keeps its solution digit.
void expect_holds_solution(Engine& e, const std::string& sol, const std::string& what) {
  const TrainState& T = *e.solv.tr;
  for (int k = 0; k < 81; ++k) {
    const int d = sol[k] - '1';
    if (T.Tv[k])
      EXPECT_EQ(T.Tv[k], d + 1) << what << " cell " << k;
    else
      EXPECT_TRUE(T.Ta[k] >> d & 1) << what << " cell " << k << " lost its solution digit";
  }
}

const char* mode_name(int m) {
  static const char* names[] = {"native", "rank", "step", "perm"};
  return names[m];
}

// Every path of a find: no elimination hits the solution, no assignment
// misses it; analysed paths eliminate exactly what their search proved.
void check_find(Engine& e, const std::string& sol, const std::string& what) {
  const int n = tr_master_solve(e, TR_FIND);
  const TrainState& T = *e.solv.tr;
  if (n > 0) {
    EXPECT_EQ(n, e.loop.g_pathcount) << what;
  }
  for (int p = 0; p < n; ++p) {
    const SudPath& sp = e.ebuf.sudpath[p];
    for (int c = 0; c < NCAND; ++c) {
      const bool right = sol[c / 9] - '1' == c % 9;
      if (sp.kill[c] == 1) {
        EXPECT_FALSE(right) << what << " path " << p << " eliminates the solution";
      }
      if (sp.kill[c] == 4) {
        EXPECT_TRUE(right) << what << " path " << p << " assigns a false candidate";
      }
    }
    EXPECT_EQ(sp.kill[T.ptarget[p]], 1) << what << " path " << p << " misses its target";
    const uint32_t bits = static_cast<uint32_t>(sp.svalue[1]);
    const bool analysed = std::string(path_class(e, p)) != "Complex Logic";
    if (analysed && e.solv.set.nrctz_flag != NRC_STEP && e.solv.set.nrctz_flag != NRC_RANK &&
        !(bits & TB_ONLYTARGET)) {
      std::vector<int16_t> dlx;
      for (int c = 0; c < NCAND; ++c)
        if (sp.kill[c] == 1) dlx.push_back(static_cast<int16_t>(c));
      EXPECT_EQ(T.pskill[p], dlx) << what << " path " << p << " " << path_text(e, p).logic;
    }
  }
}

// Grids along a solution: the start and the grids of its recorded steps.
std::vector<std::vector<uint8_t>> grids_along(const std::string& puzzle, size_t max) {
  TestEngine te;
  setup(*te, puzzle);
  std::vector<std::vector<uint8_t>> out;
  out.emplace_back(te->cube.G99, te->cube.G99 + NCAND);
  if (max <= 1) return out;
  tr_master_solve(*te, TR_SOLVE);
  const UndoState& u = te->undo;
  for (int s = 1; s < u.mud_tops && out.size() < max; s += 2) out.emplace_back(u.MUDB[s], u.MUDB[s] + NCAND);
  return out;
}

TEST(Solve, FoundLogicIsSoundInEveryMode) {
  // Grids along the solutions of easy and hard puzzles, in every mode (the
  // hard ones' start only, natively and stepped).
  struct Source {
    const char* file;
    size_t count, grids;
    std::vector<int> modes;
  };
  const Source sources[] = {
      {"17clue-2000.txt", 100, 3, {NRC_NATIVE, NRC_RANK, NRC_STEP, NRC_PERM}},
      {"hard-500.txt", 8, 1, {NRC_NATIVE, NRC_STEP}},
  };
  int finds = 0, paths = 0;
  for (const Source& src : sources) {
    const auto puzzles = read_puzzles(src.file, src.count);
    for (size_t i = 0; i < puzzles.size(); ++i) {
      std::string sol;
      {
        TestEngine te;
        setup(*te, puzzles[i]);
        sol = solution_of(*te);
      }
      const auto grids = grids_along(puzzles[i], src.grids);
      for (size_t g = 0; g < grids.size(); ++g)
        for (int mode : src.modes) {
          TestEngine te;
          setup(*te, puzzles[i], mode);
          std::memcpy(te->cube.G99, grids[g].data(), NCAND);
          loadall(*te);
          check_find(*te, sol,
                     std::string(src.file) + " " + std::to_string(i) + " grid " + std::to_string(g) +
                         " " + mode_name(mode));
          ++finds;
          paths += te->solv.tr->t_found;
        }
    }
  }
  std::printf("%d finds, %d paths checked\n", finds, paths);
  EXPECT_GT(finds, 500);
}

TEST(Solve, SolvesEndOnTheSolution) {
  struct Run {
    const char* file;
    size_t count;
    int mode;
    bool must_solve;
  };
  const Run runs[] = {
      {"17clue-2000.txt", 200, NRC_NATIVE, true},
      {"17clue-2000.txt", 60, NRC_STEP, true},
      {"17clue-2000.txt", 60, NRC_PERM, false},
      {"hard-500.txt", 12, NRC_STEP, false},
  };
  for (const Run& r : runs) {
    int solved = 0;
    const auto puzzles = read_puzzles(r.file, r.count);
    for (size_t i = 0; i < puzzles.size(); ++i) {
      TestEngine te;
      setup(*te, puzzles[i], r.mode);
      const std::string sol = solution_of(*te);
      const std::string what = std::string(r.file) + " " + std::to_string(i) + " " + mode_name(r.mode);
      const int result = tr_master_solve(*te, TR_SOLVE);
      expect_holds_solution(*te, sol, what);
      if (result == TR_SOLVED) {
        ++solved;
        EXPECT_EQ(te->solv.tr->t_assign, 81) << what;
      } else {
        EXPECT_FALSE(r.must_solve) << what << " result " << result;
      }
    }
    std::printf("%s %s: %d of %zu solved\n", r.file, mode_name(r.mode), solved, puzzles.size());
  }
}

std::vector<std::string> step_texts(const Engine& e) {
  std::vector<std::string> v;
  for (const SolverStep& s : solver_steps(e)) v.push_back(s.text);
  return v;
}

TEST(Solve, TheEndOfASolveIsAValueWithItsName) {
  struct Case {
    const char* what;
    std::string puzzle;
    bool all_live;  // every candidate of the open cells live again: 576 of them
    int want;
    const char* text;
  };
  const Case cases[] = {
      {"solved", kLocked, false, TR_SOLVED, "solved"},
      {"no solution", "11" + std::string(79, '.'), false, TR_NOSOLUTION, "no unique solution"},
      // Many solutions: the solve aims at the first, but the empty grid's 729
      // candidates are more than the searches take.
      {"empty grid", std::string(81, '.'), false, TR_TOOMANY, "too many candidates"},
      {"more than 320 open candidates", kSinglesOnly, true, TR_TOOMANY, "too many candidates"},
  };
  for (const Case& c : cases) {
    TestEngine te;
    Engine& e = *te;
    setup(e, c.puzzle);
    if (c.all_live)
      for (int n = 0; n < NCAND; ++n)
        if (c.puzzle[n / 9] == '.') e.cube.G99[n] = static_cast<uint8_t>((e.cube.G99[n] & ~CUBE_STATE) | CUBE_LIVE);
    EXPECT_EQ(tr_master_solve(e, TR_SOLVE), c.want) << c.what;
    EXPECT_EQ(last_solve_end(e), c.want) << c.what;
    EXPECT_STREQ(solve_end_text(c.want), c.text) << c.what;
  }
}

TEST(Solve, EveryStepReachesTheHookAsItIsRecorded) {
  TestEngine te;
  setup(*te, kLocked);
  std::vector<std::string> seen;
  int markers = 0;
  set_step_hook(*te, [&](const SolverStep& step, const StepSummary* s) {
    if (!s) {
      ++markers;
      return;
    }
    // The step is on the stack when the hook hears of it.
    EXPECT_EQ(solve_summary(*te).size(), seen.size() + 1);
    seen.push_back(s->singles ? "singles " + std::to_string(s->placed) : s->cls + " " + step.text);
  });
  ASSERT_EQ(tr_master_solve(*te, TR_SOLVE), TR_SOLVED);
  set_step_hook(*te, nullptr);
  const auto& all = solve_summary(*te);
  ASSERT_EQ(seen.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(seen[i].rfind(all[i].singles ? "singles" : all[i].cls, 0), 0u) << i;
  EXPECT_EQ(markers, 2);  // the start and "Solution"
}

TEST(Solve, SinglesAloneRecordSinglesAndSolution) {
  TestEngine te;
  setup(*te, kSinglesOnly);
  EXPECT_EQ(tr_master_solve(*te, TR_SOLVE), TR_SOLVED);
  const auto texts = step_texts(*te);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[1], "Single assignments");
  EXPECT_EQ(texts[2], "Solution");
  for (const SolverStep& s : solver_steps(*te)) EXPECT_EQ(s.size, 0);
  ASSERT_EQ(solve_summary(*te).size(), 1u);
  EXPECT_TRUE(solve_summary(*te)[0].singles);
  EXPECT_EQ(solution_score(*te).total, 0);
}

TEST(Solve, LogicStepsAreRecordedWithTheirTexts) {
  TestEngine te;
  setup(*te, kLocked);
  EXPECT_EQ(tr_master_solve(*te, TR_SOLVE), TR_SOLVED);
  const auto& sum = solve_summary(*te);
  ASSERT_EQ(sum.size(), 4u);
  EXPECT_TRUE(sum[0].singles);
  EXPECT_EQ(sum[0].placed, 34);
  EXPECT_EQ(sum[1].size, 1);
  EXPECT_EQ(sum[1].id, 8);
  EXPECT_EQ(sum[1].cls, "Locked candidates, pointing");
  EXPECT_EQ(sum[1].text.elims, "7r2c6");
  EXPECT_EQ(sum[1].text.logic, "{7B3 7r2}");
  EXPECT_TRUE(sum[3].singles);
  const auto texts = step_texts(*te);
  EXPECT_EQ(texts[2], "path[1] Locked candidates, pointing. ");
  EXPECT_EQ(texts.back(), "Solution");
  const SolveScore sc = solution_score(*te);
  EXPECT_EQ(sc.total, 2);
  EXPECT_EQ(sc.longest, 1);
  EXPECT_DOUBLE_EQ(sc.top3, 1.0);
}

TEST(Solve, DumpOptionWritesTheSinglesAfterEachLogicStep) {
  TestEngine te;
  const std::string dir = make_temp_dir("solve_dump");
  te->files.suddirname = dir;
  setup(*te, kLocked, NRC_NATIVE, SO_AUTO | SO_MODE_BIT5);
  EXPECT_EQ(tr_master_solve(*te, TR_SOLVE), TR_SOLVED);
  // Only the second logic step lets singles follow.
  EXPECT_EQ(read_file(dir + "/xdump.txt"), "  2 Singles.. \n");
  for (const auto& [line, level] : te.host.logs) EXPECT_EQ(line.find("Sync("), std::string::npos) << line;
}

TEST(Solve, UncheckedMethodsAreNotFoundWhenAsked) {
  // Manual mode, at most three truths: the grid after the singles needs a
  // locked-candidates step. With every method unchecked and "Don't Find",
  // the step finds nothing.
  for (bool dont_find : {false, true}) {
    TestEngine te;
    setup(*te, kLocked, NRC_NATIVE, dont_find ? SO_DONT_FIND : 0);
    te->solv.set.upper_lim = 3;
    if (dont_find)
      for (int16_t& m : te->defs.mor_set) m = static_cast<int16_t>(m & ~63);
    const int r = tr_master_solve(*te, TR_SOLVE);
    const auto texts = step_texts(*te);
    if (dont_find) {
      EXPECT_EQ(r, TR_NOPATH);
      EXPECT_EQ(texts.back(), "No Path...");
      EXPECT_NE(te.host.log_text().find("No Path \n"), std::string::npos);
    } else {
      EXPECT_EQ(r, TR_SOLVED);
    }
  }
}

TEST(Solve, ScoresRankSizeFirstThenOrderAndFavour) {
  TestEngine te;
  setup(*te, kLocked);
  gr_startup(*te);
  SudPath* p = &te->ebuf.sudpath[0];
  auto score = [&](int nsets, int id) {
    p->nsets = static_cast<int16_t>(nsets);
    p->id = static_cast<int16_t>(id);
    p->nkill = 1;
    p->nlive = 0;
    return score_path(*te, 0);
  };
  // Ids 8 and 9 sit in this order in the default arrangement.
  ASSERT_LT(te->solv.xref.ID2U[8], te->solv.xref.ID2U[9]);
  EXPECT_LT(score(2, 8), score(2, 9));
  te->defs.mor_set[te->solv.xref.ID2U[9]] =
      static_cast<int16_t>((te->defs.mor_set[te->solv.xref.ID2U[9]] & ~63) | MS_FAVOURED);
  EXPECT_LT(score(2, 9), score(2, 8)) << "a favoured method beats an earlier one of its size";
  EXPECT_LT(score(1, 8), score(2, 9)) << "never a smaller one";
  // Equal scores: the first path found is chosen.
  te->loop.g_pathcount = 3;
  for (int i = 0; i < 3; ++i) te->ebuf.sudpath[i].score = i == 0 ? 50 : 40;
  EXPECT_EQ(tr_choose_path(*te), 1);
  // "Favor Multi-Elimination Logic": more eliminations, a lower score.
  te->cs.a_options |= OPT_MULTI_ELIM;
  p->nsets = 2, p->id = 8, p->nlive = 0, p->nkill = 1;
  const int32_t one = score_path(*te, 0);
  p->nkill = 3;
  EXPECT_LT(score_path(*te, 0), one);
}

TEST(Solve, GetScoreTakesTheLargestSteps) {
  struct Case {
    std::vector<std::pair<int, int>> hist;  // size, count
    int n;
    double want;
  };
  const Case cases[] = {
      {{}, 1, 0},
      {{{3, 2}, {5, 1}}, 1, 5},
      {{{3, 2}, {5, 1}}, 3, 11.0 / 3},
      {{{3, 2}, {5, 1}}, 2, 4},
      {{{4, 1}}, 3, 4},          // fewer steps than asked: their average
      {{{31, 1}, {2, 1}}, 1, 31},  // 31 or more truths count as 31
      {{{0, 5}, {2, 1}}, 1, 2},    // size 0 is ignored
  };
  for (const Case& c : cases) {
    int h[RATE_HIST] = {};
    for (auto [s, k] : c.hist) h[s] += k;
    EXPECT_DOUBLE_EQ(get_score(h, c.n), c.want);
  }
}

TEST(Solve, RatingFollowsItsRules) {
  TestEngine te;
  te->loop.exitflag = 0;
  EXPECT_EQ(tr_rate_puzzle(*te, kSinglesOnly, nullptr), 0) << "solved by singles";
  EXPECT_EQ(tr_rate_puzzle(*te, kLocked, nullptr), 1);
  // Two solutions: the puzzle without one of its givens.
  std::string multi = kLocked;
  multi[7] = '.';
  multi[8] = '.';
  EXPECT_EQ(tr_rate(*te, multi.c_str(), nullptr).end, RateEnd::no_unique_solution);
  EXPECT_EQ(tr_rate_puzzle(*te, multi.c_str(), nullptr), -1) << "never a number";
  // No givens at all: many solutions.
  const std::string empty(81, '.');
  EXPECT_EQ(tr_rate(*te, empty.c_str(), nullptr).end, RateEnd::no_unique_solution);
  // A solved grid: singles give 81 and nothing is searched.
  setup(*te, kLocked);
  const std::string sol = solution_of(*te);
  EXPECT_EQ(tr_rate_puzzle(*te, sol.c_str(), nullptr), 0);
  ASSERT_TRUE(tr_load_puzzle(*te, sol.c_str()));
  EXPECT_EQ(tr_singles(*te), 81);
  const int64_t nodes = te->solv.tr->nodes;
  EXPECT_EQ(tr_rate_puzzle(*te, sol.c_str(), nullptr), 0);
  EXPECT_EQ(te->solv.tr->nodes, nodes);
  // The same puzzle rates the same on a fresh engine and a used one.
  const auto puzzles = read_puzzles("17clue-2000.txt", 40);
  std::vector<double> first;
  for (const auto& p : puzzles) first.push_back(tr_rate_puzzle(*te, p.c_str(), nullptr));
  TestEngine fresh;
  fresh->loop.exitflag = 0;
  for (size_t i = 0; i < puzzles.size(); ++i)
    EXPECT_EQ(tr_rate_puzzle(*fresh, puzzles[i].c_str(), nullptr), first[i]) << i;
}

TEST(Solve, SkippedBoxLineSetsAreNeverTruths) {
  // A grid with a box-digit set whose two or three candidates lie in one
  // line of the same count: with the identical constraints skipped it is in
  // no truth list; without, it is offered.
  int checked = 0;
  for (const std::string& p : read_puzzles("hard-500.txt", 40)) {
    TestEngine te;
    setup(*te, p);
    TrainState& T = *te->solv.tr;
    solution_of(*te);
    ASSERT_TRUE(tr_g99_to_Xva(*te));
    load_train(*te, 0);
    T.P = TrParams{};
    T.P.NO_BLIS = 1;
    tr_compile(*te);
    std::vector<int> flagged;
    for (int b = 0; b < 81; ++b)
      if (T.bli_box[b]) flagged.push_back(243 + b);
    if (flagged.empty()) continue;
    auto offered = [&](int s) {
      for (int16_t x : T.pbase)
        if (x == s) return true;
      return false;
    };
    for (int s : flagged) EXPECT_FALSE(offered(s)) << s;
    T.P.NO_BLIS = 0;
    tr_compile(*te);
    bool any = false;
    for (int s : flagged) any |= offered(s);
    EXPECT_TRUE(any);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(Solve, StopEndsAFindAndASolve) {
  // The test hook raises the request at a chosen poll, wherever it falls.
  for (int64_t after : {1, 50, 5000, 200000}) {
    TestEngine te;
    setup(*te, read_puzzles("hard-500.txt", 1)[0], NRC_NATIVE, SO_AUTO | SO_TOUGHER);
    te->stop.stop_after = after;
    const int r = tr_master_solve(*te, TR_SOLVE);
    EXPECT_EQ(r, TR_STOPPED) << after;
    EXPECT_EQ(step_texts(*te).back(), "Exit...") << after;
  }
}

}  // namespace
}  // namespace kelvo::test
