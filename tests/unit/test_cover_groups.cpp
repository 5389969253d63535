// Cover groups and minimal exact covers: the depth-first search against a
// brute-force enumeration at the three widths, its limits, "*Find Cover
// Groups" on small logic, browsing and copying groups back, and DLX_cover
// against a brute-force minimal exact cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "display/pointer.h"
#include "control/engine.h"
#include "control/loop.h"
#include "control/menu_settings.h"
#include "model/undo.h"
#include "logic/cover.h"
#include "logic/cover_groups.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "support.h"

namespace kelvo {
namespace {

using Ids = std::vector<uint16_t>;

constexpr uint16_t RN(int r, int d) { return 9 * r + d; }  // 0-based row, digit
constexpr uint16_t CN(int c, int d) { return 81 + 9 * c + d; }
constexpr uint16_t RC(int r, int c) { return 162 + 9 * r + c; }

struct Groups : ::testing::Test {
  test::TestEngine t;
  Engine& e = *t;

  void SetUp() override { e.loop.exitflag = 0; }  // as inside a running command

  void load_cells(const std::vector<std::pair<int, std::string>>& cells) {
    std::memset(e.cube.G99, CUBE_FALSE, NCAND);
    for (const auto& [cell, digits] : cells)
      for (char ch : digits) e.cube.G99[9 * cell + (ch - '1')] = CUBE_LIVE;
    loadall(e);
  }
  // One path with these truths and links, current, decoded, every link active.
  SudPath& make_path(const Ids& truths, const Ids& links) {
    gr_startup(e);
    insert_path_busx(e, truths.data(), links.empty() ? nullptr : links.data(),
                     static_cast<int>(truths.size()), static_cast<int>(links.size()), 0);
    e.cs.g_pathno = 0;
    select_path(e, 0);
    e.cs.a_options = OPT_TRUTHS;
    save_linksets_new(e, path(), 2);
    return path();
  }
  SudPath& path(int n = 0) { return e.ebuf.sudpath[n]; }
  Ids links_of(int n) {
    Ids out;
    for (int id = 0; id <= VSET; ++id)
      if (bu_test(path_links(e.ebuf, n), id)) out.push_back(static_cast<uint16_t>(id));
    return out;
  }
  Ids truths_of(int n) {
    Ids out;
    for (int id = 0; id <= VSET; ++id)
      if (bu_test(path_truths(e.ebuf, n), id)) out.push_back(static_cast<uint16_t>(id));
    return out;
  }
  // The stored groups as sorted set-id lists.
  std::set<Ids> groups() {
    std::set<Ids> out;
    const CoverGroupState& g = e.cgroups;
    for (int k = 0; k < g.pb_nsol; ++k) {
      Ids ids;
      for (int i = 0; i < g.nclet; ++i)
        if ((g.groups[k].w[i >> 6] >> (i & 63)) & 1) ids.push_back(g.clets[i]);
      std::sort(ids.begin(), ids.end());
      out.insert(ids);
    }
    return out;
  }
};

// An X-Wing on digit 1 in rows 1 and 5, columns 1 and 5, with one more
// candidate in column 1 for it to eliminate.
void xwing_grid(Groups& f) {
  f.load_cells({{0, "12"}, {4, "13"}, {36, "14"}, {40, "15"}, {18, "16"}});
}
const Ids kXwingTruths{RN(0, 0), RN(4, 0)};
const Ids kXwingCols{CN(0, 0), CN(4, 0)};
const Ids kXwingCells{RC(0, 0), RC(0, 4), RC(4, 0), RC(4, 4)};

Ids join(Ids a, const Ids& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- the search against a brute-force enumeration ----

// Every cover of at most `limit` links, as link index sets.
std::vector<uint32_t> brute_covers(const std::vector<uint32_t>& masks, uint32_t target, int limit) {
  std::vector<uint32_t> out;
  const int n = static_cast<int>(masks.size());
  for (uint32_t s = 1; s < (1u << n); ++s) {
    if (std::popcount(s) > limit) continue;
    uint32_t u = 0;
    for (int i = 0; i < n; ++i)
      if (s >> i & 1) u |= masks[i];
    if ((u & target) == target) out.push_back(s);
  }
  return out;
}

TEST_F(Groups, SearchFindsEveryMinimalCoverAtEachWidth) {
  std::mt19937 rng(7);
  // The relevant links sit after this many empty ones: widths 64, 128 and 256.
  for (int pad : {0, 70, 200}) {
    for (int round = 0; round < 40; ++round) {
      const int n = 4 + static_cast<int>(rng() % 9);  // 4..12 links
      const int ncand = 3 + static_cast<int>(rng() % 10);
      const uint32_t target = (1u << ncand) - 1;
      std::vector<uint32_t> masks(n);
      for (auto& m : masks)
        m = static_cast<uint32_t>(rng()) & target & static_cast<uint32_t>(rng());
      const int limit = 1 + static_cast<int>(rng() % 5);

      CoverGroupState& g = e.cgroups;
      g = CoverGroupState{};
      m_clear(g.TMASK);
      // Candidates spread over the 320 bits so that every word is used.
      auto bitpos = [](int c) { return (c * 29) % 320; };
      for (int c = 0; c < ncand; ++c) m_set(g.TMASK, bitpos(c));
      g.nclet = pad + n;
      for (int i = 0; i < g.nclet; ++i) {
        g.clets[i] = static_cast<int16_t>(i);
        m_clear(g.XMASK[i]);
      }
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < ncand; ++c)
          if (masks[i] >> c & 1) m_set(g.XMASK[pad + i], bitpos(c));

      const int r = PB_cover_search(e, limit, PB_MAXGROUPS);
      const auto covers = brute_covers(masks, target, limit);
      std::set<uint32_t> all(covers.begin(), covers.end()), found;
      for (int k = 0; k < g.pb_nsol; ++k) {
        uint32_t s = 0;
        for (int i = 0; i < n; ++i)
          if ((g.groups[k].w[(pad + i) >> 6] >> ((pad + i) & 63)) & 1) s |= 1u << i;
        for (int i = 0; i < pad; ++i) ASSERT_FALSE((g.groups[k].w[i >> 6] >> (i & 63)) & 1);
        EXPECT_TRUE(all.count(s)) << "not a cover of at most " << limit << " links";
        EXPECT_TRUE(found.insert(s).second) << "stored twice";
      }
      int fewest = PB_NONE;
      for (uint32_t s : covers) {
        bool minimal = true;
        for (int i = 0; i < n && minimal; ++i)
          if ((s >> i & 1) && all.count(s & ~(1u << i))) minimal = false;
        if (minimal) {
          EXPECT_TRUE(found.count(s)) << "minimal cover missed, pad " << pad;
        }
        fewest = std::min(fewest, std::popcount(s));
      }
      EXPECT_EQ(r, fewest);
    }
  }
}

TEST_F(Groups, PushLimitAndStopEndTheSearch) {
  struct Case {
    int pad;
    const char* text;
  };
  for (const Case& c : {Case{0, "PBC2: over limit\n"}, Case{70, "PBC4: over limit \n"},
                        Case{200, "PBC8:limit\n"}}) {
    CoverGroupState& g = e.cgroups;
    g = CoverGroupState{};
    for (int i = 0; i < 12; ++i) m_set(g.TMASK, i);
    g.nclet = c.pad + 12;
    for (int i = 0; i < 12; ++i) {
      m_set(g.XMASK[c.pad + i], i);
      m_set(g.XMASK[c.pad + i], (i + 1) % 12);
    }
    g.push_limit = 5;
    t.host.logs.clear();
    EXPECT_EQ(PB_cover_search(e, 6, PB_MAXGROUPS), -1);
    test::take_trace(e);
    EXPECT_EQ(t.host.log_text(), c.text);
  }
  // A raised stop request.
  e.cgroups.push_limit = PB_MAXPUSH;
  e.loop.exitflag = 1;
  EXPECT_EQ(PB_cover_search(e, 6, PB_MAXGROUPS), -1);
}

// ---- PB_cover on a path ----

TEST_F(Groups, NeededLinksOnlyGiveOneGroup) {
  xwing_grid(*this);
  make_path(kXwingTruths, kXwingCols);
  EXPECT_EQ(PB_cover(e, 0, 3, 0, 2), 1);
  EXPECT_EQ(groups(), (std::set<Ids>{kXwingCols}));
  // The all-links entry follows the group.
  EXPECT_EQ(e.cgroups.g_maxcover, 2);
  EXPECT_EQ(e.loop.g_ncover, 2);
}

TEST_F(Groups, ExtraLinksGiveSeveralGroupsBySize) {
  xwing_grid(*this);
  make_path(kXwingTruths, join(kXwingCols, kXwingCells));
  // Two links at most: the columns only.
  EXPECT_EQ(PB_cover(e, 0, 0, 0, 0), 1);
  EXPECT_EQ(groups(), (std::set<Ids>{kXwingCols}));
  // Three: also one column with the other column's two cells.
  EXPECT_GE(PB_cover(e, 0, 0, 0, 1), 3);
  const auto found = groups();
  EXPECT_TRUE(found.count(kXwingCols));
  EXPECT_TRUE(found.count(Ids{CN(0, 0), RC(0, 4), RC(4, 4)}));
  EXPECT_TRUE(found.count(Ids{CN(4, 0), RC(0, 0), RC(4, 0)}));
  for (const Ids& grp : found) {
    EXPECT_LE(grp.size(), 3u);
    Mask320 u = {};
    for (uint16_t id : grp) m_or(u, e.perm.SET[id]);
    EXPECT_TRUE(m_subset(e.cgroups.TMASK, u));
  }
  // Most < 0: the first size with groups only.
  EXPECT_EQ(PB_cover(e, 0, 0, 0, -1), 1);
  // Only the active links with flag 1.
  e.ebuf.Lflag[CN(4, 0)] &= ~LF_ACTIVE;
  PB_cover(e, 0, 1, 0, 1);
  EXPECT_EQ(groups(), (std::set<Ids>{{CN(0, 0), RC(0, 4), RC(4, 4)}}));
}

TEST_F(Groups, PushLimitKeepsTheGroupsFoundAndAStopDiscardsThem) {
  xwing_grid(*this);
  make_path(kXwingTruths, join(kXwingCols, kXwingCells));
  ASSERT_EQ(PB_cover(e, 0, 0, 0, 0), 1);
  // Enough pushes for the two-link size only.
  e.cgroups.push_limit = e.cgroups.npush + 1;
  const int n = PB_cover(e, 0, 2, 0, 1);
  EXPECT_NE(t.host.log_text().find("PBC2: over limit\n"), std::string::npos);
  EXPECT_GE(n, 1);
  EXPECT_TRUE(groups().count(kXwingCols));
  EXPECT_EQ(e.loop.g_ncover, n + 1);
  e.cgroups.push_limit = PB_MAXPUSH;
  e.stop.stop_after = 2;
  EXPECT_EQ(PB_cover(e, 0, 2, 0, 1), 0);
  EXPECT_EQ(e.loop.g_ncover, 0);
}

TEST_F(Groups, MoreThan256CandidateLinksFindNothing) {
  xwing_grid(*this);
  Ids links;
  for (uint16_t id = 0; id < VSET && links.size() < 257; ++id)
    if (id != RN(0, 0) && id != RN(4, 0)) links.push_back(id);
  make_path(kXwingTruths, links);
  ASSERT_EQ(path().nlsets, 257);
  EXPECT_EQ(PB_cover(e, 0, 3, 0, 2), 0);
  EXPECT_NE(t.host.log_text().find("PBC8 > 256\n"), std::string::npos);
  EXPECT_EQ(e.cgroups.pb_nsol, 0);
  EXPECT_TRUE(e.cgroups.pb_128ls);
}

// ---- "*Find Cover Groups", browsing and copying back ----

TEST_F(Groups, FindCoverGroupsEntersTheViewOrSaysNone) {
  xwing_grid(*this);
  make_path(kXwingTruths, kXwingCols);
  EXPECT_EQ(get_all_coversets(e, 0), 1);
  EXPECT_TRUE(e.cs.a_options & OPT_COVER);
  EXPECT_FALSE(e.cs.a_options & OPT_TRUTHS);
  EXPECT_NE(t.host.log_text().find("Get Cover Set Groups\n"), std::string::npos);
  EXPECT_EQ(e.cgroups.d_mincover, 2);  // the exact cover by the two columns

  // A truth candidate outside every link: no group.
  t.host.logs.clear();
  make_path(kXwingTruths, {CN(0, 0)});
  EXPECT_EQ(get_all_coversets(e, 0), 0);
  EXPECT_NE(t.host.log_text().find("No cover found\n"), std::string::npos);
  EXPECT_TRUE(e.cs.a_options & OPT_TRUTHS);
  EXPECT_FALSE(e.cs.a_options & OPT_COVER);
  EXPECT_EQ(e.loop.g_ncover, 0);
}

TEST_F(Groups, MenuFindsGroupsOfTheNeededLinksAndTheWheelBrowsesThem) {
  xwing_grid(*this);
  make_path(kXwingTruths, join(kXwingCols, kXwingCells));
  PM_clear_excess_sets(e, 5);
  ASSERT_TRUE(e.cs.a_options & OPT_COVER);
  // The cells are not needed: the two columns are the one group.
  const Ids needed = kXwingCols;
  EXPECT_EQ(groups(), (std::set<Ids>{needed}));
  EXPECT_EQ(e.loop.g_ncover, 2);
  do_wheels(e, 120);
  EXPECT_EQ(e.loop.g_curcover, 1);
  perm_display_path(e);
  for (uint16_t id : join(kXwingCols, kXwingCells))
    EXPECT_EQ((e.ebuf.Lflag[id] & LF_ACTIVE) != 0,
              std::count(needed.begin(), needed.end(), id) == 1)
        << id;
  EXPECT_TRUE(e.perm.kzbit[9 * 18] & KZ_ELIM);  // r3c1 digit 1
  do_coverret(e, COVER_THIS);
  EXPECT_EQ(links_of(0), needed);
}

TEST_F(Groups, FindCoverGroupsMenuItemRunsTheSearchInTheEngine) {
  xwing_grid(*this);
  make_path(kXwingTruths, join(kXwingCols, kXwingCells));
  e.loop.exitflag = 1;  // idle
  menu_setup(e, 62, true);
  EXPECT_TRUE(e.cs.a_options & OPT_COVER);
  ASSERT_TRUE(e.loop.o_command.load() & O_COVER_GROUPS);
  do_o_command(e);
  EXPECT_EQ(groups(), (std::set<Ids>{kXwingCols}));
  EXPECT_TRUE(e.cs.a_options & OPT_COVER);
}

TEST_F(Groups, BrowsedGroupIsWhatTheDisplayAnalyses) {
  xwing_grid(*this);
  make_path(kXwingTruths, join(kXwingCols, kXwingCells));
  ASSERT_GE(PB_cover(e, 0, 3, 0, 1), 3);
  e.cs.a_options = OPT_COVER;
  const auto& g = e.cgroups;
  for (int k = 0; k < g.g_maxcover; ++k) {
    e.loop.g_curcover = k;
    perm_display_path(e);
    std::set<uint16_t> active, want;
    for (int i = 0; i < g.nclet; ++i) {
      if (e.ebuf.Lflag[g.clets[i]] & LF_ACTIVE) active.insert(g.clets[i]);
      const CoverBits& b = k == 0 ? g.groups[g.pb_nsol] : g.groups[k - 1];
      if ((b.w[i >> 6] >> (i & 63)) & 1) want.insert(g.clets[i]);
    }
    EXPECT_EQ(active, want) << "entry " << k;
    EXPECT_EQ(path().cover, k);
  }
  // Entry 0 holds every candidate link.
  EXPECT_EQ(g.g_maxcover, g.pb_nsol + 1);
  // Groups whose links the path no longer has are dropped, not shown.
  bu_clr(path_links(e.ebuf, 0), CN(0, 0));
  path().flags &= ~PF_ANALYSED;
  perm_display_path(e);
  EXPECT_EQ(e.loop.g_ncover, 0);
  EXPECT_EQ(g.nclet, 0);
}

TEST_F(Groups, EditThisGroupReplacesTheLinksAsOneUndoStep) {
  xwing_grid(*this);
  const Ids all = join(kXwingCols, kXwingCells);
  make_path(kXwingTruths, all);
  ASSERT_GT(PB_cover(e, 0, 3, 0, 1), 1);
  e.cs.a_options = OPT_COVER;
  // The group holding column 5 and the two cells of column 1.
  const Ids want{CN(4, 0), RC(0, 0), RC(4, 0)};
  int k = 0;
  for (int i = 1; i <= e.cgroups.pb_nsol && !k; ++i) {
    e.loop.g_curcover = i;
    perm_display_path(e);
    Ids act;
    for (uint16_t id : all)
      if (e.ebuf.Lflag[id] & LF_ACTIVE) act.push_back(id);
    std::sort(act.begin(), act.end());
    if (act == want) k = i;
  }
  ASSERT_NE(k, 0);
  const int undo_before = e.undo.ud_size;
  e.loop.coverret = 2048;
  do_coverret(e, COVER_THIS);
  Ids sorted_all = all;
  std::sort(sorted_all.begin(), sorted_all.end());
  EXPECT_EQ(links_of(0), want);
  EXPECT_EQ(truths_of(0), kXwingTruths);
  EXPECT_EQ(e.loop.g_pathcount, 1);
  EXPECT_EQ(e.undo.ud_size, undo_before + 1);
  EXPECT_TRUE(e.cs.a_options & OPT_TRUTHS);
  EXPECT_FALSE(e.cs.a_options & OPT_COVER);
  ud_undo(e);
  EXPECT_EQ(links_of(0), sorted_all);
}

TEST_F(Groups, EditAllGroupsAppendsAPathPerGroupAndTheAllLinksEntry) {
  xwing_grid(*this);
  const Ids all = join(kXwingCols, kXwingCells);
  make_path(kXwingTruths, all);
  const int n = PB_cover(e, 0, 3, 0, 1);
  ASSERT_GT(n, 1);
  const auto want = groups();
  e.cs.a_options = OPT_COVER;
  do_coverret(e, COVER_ALL);
  ASSERT_EQ(e.loop.g_pathcount, 1 + n + 1);
  std::set<Ids> got;
  for (int p = 1; p <= n; ++p) {
    EXPECT_EQ(truths_of(p), kXwingTruths);
    got.insert(links_of(p));
  }
  EXPECT_EQ(got, want);
  Ids sorted_all = all;
  std::sort(sorted_all.begin(), sorted_all.end());
  EXPECT_EQ(links_of(n + 1), sorted_all);
  EXPECT_EQ(links_of(0), sorted_all);  // the path itself is untouched
  EXPECT_TRUE(e.cs.a_options & OPT_TRUTHS);
}

TEST_F(Groups, EditAllWithoutGroupsKeepsTheActiveLinks) {
  xwing_grid(*this);
  make_path(kXwingTruths, join(kXwingCols, kXwingCells));
  PB_clear_covers(e);
  for (uint16_t id : kXwingCells) e.ebuf.Lflag[id] &= ~LF_ACTIVE;
  e.cs.a_options = OPT_COVER;
  do_coverret(e, COVER_ALL);
  ASSERT_EQ(e.loop.g_pathcount, 2);
  EXPECT_EQ(links_of(1), kXwingCols);
  EXPECT_NE(t.host.log_text().find("Using fill sets\n"), std::string::npos);
}

TEST_F(Groups, ReturnToEditLeavesTheLinksAlone) {
  xwing_grid(*this);
  make_path(kXwingTruths, join(kXwingCols, kXwingCells));
  PB_cover(e, 0, 3, 0, 1);
  e.cs.a_options = OPT_COVER;
  const Ids before = links_of(0);
  do_coverret(e, COVER_LEAVE);
  EXPECT_EQ(links_of(0), before);
  EXPECT_EQ(e.cs.a_options & (OPT_TRUTHS | OPT_COVER), OPT_TRUTHS);
  EXPECT_EQ(e.loop.g_ncover, 0);
}

// ---- minimal exact covers ----

// Fewest links of an exact cover (each truth candidate covered once per truth
// holding it) of at most `limit` links, and the number of such covers.
std::pair<int, int> brute_exact(const Engine& e, const Ids& truths, const Ids& links, int limit) {
  int need[MAXCANS] = {};
  for (uint16_t t : truths) m_foreach(e.perm.SET[t], [&](int c) { ++need[c]; });
  int best = 0, count = 0;
  const int n = static_cast<int>(links.size());
  for (uint32_t s = 1; s < (1u << n); ++s) {
    if (std::popcount(s) > limit) continue;
    int got[MAXCANS] = {};
    for (int i = 0; i < n; ++i)
      if (s >> i & 1) m_foreach(e.perm.SET[links[i]], [&](int c) { ++got[c]; });
    bool ok = true;
    for (int c = 0; c < MAXCANS && ok; ++c)
      if (need[c] && got[c] != need[c]) ok = false;
    if (!ok) continue;
    ++count;
    if (best == 0 || std::popcount(s) < best) best = std::popcount(s);
  }
  return {best, count};
}

TEST_F(Groups, DlxCoverAgreesWithBruteForce) {
  std::mt19937 rng(11);
  int solved = 0;
  for (int round = 0; round < 60; ++round) {
    // A 4x4 corner of digits 1-4, each cell with a random subset.
    std::vector<std::pair<int, std::string>> cells;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        std::string d;
        for (char ch = '1'; ch <= '4'; ++ch)
          if (rng() % 3) d += ch;
        if (d.empty()) d = "1";
        cells.push_back({9 * r + c, d});
      }
    load_cells(cells);
    std::vector<uint16_t> live;
    for (uint16_t id = 0; id < 324; ++id)
      if (e.perm.setnp[id] > 0) live.push_back(id);
    std::shuffle(live.begin(), live.end(), rng);
    const int nt = 1 + static_cast<int>(rng() % 3);
    Ids truths(live.begin(), live.begin() + nt);
    Mask320 tm = {};
    for (uint16_t id : truths) m_or(tm, e.perm.SET[id]);
    Ids links;
    for (size_t i = nt; i < live.size() && links.size() < 12; ++i)
      if (m_meets(e.perm.SET[live[i]], tm)) links.push_back(live[i]);
    const int extra = static_cast<int>(rng() % 3);
    const auto [best, count] = brute_exact(e, truths, links, nt + extra);
    EXPECT_EQ(DLX_cover(e, truths.data(), nt, links.data(), static_cast<int>(links.size()), extra),
              best);
    EXPECT_EQ(e.cgroups.d_covers, count);
    EXPECT_EQ(e.cgroups.d_mincover, best ? best : 999);
    // The same through a path record, every link active.
    make_path(truths, links);
    EXPECT_EQ(DLX_cover_sp(e, path(), extra), best);
    if (best) ++solved;
  }
  EXPECT_GT(solved, 5);  // the instances are not all coverless
}

TEST_F(Groups, DlxCoverCoversASharedCandidateOncePerTruth) {
  // r1c1 lies in both truths (row 1 and column 1, digit 1): the box alone
  // holds every truth candidate, but an exact cover needs r1c1 twice.
  load_cells({{0, "1"}, {1, "1"}, {9, "1"}});
  const Ids truths{RN(0, 0), CN(0, 0)};
  const Ids links{243, RC(0, 0)};  // box 1 digit 1, cell r1c1
  EXPECT_EQ(DLX_cover(e, truths.data(), 2, links.data(), 2, 0), 2);
  EXPECT_EQ(e.cgroups.d_covers, 1);
}

TEST_F(Groups, EasyCoverGivesTheFirstSizeAndKeepsTheBrowser) {
  xwing_grid(*this);
  make_path(kXwingTruths, join(kXwingCols, kXwingCells));
  PB_cover(e, 0, 3, 0, 1);
  const int before = e.cgroups.pb_nsol;
  Mask320 tm = {};
  for (uint16_t id : kXwingTruths) m_or(tm, e.perm.SET[id]);
  EXPECT_EQ(PB_cover_easy(e, path(), tm, kXwingCells.data(), 4, 0, 3), 4);
  EXPECT_EQ(PB_cover_easy(e, path(), tm, kXwingCells.data(), 3, 0, 3), 0);
  EXPECT_EQ(PB_cover_easy(e, path(), tm, kXwingCols.data(), 2, 0, 3), 2);
  EXPECT_EQ(e.cgroups.pb_nsol, before);
}

}  // namespace
}  // namespace kelvo
