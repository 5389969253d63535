// Cover search and set conversion: automatic linking keeps exactly the links
// the results need, link removal and truth conversion keep every result, the
// Rev order, candidate-mode derivations, the menu commands through the engine
// dispatch, stops, and check-mode trials cross-checked against full
// enumeration on random logic over real puzzles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "display/gx.h"
#include "display/pointer.h"
#include "control/engine.h"
#include "control/loop.h"
#include "control/menu_commands.h"
#include "model/undo.h"
#include "io/defaults.h"
#include "logic/cover.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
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

// Digit 3 of rows 4 and 6 lies only in columns 5 and 9 (an X-Wing).
constexpr const char* XWING_PUZZLE =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";
const Ids XWING_TRUTHS = {RN(3, 2), RN(5, 2)};
const std::set<int> XWING_ELIMS = {cand(0, 4, 2), cand(2, 4, 2), cand(8, 4, 2)};

struct Results {
  std::set<int> elim, assign;
  bool operator==(const Results& o) const { return elim == o.elim && assign == o.assign; }
};

struct Cover : ::testing::Test {
  test::TestEngine t;
  Engine& e = *t;

  void load(const std::string& puzzle) { test::load_puzzle(e, puzzle); }
  // Only the cells listed, with their candidates; everything else solved away.
  void load_cells(const std::vector<std::pair<int, std::string>>& cells) {
    std::memset(e.cube.G99, CUBE_FALSE, NCAND);
    for (const auto& [cell, digits] : cells)
      for (char ch : digits) e.cube.G99[9 * cell + (ch - '1')] = CUBE_LIVE;
    loadall(e);
  }
  SudPath& path() { return e.ebuf.sudpath[0]; }
  // Path 0 made current in truths mode (T), lists decoded, every link active.
  void make_path(const Ids& truths, const Ids& links) {
    gr_startup(e);
    insert_path_busx(e, truths.data(), links.empty() ? nullptr : links.data(),
                     static_cast<int>(truths.size()), static_cast<int>(links.size()), 0);
    e.cs.g_pathno = 0;
    e.cs.a_options = OPT_TRUTHS;
    select_path(e, 0);
    save_linksets_new(e, path(), 2);
  }
  void redecode() {
    select_path(e, 0);
    save_linksets_new(e, path(), 2);
  }
  Ids truths_now() { return bitmap(path_truths(e.ebuf, 0)); }
  Ids links_now() { return bitmap(path_links(e.ebuf, 0)); }
  static Ids bitmap(const uint8_t* b) {
    Ids out;
    for (int id = 0; id < NREAL; ++id)
      if (bu_test(b, id)) out.push_back(static_cast<uint16_t>(id));
    return out;
  }
  Results kz() {
    Results r;
    for (int n = 0; n < NCAND; ++n) {
      if (!(e.cube.G99[n] & CUBE_LIVE)) continue;
      if (e.perm.kzbit[n] & KZ_ELIM) r.elim.insert(n);
      if (e.perm.kzbit[n] & KZ_ASSIGN) r.assign.insert(n);
    }
    return r;
  }
  // The plain analysis (mode T) of the logic path 0 holds now.
  Results reanalyse() {
    const uint32_t opt = e.cs.a_options;
    e.cs.a_options = OPT_TRUTHS;
    redecode();
    anal_path(e, 0);
    e.cs.a_options = opt;
    return kz();
  }
  Results analyse(const Ids& truths, const Ids& links) {
    make_path(truths, links);
    anal_path(e, 0);
    return kz();
  }
  // Every house through a truth candidate that is not a truth.
  Ids all_links(const Ids& truths) {
    std::set<int> out;
    for (uint16_t t : truths) {
      int buf[81];
      const int k = set_live(e, t, buf);
      for (int i = 0; i < k; ++i)
        for (int f = 0; f < 4; ++f) out.insert(bu_candset(buf[i], f));
    }
    for (uint16_t t : truths) out.erase(t);
    return {out.begin(), out.end()};
  }
  // The display's pass in mode A over truths drawn alone.
  void fill_mode_a(const Ids& truths) {
    make_path(truths, {});
    e.cs.a_options = OPT_TRUTHS | OPT_AUTO;
    e.perm.last_path = -1;
    path().flags &= ~PF_ANALYSED;
    perm_display_path(e);
  }
  // The results of the links given need every one of them.
  void expect_minimal(const Ids& truths, const Ids& links, const Results& want) {
    ASSERT_EQ(analyse(truths, links), want);
    for (size_t i = 0; i < links.size(); ++i) {
      Ids fewer = links;
      fewer.erase(fewer.begin() + static_cast<long>(i));
      EXPECT_FALSE(analyse(truths, fewer) == want) << "link " << links[i] << " is not needed";
    }
  }
};

// ---- automatic linking (mode A) ----

TEST_F(Cover, XWingInModeAKeepsTwoLinksOfRankZero) {
  load(XWING_PUZZLE);
  fill_mode_a(XWING_TRUTHS);
  const Results got = kz();
  EXPECT_EQ(got.elim, XWING_ELIMS);
  const Ids links = links_now();
  EXPECT_EQ(links.size(), 2u);
  EXPECT_EQ(path().nlsets - path().nsets, 0);
  expect_minimal(XWING_TRUTHS, links, got);
}

TEST_F(Cover, FinnedXWingInModeAKeepsThreeLinksOfRankOne) {
  // Digit 1: rows 1 and 5 in columns 1 and 4, a fin at r1c5 in the box of r2c4.
  load_cells({{0, "1"}, {3, "1"}, {4, "1"}, {36, "1"}, {39, "1"}, {12, "1"}, {66, "1"}, {63, "1"}});
  const Ids truths = {RN(0, 0), RN(4, 0)};
  fill_mode_a(truths);
  const Results got = kz();
  EXPECT_EQ(got.elim, (std::set<int>{cand(1, 3, 0)}));
  EXPECT_EQ(links_now(), (Ids{CN(0, 0), CN(3, 0), BN(1, 0)}));
  EXPECT_EQ(path().nlsets - path().nsets, 1);
  expect_minimal(truths, links_now(), got);
}

TEST_F(Cover, ModeAWithNothingProvedKeepsOnlyLinksThroughTwoTruthCandidates) {
  load(XWING_PUZZLE);
  fill_mode_a({RN(3, 2)});
  EXPECT_TRUE(kz().elim.empty());
  EXPECT_TRUE(links_now().empty());  // every house holds one of its two candidates
  EXPECT_EQ(truths_now(), (Ids{RN(3, 2)}));
}

TEST_F(Cover, FixNrctWhipCompletesPastedTruthsWithTheirLinks) {
  load(XWING_PUZZLE);
  make_path(XWING_TRUTHS, {});
  EXPECT_EQ(fix_nrct_whip(e, 0, 2, 0), 0);
  EXPECT_EQ(links_now().size(), 2u);
  EXPECT_EQ(reanalyse().elim, XWING_ELIMS);
}

// ---- link removal ----

TEST_F(Cover, RemovalOnLogicThatProvesNothingChangesNothing) {
  load(XWING_PUZZLE);
  make_path({RN(3, 2)}, {CN(4, 2), CN(8, 2)});
  const int before = e.undo.ud_size;
  ASSERT_EQ(menu_execute(e, 24), MENU_POSTED);  // "3) *Remove Unused Links"
  do_p_command(e);
  EXPECT_EQ(links_now(), (Ids{CN(4, 2), CN(8, 2)}));
  EXPECT_EQ(truths_now(), (Ids{RN(3, 2)}));
  EXPECT_EQ(e.undo.ud_size, before);
  EXPECT_NE(t.host.log_text().find("None found\n"), std::string::npos);
}

TEST_F(Cover, RevOrderKeepsADifferentButEquallyValidLinkSet) {
  load(XWING_PUZZLE);
  const Ids links = {CN(4, 2), CN(8, 2), BN(4, 2), BN(5, 2)};
  const Results full = analyse(XWING_TRUTHS, links);
  ASSERT_EQ(full.elim, XWING_ELIMS);

  make_path(XWING_TRUTHS, links);
  PM_clear_excess_sets(e, 4);
  const Ids forward = links_now();
  EXPECT_EQ(reanalyse(), full);

  make_path(XWING_TRUTHS, links);
  e.loop.w_keystat = KS_SHIFT;
  PM_clear_excess_sets(e, 4);
  e.loop.w_keystat = 0;
  const Ids reverse = links_now();
  EXPECT_EQ(reanalyse(), full);

  EXPECT_EQ(forward, (Ids{CN(4, 2), BN(5, 2)}));
  EXPECT_EQ(reverse, (Ids{CN(4, 2), CN(8, 2)}));
}

TEST_F(Cover, AStopDuringTheTrialsLeavesTheLogicAsItWas) {
  load(XWING_PUZZLE);
  const Ids links = {CN(4, 2), CN(8, 2), BN(4, 2), BN(5, 2)};
  make_path(XWING_TRUTHS, links);
  e.stop.stop_after = 4;  // the baseline's two permutations pass, a trial is stopped
  const int before = e.undo.ud_size;
  PM_clear_excess_sets(e, 4);
  e.stop.stop_after = 0;
  EXPECT_EQ(links_now(), links);
  EXPECT_EQ(e.undo.ud_size, before);
  EXPECT_NE(e.loop.exitflag.load(), 0);  // the idle state is back
}

TEST_F(Cover, VisualiserDrawsEveryTrialAndLeavesTheBufferAsItWas) {
  load(XWING_PUZZLE);
  const Ids links = {CN(4, 2), CN(8, 2), BN(4, 2), BN(5, 2)};
  make_path(XWING_TRUTHS, links);
  PM_clear_excess_sets(e, 4);
  const Ids plain = links_now();

  gx_alloc(e);
  dfs_set_u16(e, DFS_DISPLAY, dfs_u16(e, DFS_DISPLAY) | DISP_VISUALIZER);
  make_path(XWING_TRUTHS, links);
  const int frames = t.host.count_callbacks(CB_FRAME);
  PM_clear_excess_sets(e, 4);
  EXPECT_EQ(t.host.count_callbacks(CB_FRAME) - frames, 4);  // one frame per trial
  // A trial shows as a path past the buffer's own.
  char status[3][STATUS_LEN];
  ASSERT_TRUE(take_status(e, status));
  EXPECT_STREQ(status[0], "Path 2/2");
  EXPECT_EQ(std::string(status[2]).rfind("T3 = 3R4 3R6 ", 0), 0u) << status[2];  // with the tried set
  EXPECT_EQ(links_now(), plain);
  EXPECT_EQ(e.loop.g_pathcount, 1);
  EXPECT_EQ(e.cs.g_pathno, 0);
  EXPECT_EQ(reanalyse().elim, XWING_ELIMS);
}

// ---- the menu commands through the engine dispatch ----

struct MenuCase {
  int id;
  const char* name;
};

TEST_F(Cover, MenuCommandsKeepEveryResultInOneUndoStep) {
  load(XWING_PUZZLE);
  const Ids links = {CN(4, 2), CN(8, 2), BN(4, 2), BN(5, 2)};
  for (const MenuCase& m : {MenuCase{34, "find base/cover sets"}, MenuCase{33, "convert"},
                            MenuCase{24, "remove links"}}) {
    SCOPED_TRACE(m.name);
    const Results want = analyse(XWING_TRUTHS, links);
    _ud_clear(e, 0);  // a push equal to the newest step would not count
    const int before = e.undo.ud_size;
    ASSERT_EQ(menu_execute(e, m.id), MENU_POSTED);
    if (e.loop.o_command.load()) do_o_command(e);
    if (e.loop.p_command.load()) do_p_command(e);
    EXPECT_EQ(e.undo.ud_size, before + 1);
    EXPECT_EQ(path().flags & PF_ANALYSED, 0u);  // the display analyses again
    EXPECT_EQ(reanalyse(), want);
  }
}

TEST_F(Cover, FindBaseCoverSetsTurnsTheXWingSetsBackIntoTruthsAndLinks) {
  load(XWING_PUZZLE);
  make_path({RN(3, 2), RN(5, 2), CN(4, 2), CN(8, 2)}, {});
  PM_clear_excess_sets(e, 2);
  EXPECT_EQ(truths_now(), XWING_TRUTHS);
  EXPECT_EQ(links_now(), (Ids{CN(4, 2), CN(8, 2)}));
  EXPECT_EQ(reanalyse().elim, XWING_ELIMS);
}

TEST_F(Cover, FindAllEliminationsFillsLinksOrSaysNoneFound) {
  load(XWING_PUZZLE);
  make_path(XWING_TRUTHS, {});
  int before = e.undo.ud_size;
  ASSERT_EQ(menu_execute(e, 25), MENU_POSTED);
  do_p_command(e);
  EXPECT_EQ(e.undo.ud_size, before + 1);
  EXPECT_EQ(reanalyse().elim, XWING_ELIMS);
  EXPECT_NE(t.host.log_text().find("Find All Eliminations\n"), std::string::npos);

  make_path({RN(3, 2)}, {});
  before = e.undo.ud_size;
  ASSERT_EQ(menu_execute(e, 25), MENU_POSTED);
  do_p_command(e);
  EXPECT_EQ(e.undo.ud_size, before);
  EXPECT_TRUE(links_now().empty());
  EXPECT_NE(t.host.log_text().find("None found\n"), std::string::npos);
}

// ---- candidate mode (C) ----

TEST_F(Cover, CandidateModeMakesWholeHousesTruthsAndPartHousesLinks) {
  load(XWING_PUZZLE);
  make_path({}, {});
  // Row 4's two 3s, and two 1s of box 1 that share no row, column or cell set whole.
  can_set(path().can, cand(3, 4, 2));
  can_set(path().can, cand(3, 8, 2));
  int a = -1, b = -1, box = -1;
  for (int d = 0; d < 9 && box < 0; ++d) {
    int buf[81];
    const int k = set_live(e, BN(0, d), buf);
    for (int i = 0; i < k && box < 0; ++i)
      for (int j = i + 1; j < k && box < 0; ++j) {
        const int x = buf[i], y = buf[j];
        if (x / 81 == y / 81 || x % 81 / 9 == y % 81 / 9) continue;
        bool partial = k > 2;
        for (int f = 0; f < 3; ++f)
          partial = partial && set_live(e, bu_candset(x, f), nullptr) > 1 &&
                    set_live(e, bu_candset(y, f), nullptr) > 1;
        if (partial) a = x, b = y, box = BN(0, d);
      }
  }
  ASSERT_GE(box, 0);
  can_set(path().can, a);
  can_set(path().can, b);
  e.cs.a_options = OPT_CANDS;
  EXPECT_EQ(NA_anal(e, 0), 1);
  EXPECT_EQ(truths_now(), (Ids{RN(3, 2)}));
  EXPECT_EQ(links_now(), (Ids{static_cast<uint16_t>(box)}));
}

TEST_F(Cover, IgnoreSinglesNeverMakesASingleCandidateATruth) {
  // r1c2 holds only 1; row 1 and box 1 hold 1 twice.
  load_cells({{0, "12"}, {1, "1"}, {10, "2"}});
  for (const bool ignore : {false, true}) {
    SCOPED_TRACE(ignore);
    make_path({}, {});
    can_set(path().can, cand(0, 1, 0));
    // Strong links: no truth is converted, the derived truths stay as they are.
    e.cs.a_options = OPT_CANDS | OPT_STRONG | (ignore ? OPT_IGNORE_SINGLES : 0u);
    const int r = NA_anal(e, 0);
    const Ids truths = truths_now();
    if (ignore) {
      EXPECT_EQ(r, 0);
      EXPECT_TRUE(truths.empty());
    } else {
      EXPECT_EQ(r, 1);
      EXPECT_EQ(truths, (Ids{CN(1, 0), RC(0, 1)}));
    }
  }
}

TEST_F(Cover, CandidateModeDisplayFindsTheXWing) {
  load(XWING_PUZZLE);
  make_path({}, {});
  for (int r : {3, 5})
    for (int c : {4, 8}) can_set(path().can, cand(r, c, 2));
  e.cs.a_options = OPT_CANDS;
  e.perm.last_path = -1;
  perm_display_path(e);
  EXPECT_EQ(kz().elim, XWING_ELIMS);
}

// ---- check mode against full enumeration ----

// Random fish-like logic: two to four line sets of one digit as truths, every
// house through their candidates as links. Removal and conversion decide
// every trial the same way with check mode as with full enumeration, and the
// reduced logic proves exactly what the full logic proves.
TEST_F(Cover, CheckModeTrialsAgreeWithFullEnumeration) {
  const std::vector<std::string> puzzles = test::read_puzzles("hard-500.txt", 30);
  std::mt19937 rng(20261213);
  int compared = 0, reduced = 0;
  int64_t check_perms = 0, full_perms = 0;
  for (const std::string& pz : puzzles) {
    load(pz);
    if (perm_refused(e)) continue;
    for (int round = 0; round < 6; ++round) {
      const int d = static_cast<int>(rng() % 9);
      const int fam = static_cast<int>(rng() % 2);
      Ids lines;
      for (int x = 0; x < 9; ++x) {
        const int id = fam ? CN(x, d) : RN(x, d);
        const int k = set_live(e, id, nullptr);
        if (k >= 2 && k <= 4) lines.push_back(static_cast<uint16_t>(id));
      }
      std::shuffle(lines.begin(), lines.end(), rng);
      lines.resize(std::min<size_t>(lines.size(), 2 + rng() % 3));
      if (lines.size() < 2) continue;
      std::sort(lines.begin(), lines.end());
      const Ids links = all_links(lines);
      const Results full = analyse(lines, links);

      for (const bool convert : {false, true}) {
        int result[2];
        Ids kept[2], kept_truths[2];
        for (const bool enumerate_all : {false, true}) {
          make_path(lines, links);
          cover_roles_from_lists(e, path());
          e.cover.full_trials = enumerate_all;
          e.cover.trial_perms = 0;
          const int r = convert ? convert_coversets_dlx(e, 0) : remove_coversets_dlx(e, 0);
          e.cover.full_trials = false;
          (enumerate_all ? full_perms : check_perms) += e.cover.trial_perms;
          result[enumerate_all] = r;
          for (int i = 0; i < e.cover.ntos; ++i) {
            const uint16_t id = e.cover.coset[i];
            if (e.perm.fco[id] & ROLE_TRUTH)
              kept_truths[enumerate_all].push_back(id);
            else if (e.perm.fco[id] & ROLE_KEPT)
              kept[enumerate_all].push_back(id);
          }
        }
        ASSERT_EQ(result[0], result[1]) << pz;
        ASSERT_EQ(kept[0], kept[1]) << pz;
        ASSERT_EQ(kept_truths[0], kept_truths[1]) << pz;
        ++compared;
        if (result[0] == ANAL_FAIL) continue;
        ++reduced;
        Ids ts = kept_truths[0], ls = kept[0];
        std::sort(ts.begin(), ts.end());
        std::sort(ls.begin(), ls.end());
        EXPECT_EQ(analyse(ts, ls), full) << pz;
      }
    }
  }
  EXPECT_GT(compared, 40);
  EXPECT_GT(reduced, 5);
  EXPECT_LT(check_perms, full_perms);
}

}  // namespace
}  // namespace kelvo
