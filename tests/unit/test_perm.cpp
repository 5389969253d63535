// Permutation analysis: cross-checked against a brute-force reference on
// random logic over real puzzles, plus the cases a user meets: box/line,
// single-candidate truths, illegal logic, strong links, assumptions, the
// candidate limit, the stop request, zones, the grid states and fixall_ss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "control/engine.h"
#include "control/menu_commands.h"
#include "model/singles.h"
#include "model/undo.h"
#include "io/puzzle_text.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "perm_reference.h"
#include "set_ids.h"
#include "support.h"

namespace kelvo {
namespace {

using test::BN;
using test::cand;
using test::CN;
using test::RC;
using test::RN;

using Ids = std::vector<uint16_t>;

struct Perm : ::testing::Test {
  test::TestEngine t;
  Engine& e = *t;

  // A puzzle with the peers of its givens cleared, numbered for analysis.
  void load(const std::string& puzzle) { test::load_puzzle(e, puzzle); }
  // The grid exactly as given: cells listed with their candidates, all else solved away.
  void load_cells(const std::vector<std::pair<int, std::string>>& cells) {
    std::memset(e.cube.G99, CUBE_FALSE, NCAND);
    for (const auto& [cell, digits] : cells)
      for (char ch : digits) e.cube.G99[9 * cell + (ch - '1')] = CUBE_LIVE;
    loadall(e);
  }
  int analyse(const Ids& truths, const Ids& links) {
    gr_startup(e);
    insert_path_busx(e, truths.data(), links.empty() ? nullptr : links.data(),
                     static_cast<int>(truths.size()), static_cast<int>(links.size()), 0);
    e.cs.g_pathno = 0;
    select_path(e, 0);
    save_linksets_new(e, path(), 2);
    return anal_path(e, 0);
  }
  SudPath& path() { return e.ebuf.sudpath[0]; }
  std::set<int> kz(uint8_t bit) {
    std::set<int> out;
    for (int n = 0; n < NCAND; ++n)
      if ((e.cube.G99[n] & CUBE_LIVE) && (e.perm.kzbit[n] & bit)) out.insert(n);
    return out;
  }
  std::vector<int> rank0(const Ids& links) {
    std::vector<int> out;
    for (size_t i = 0; i < links.size(); ++i)
      if (e.ebuf.Lflag[links[i]] & LF_RANK0) out.push_back(static_cast<int>(i));
    return out;
  }
  std::vector<int> live_of(int id) {
    int buf[81];
    const int k = set_live(e, id, buf);
    return {buf, buf + k};
  }
};

// ---- the reference cross-check ----

struct Case {
  Ids truths, links;
};

// Fish-like logic on one digit, or a handful of small sets with links
// through their candidates; overlapping and illegal logic included.
Case random_case(Perm& f, std::mt19937& rng) {
  Case c;
  auto pick = [&](int n) { return static_cast<int>(rng() % n); };
  std::vector<int> nonempty;
  for (int id = 0; id < NREAL; ++id)
    if (!f.live_of(id).empty()) nonempty.push_back(id);
  std::set<int> used;
  if (pick(2) == 0) {
    const int d = pick(9), base = pick(3), size = 2 + pick(3);
    const int cover = base == 0 ? 1 : 0;  // rows covered by columns, columns by rows, boxes by rows
    for (int k = 0; k < size; ++k) {
      const int h = pick(9);
      const int id = base == 0 ? RN(h, d) : base == 1 ? CN(h, d) : BN(h, d);
      if (!f.live_of(id).empty()) used.insert(id);
    }
    for (int id : used) c.truths.push_back(static_cast<uint16_t>(id));
    std::set<int> links;
    for (int id : used)
      for (int n : f.live_of(id)) {
        const int fam = cover == 1 ? 1 : (pick(3) == 0 ? 3 : 0);
        const int l = bu_candset(n, fam);
        if (!used.count(l)) links.insert(l);
      }
    for (int l : links)
      if (pick(5)) c.links.push_back(static_cast<uint16_t>(l));
  } else {
    const int nt = 1 + pick(5);
    for (int k = 0; k < nt * 4 && static_cast<int>(used.size()) < nt; ++k) {
      const int id = nonempty[pick(static_cast<int>(nonempty.size()))];
      if (f.live_of(id).size() <= 4) used.insert(id);
    }
    for (int id : used) c.truths.push_back(static_cast<uint16_t>(id));
    std::set<int> links;
    const int nl = pick(7);
    for (int k = 0; k < nl * 3 && static_cast<int>(links.size()) < nl; ++k) {
      if (c.truths.empty()) break;
      const auto cands = f.live_of(c.truths[pick(static_cast<int>(c.truths.size()))]);
      const int l = bu_candset(cands[pick(static_cast<int>(cands.size()))], pick(4));
      if (!used.count(l)) links.insert(l);
    }
    for (int l : links) c.links.push_back(static_cast<uint16_t>(l));
  }
  return c;
}

// Analyses c both ways ("Allow Links to be Strong" off and on) and compares
// with the reference. Returns the reference's permutation counts.
void cross_check(Perm& f, const Case& c, const std::string& where, int tally[4]) {
  for (int strong = 0; strong < 2; ++strong) {
    Engine& e = f.e;
    e.cs.a_options = strong ? (e.cs.a_options | OPT_STRONG) : (e.cs.a_options & ~OPT_STRONG);
    const int r = f.analyse(c.truths, c.links);
    // The lists as decoded (ascending ids) are what both sides analyse.
    const SudPath& p = f.path();
    Ids truths(&e.ebuf.ssd[p.ssets], &e.ebuf.ssd[p.ssets] + p.nsets);
    Ids links(&e.ebuf.lsd[p.lsets], &e.ebuf.lsd[p.lsets] + p.nlsets);
    test::RefLogic L;
    L.strong = strong;
    for (uint16_t id : truths) L.truths.push_back(f.live_of(id));
    for (uint16_t id : links) L.links.push_back(f.live_of(id));
    const test::RefResult want = test::ref_analyse(L);
    SCOPED_TRACE(where + " strong " + std::to_string(strong));
    ASSERT_EQ(p.nperm, want.count);
    if (want.count == 0) {
      EXPECT_EQ(r, ANAL_FAIL);
      EXPECT_TRUE(p.flags & PF_ILLEGAL);
      ++tally[0];
      continue;
    }
    EXPECT_EQ(r, 0);
    EXPECT_EQ(f.kz(KZ_ELIM), want.eliminations);
    EXPECT_EQ(f.kz(KZ_ASSIGN), want.assignments);
    EXPECT_EQ(f.rank0(links), want.rank0);
    EXPECT_EQ(p.nkill, static_cast<int>(want.eliminations.size()));
    EXPECT_EQ(p.nlive, static_cast<int>(want.assignments.size()));
    EXPECT_EQ(p.nrank0, static_cast<int>(want.rank0.size()));
    EXPECT_EQ(bool(p.flags & PF_ELIMS), !want.eliminations.empty());
    ++tally[1];
    tally[2] += !want.eliminations.empty();
    tally[3] += !want.rank0.empty();
  }
}

TEST_F(Perm, AgreesWithBruteForceOnRandomLogic) {
  std::mt19937 rng(20240611);
  auto puzzles = test::read_puzzles("hard-500.txt", 30);
  const auto more = test::read_puzzles("17clue-2000.txt", 30);
  puzzles.insert(puzzles.end(), more.begin(), more.end());
  ASSERT_GE(puzzles.size(), 40u);
  int tally[4] = {};  // illegal, legal, with eliminations, with rank-0 links
  for (size_t pi = 0; pi < puzzles.size(); ++pi) {
    load(puzzles[pi]);
    if (perm_refused(e)) continue;
    for (int round = 0; round < 6; ++round) {
      const Case c = random_case(*this, rng);
      if (c.truths.empty()) continue;
      cross_check(*this, c, "puzzle " + std::to_string(pi) + " round " + std::to_string(round),
                  tally);
      if (HasFatalFailure()) return;
    }
  }
  // A real puzzle's solution satisfies any logic over its houses; illegal
  // logic needs a grid that is not a puzzle's: random candidates in one band.
  for (int round = 0; round < 150; ++round) {
    std::vector<std::pair<int, std::string>> cells;
    for (int cell = 0; cell < 27; ++cell) {
      if (rng() % 3 == 0) continue;
      std::string digits;
      for (char d = '1'; d <= '4'; ++d)
        if (rng() % 2) digits += d;
      if (!digits.empty()) cells.push_back({cell, digits});
    }
    load_cells(cells);
    // Truths and links from the band's crowded houses, so that they collide.
    std::vector<int> pool;
    for (int id = 0; id < NREAL; ++id)
      if (!live_of(id).empty()) pool.push_back(id);
    if (pool.size() < 4) continue;
    std::shuffle(pool.begin(), pool.end(), rng);
    Case c;
    const size_t nt = 3 + rng() % 4, nl = rng() % 7;
    for (size_t i = 0; i < nt + nl && i < pool.size(); ++i)
      (i < nt ? c.truths : c.links).push_back(static_cast<uint16_t>(pool[i]));
    cross_check(*this, c, "band " + std::to_string(round), tally);
    if (HasFatalFailure()) return;
  }
  // The random logic must reach every kind of result, or it proves little.
  EXPECT_GE(tally[0] + tally[1], 400);
  EXPECT_GE(tally[0], 10);
  EXPECT_GE(tally[2], 30);
  EXPECT_GE(tally[3], 30);
}

// ---- cases a user meets ----

// Digit 5 of row 1 only in box 1; a few other cells of box 1 can also hold 5.
void box_line_grid(Perm& f) {
  f.load_cells({{0, "15"}, {1, "25"}, {3, "12"}, {9, "35"}, {10, "13"}, {19, "45"}, {20, "14"}});
}

TEST_F(Perm, BoxLineEliminatesTheRestOfTheBoxAndIsRankZero) {
  box_line_grid(*this);
  const Ids truths{RN(0, 4)}, links{BN(0, 4)};
  ASSERT_EQ(analyse(truths, links), 0);
  EXPECT_EQ(path().nperm, 2);
  EXPECT_EQ(kz(KZ_ELIM), (std::set<int>{cand(1, 0, 4), cand(2, 1, 4)}));
  EXPECT_TRUE(kz(KZ_ASSIGN).empty());
  EXPECT_EQ(path().nrank0, 1);
  EXPECT_TRUE(e.ebuf.Lflag[BN(0, 4)] & LF_RANK0);
  EXPECT_TRUE(path().flags & PF_ELIMS);
  EXPECT_EQ(e.loop.g_kill, 2);
  EXPECT_EQ(e.loop.g_nperm, 2);
  // The grid: eliminations and truth candidates in their states.
  EXPECT_EQ(e.cube.hbg[cand(1, 0, 4)], 2);
  EXPECT_EQ(e.cube.hbg[cand(0, 0, 4)], 1);
  EXPECT_EQ(e.cube.hbg[cand(0, 1, 4)], 1);
}

TEST_F(Perm, SingleCandidateTruthIsAnAssignment) {
  load_cells({{0, "3"}, {1, "34"}, {9, "13"}});
  ASSERT_EQ(analyse({static_cast<uint16_t>(RC(0, 0))}, {static_cast<uint16_t>(RN(0, 2))}), 0);
  EXPECT_EQ(kz(KZ_ASSIGN), std::set<int>{cand(0, 0, 2)});
  EXPECT_EQ(kz(KZ_ELIM), std::set<int>{cand(0, 1, 2)});
  EXPECT_EQ(e.cube.hbg[cand(0, 0, 2)], 4);
  EXPECT_EQ(e.loop.g_assign, 1);
}

TEST_F(Perm, TwoTruthsInsideOneLinkAreIllegal) {
  load_cells({{0, "12"}, {1, "12"}});
  const int r = analyse({static_cast<uint16_t>(RN(0, 0)), static_cast<uint16_t>(RN(0, 1))},
                        {static_cast<uint16_t>(RC(0, 0))});
  // Two cells sharing digits 1 and 2 of row 1: legal, two ways.
  EXPECT_EQ(r, 0);
  EXPECT_EQ(path().nperm, 3);  // 1c1-2c2, 2c1-1c2, and both in r1c2 (not a link)
  // Now the two truths whose candidates all lie in one link.
  load_cells({{0, "12"}, {1, "3"}, {2, "3"}});
  const int r2 = analyse({static_cast<uint16_t>(CN(0, 0)), static_cast<uint16_t>(CN(0, 1))},
                         {static_cast<uint16_t>(RC(0, 0))});
  EXPECT_EQ(r2, ANAL_FAIL);
  EXPECT_TRUE(path().flags & PF_ILLEGAL);
  EXPECT_TRUE(path().flags & PF_ANALYSED);
  EXPECT_NE(t.host.log_text().find("Illegal logic\n"), std::string::npos);
}

TEST_F(Perm, StrongLinksMustHoldATruthCandidate) {
  // Truths: cells r1c1 {1,3} and r1c2 {2,3}; the link digit 3 of row 1 holds only truth candidates.
  load_cells({{0, "13"}, {1, "23"}, {4, "12"}});
  const Ids truths{static_cast<uint16_t>(RC(0, 0)), static_cast<uint16_t>(RC(0, 1))};
  const Ids links{static_cast<uint16_t>(RN(0, 2))};
  ASSERT_EQ(analyse(truths, links), 0);
  EXPECT_EQ(path().nperm, 3);  // 1-2, 1-3, 3-2: digit 3 of row 1 at most once
  e.cs.a_options |= OPT_STRONG;
  ASSERT_EQ(analyse(truths, links), 0);
  EXPECT_EQ(path().nperm, 2);  // exactly once
}

TEST_F(Perm, AssumptionsRemoveCandidatesOrForceThem) {
  box_line_grid(*this);
  preset_PB_assume(e, cand(0, 0, 4), -1);  // 5r1c1 assumed false
  ASSERT_EQ(analyse({static_cast<uint16_t>(RN(0, 4))}, {static_cast<uint16_t>(BN(0, 4))}), 0);
  EXPECT_EQ(path().nperm, 1);
  EXPECT_EQ(e.perm.dead, 1);
  EXPECT_EQ(e.perm.kzbit[cand(0, 0, 4)] & 3, 3);
  EXPECT_TRUE(kz(KZ_ASSIGN).count(cand(0, 1, 4)));
  // Both candidates of the truth assumed true: no permutation can hold both.
  clear_PB_assume(e);
  preset_PB_assume(e, cand(0, 0, 4), 1);
  preset_PB_assume(e, cand(0, 1, 4), 8);  // none -> false
  preset_PB_assume(e, cand(0, 1, 4), 8);  // false -> true
  EXPECT_EQ(e.perm.nassume1, 2);
  EXPECT_EQ(analyse({static_cast<uint16_t>(RN(0, 4))}, {}), ANAL_FAIL);
  EXPECT_TRUE(path().flags & PF_BADASSUME);
  EXPECT_NE(t.host.log_text().find("Bad Assumption\n"), std::string::npos);
  // Assumptions survive a renumbering of the grid.
  loadall(e);
  EXPECT_EQ(e.perm.nassume1, 2);
}

TEST_F(Perm, CannibalIsShownAndCounted) {
  // Truth cell r1c1 {1,2}; truth digit 1 of column 2 only in r1c2; link row 1 digit 1.
  load_cells({{0, "12"}, {1, "13"}});
  ASSERT_EQ(analyse({static_cast<uint16_t>(RC(0, 0)), static_cast<uint16_t>(CN(1, 0))},
                    {static_cast<uint16_t>(RN(0, 0))}),
            0);
  EXPECT_EQ(e.perm.kzbit[cand(0, 0, 0)] & 3, 3);  // 1r1c1 sees the forced 1r1c2
  EXPECT_EQ(e.cube.hbg[cand(0, 0, 0)], 3);
  EXPECT_EQ(e.cube.hbg[cand(0, 0, 1)], 4);
}

TEST_F(Perm, MoreThan320CandidatesRefusesSetLogic) {
  std::memset(e.cube.G99, CUBE_LIVE, NCAND);
  test::take_trace(e);
  loadall(e);
  const std::string out = test::take_trace(e);
  EXPECT_NE(out.find("Edit only for 729 cand.\nMax candidates is 320\n"), std::string::npos);
  EXPECT_TRUE(perm_refused(e));
  EXPECT_EQ(analyse({static_cast<uint16_t>(RN(0, 0))}, {static_cast<uint16_t>(CN(0, 0))}),
            ANAL_FAIL);
  EXPECT_TRUE(path().flags & PF_LIMIT);
  EXPECT_TRUE(kz(0xFF).empty());
  preset_PB_assume(e, 0, 1);
  EXPECT_EQ(e.perm.nassume1, 0);
  uint8_t before[NCAND];
  std::memcpy(before, e.cube.G99, NCAND);
  EXPECT_EQ(fixall_ss(e), 0);
  EXPECT_EQ(std::memcmp(before, e.cube.G99, NCAND), 0);
}

TEST_F(Perm, IsolatedTruthsArePruned) {
  // Eight single-cell truths far apart, no links: each one isolated.
  std::vector<std::pair<int, std::string>> cells;
  Ids truths;
  for (int r = 0; r < 8; ++r) {
    cells.push_back({9 * r + r, "12"});
    truths.push_back(static_cast<uint16_t>(RC(r, r)));
  }
  load_cells(cells);
  EXPECT_EQ(analyse(truths, {}), ANAL_FAIL);  // nothing left to analyse
  EXPECT_TRUE(path().flags & PF_LIMIT);
}

TEST_F(Perm, StopRequestEndsTheRun) {
  load_cells({{0, "123"}, {9, "123"}, {18, "456"}, {27, "123"}});
  Ids truths;
  for (int r = 0; r < 4; ++r) truths.push_back(static_cast<uint16_t>(RC(r, 0)));
  e.stop.stop_after = 3;
  EXPECT_EQ(analyse(truths, {}), 1);
  EXPECT_TRUE(path().flags & PF_ANALYSED);
  EXPECT_FALSE(path().flags & PF_ELIMS);
  EXPECT_EQ(e.loop.exitflag.load(), 1);
}

TEST_F(Perm, ZonesMarkEmptyPositionsTheLinksWouldClear) {
  box_line_grid(*this);
  e.cs.g_dispmode |= DM_ELIMZONES;
  ASSERT_EQ(analyse({static_cast<uint16_t>(RN(0, 4))}, {static_cast<uint16_t>(BN(0, 4))}), 0);
  // 5r3c3 holds no candidate but lies in box 1 outside row 1.
  EXPECT_EQ(e.perm.kzbit[cand(2, 2, 4)] & 0x09, 0x09);
  EXPECT_EQ(e.cube.hbg[cand(2, 2, 4)], 13);
  EXPECT_FALSE(e.perm.kzbit[cand(0, 2, 4)] & 0x08);  // inside the truth's row
  EXPECT_TRUE(path().flags & PF_ZONES);
}

TEST_F(Perm, FixallAppliesResultsAsOneUndoStep) {
  box_line_grid(*this);
  ASSERT_EQ(analyse({static_cast<uint16_t>(RN(0, 4))}, {static_cast<uint16_t>(BN(0, 4))}), 0);
  uint8_t before[NCAND];
  std::memcpy(before, e.cube.G99, NCAND);
  EXPECT_EQ(fixall_ss(e), 2);
  EXPECT_EQ(e.cube.G99[cand(1, 0, 4)], CUBE_FALSE);
  EXPECT_EQ(e.cube.G99[cand(2, 1, 4)], CUBE_FALSE);
  EXPECT_EQ(e.cube.G99[cand(0, 0, 4)], CUBE_LIVE);
  EXPECT_EQ(e.loop.g_kill, 0);
  ud_undo(e);
  EXPECT_EQ(std::memcmp(before, e.cube.G99, NCAND), 0);
}

TEST_F(Perm, ApplyCommandAppliesAndAsksForAPass) {
  box_line_grid(*this);
  ASSERT_EQ(analyse({static_cast<uint16_t>(RN(0, 4))}, {static_cast<uint16_t>(BN(0, 4))}), 0);
  e.loop.exitflag = 1;  // idle
  e.loop.p_command = 0;
  EXPECT_EQ(menu_execute(e, 66), MENU_POSTED);
  EXPECT_EQ(e.cube.G99[cand(1, 0, 4)], CUBE_FALSE);
  EXPECT_EQ(e.loop.p_command.load(), 1);
}

}  // namespace
}  // namespace kelvo
