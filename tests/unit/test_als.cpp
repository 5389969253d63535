// The ALS table (locked-set rule, box-in-line deduplication, the table limit)
// against a brute-force walk, and DLX_cover_mask against brute force.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control/engine.h"
#include "logic/als.h"
#include "support.h"

namespace kelvo {
namespace {

constexpr int RC(int r, int c) { return 162 + 9 * r + c; }

struct Als : ::testing::Test {
  test::TestEngine t;
  Engine& e = *t;

  // Only the listed cells hold candidates.
  void load_cells(const std::vector<std::pair<int, std::string>>& cells) {
    std::memset(e.cube.G99, CUBE_FALSE, NCAND);
    for (const auto& [cell, digits] : cells)
      for (char ch : digits) e.cube.G99[9 * cell + (ch - '1')] = CUBE_LIVE;
    loadall(e);
  }
  // Entries of one kind and house as sorted member lists, each stored once and
  // inside the house's range of the table.
  std::set<std::vector<int>> entries(int kind, int house) {
    std::set<std::vector<int>> out;
    const AlsHouse& h = e.als.gals[kind][house];
    for (int x = 0; x < e.als.g_nals; ++x) {
      if (e.als.gaij[x][0] != kind || e.als.gaij[x][1] != house) continue;
      EXPECT_TRUE(x >= h.first && x < h.first + h.n) << "entry outside its house's range";
      std::vector<int> m(e.als.SALS[x], e.als.SALS[x] + e.als.galen[x]);
      EXPECT_TRUE(out.insert(m).second) << "entry stored twice";
    }
    EXPECT_EQ(out.size(), h.n);
    return out;
  }
  std::string log() const {
    std::string s;
    for (const auto& l : t.host.logs) s += l.first;
    return s;
  }
};

// What the walk must leave for a house of cell members: every subset of 2-6
// members holding one digit more than members, unless it contains a locked set.
std::set<std::vector<int>> reference(const Engine& e, const std::vector<int>& members) {
  const int m = static_cast<int>(members.size());
  auto uni = [&](uint32_t j) {
    uint16_t u = 0;
    for (int k = 0; k < m; ++k)
      if (j & (1u << k)) u |= e.cube.BIT9[members[k]];
    return std::popcount(static_cast<unsigned>(u));
  };
  std::vector<uint32_t> locked;
  for (uint32_t j = 1; j < (1u << m); ++j) {
    const int s = std::popcount(j);
    if (s >= 2 && s <= 6 && uni(j) == s) locked.push_back(j);
  }
  std::set<std::vector<int>> out;
  for (uint32_t j = 1; j < (1u << m); ++j) {
    const int s = std::popcount(j);
    if (s < 2 || s > 6 || uni(j) != s + 1) continue;
    if (std::any_of(locked.begin(), locked.end(), [&](uint32_t l) { return (j & l) == l; }))
      continue;
    std::vector<int> v;
    for (int k = 0; k < m; ++k)
      if (j & (1u << k)) v.push_back(members[k]);
    out.insert(v);
  }
  return out;
}

// Row 1: r1c4, r1c5 hold the naked pair 46; r1c1, r1c2, r1c3 are the three further cells.
// r2c1 and r2c2 make box ALSs across two rows.
const std::vector<std::pair<int, std::string>> kPairRow = {
    {0, "14"}, {1, "12"}, {2, "378"}, {3, "46"}, {4, "46"}, {9, "19"}, {10, "49"}};

TEST_F(Als, NakedPairKeepsNoEntryHoldingItAndRebuildsTheOthers) {
  load_cells(kPairRow);
  const std::vector<int> row = {RC(0, 0), RC(0, 1), RC(0, 2), RC(0, 3), RC(0, 4)};
  const auto got = entries(0, 0);
  EXPECT_EQ(got, reference(e, row));
  for (const auto& m : got)
    EXPECT_FALSE(std::count(m.begin(), m.end(), RC(0, 3)) &&
                 std::count(m.begin(), m.end(), RC(0, 4)));
  // Found before the pair and stored once after the restart.
  EXPECT_TRUE(got.count({RC(0, 0), RC(0, 3)}));
  EXPECT_TRUE(got.count({RC(0, 0), RC(0, 1)}));
  // {r1c2, r1c4, r1c5} holds 1246, an ALS only the pair rule rejects.
  EXPECT_FALSE(got.count({RC(0, 1), RC(0, 3), RC(0, 4)}));
}

TEST_F(Als, EntryFieldsDescribeTheSet) {
  load_cells(kPairRow);
  const AlsHouse& h = e.als.gals[0][0];
  int x = -1;
  for (int i = h.first; i < h.first + h.n; ++i)
    if (e.als.galen[i] == 2 && e.als.SALS[i][0] == RC(0, 0) && e.als.SALS[i][1] == RC(0, 1)) x = i;
  ASSERT_GE(x, 0);
  EXPECT_EQ(e.als.aBM[x], 0b1011);  // digits 1, 2, 4
  EXPECT_EQ(e.als.aSM[x], 0b11);    // columns 1, 2
  EXPECT_EQ(e.als.gaij[x][0], 0);
  EXPECT_EQ(e.als.gaij[x][1], 0);
  EXPECT_EQ(e.als.gaij[x][2], 2);
  EXPECT_EQ(e.als.gaij[x][3], 4);
  Mask320 m;
  m_clear(m);
  m_or(m, e.perm.SET[RC(0, 0)]);
  m_or(m, e.perm.SET[RC(0, 1)]);
  EXPECT_EQ(std::memcmp(&m, &e.als.ALS[x], sizeof m), 0);
  EXPECT_EQ(als_entry_text(e, x), "als:(124)r1c12\n");
}

TEST_F(Als, BoxEntryInOneLineIsStoredOnceAsTheLineEntry) {
  load_cells(kPairRow);
  const auto box = entries(2, 0);
  // r1c1+r1c2 (124) is the row entry; r1c1+r2c1 (149) the column entry.
  EXPECT_TRUE(entries(0, 0).count({RC(0, 0), RC(0, 1)}));
  EXPECT_TRUE(entries(1, 0).count({RC(0, 0), RC(1, 0)}));
  EXPECT_FALSE(box.count({RC(0, 0), RC(0, 1)}));
  EXPECT_FALSE(box.count({RC(0, 0), RC(1, 0)}));
  // r1c1+r2c2 (149) spans two rows and two columns: a box entry of its own.
  EXPECT_TRUE(box.count({RC(0, 0), RC(1, 1)}));
  // No two entries share a mask where one of them is a small box entry.
  for (int x = 0; x < e.als.g_nals; ++x)
    for (int y = 0; y < x; ++y)
      if (e.als.gaij[x][0] == 2 && e.als.galen[x] <= 3) {
        EXPECT_NE(std::memcmp(&e.als.ALS[x], &e.als.ALS[y], sizeof(Mask320)), 0);
      }
}

TEST_F(Als, TableStopsAt799Entries) {
  // Every row and column a cycle of bivalue cells: 45 arcs per house, far more than fit.
  std::vector<std::pair<int, std::string>> cells;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      cells.push_back({9 * r + c, {char('1' + (r + c) % 9), char('1' + (r + c + 1) % 9)}});
  load_cells(cells);
  EXPECT_EQ(e.als.g_nals, ALS_LIMIT);
  EXPECT_NE(log().find("limit 799 als found\n"), std::string::npos);
  int total = 0;
  for (const auto& kind : e.als.gals)
    for (const AlsHouse& h : kind) total += h.n;
  EXPECT_EQ(total, ALS_LIMIT);
  EXPECT_EQ(entries(0, 0).size(), 45u);  // the first houses are complete

  // Every cell a truth: the entries offered to the cover search fill its list.
  int16_t truths[81];
  for (int c = 0; c < 81; ++c) truths[c] = static_cast<int16_t>(162 + c);
  als_set_truths(e, truths, 81);
  EXPECT_EQ(find_als_covers(e, 0x01), 0);
  EXPECT_EQ(e.als.nalist, MAXALSLIST);
  EXPECT_EQ(e.als.d_covers, 0);
}

TEST_F(Als, TooManyCandidatesLeaveAnEmptyTable) {
  test::load_puzzle(e, std::string(81, '.'));
  EXPECT_EQ(e.als.g_nals, 0);
}

// ---- DLX_cover_mask ----

struct Cover {
  std::vector<int> ids;
  bool operator<(const Cover& o) const { return ids < o.ids; }
  bool operator==(const Cover& o) const { return ids == o.ids; }
};

TEST_F(Als, CoverMaskAgreesWithBruteForce) {
  load_cells(kPairRow);  // any grid: the house masks are replaced below
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    const int bits = 3 + static_cast<int>(rng() % 7);
    const int nh = static_cast<int>(rng() % 6), ns = 1 + static_cast<int>(rng() % 5);
    Mask320 mask;
    m_clear(mask);
    for (int b = 0; b < bits; ++b) m_set(mask, b);
    auto rand_set = [&] {
      Mask320 m;
      m_clear(m);
      for (int b = 0; b < bits; ++b)
        if (rng() % 3 == 0) m_set(m, b);
      if (rng() % 4 == 0) m_set(m, 40);  // outside the mask: ignored
      return m;
    };
    std::vector<int16_t> houses;
    std::vector<Mask320> all;
    for (int i = 0; i < nh; ++i) {
      houses.push_back(static_cast<int16_t>(i));
      e.perm.SET[i] = rand_set();
      all.push_back(e.perm.SET[i]);
    }
    std::vector<Mask320> sets;
    for (int j = 0; j < ns; ++j) sets.push_back(rand_set()), all.push_back(sets.back());

    std::set<Cover> want;
    int min_size = 999;
    const int n = nh + ns;
    for (uint32_t pick = 1; pick < (1u << n); ++pick) {
      Mask320 u;
      m_clear(u);
      bool ok = pick >> nh != 0;
      Cover c;
      for (int i = 0; i < n && ok; ++i) {
        if (!(pick & (1u << i))) continue;
        const Mask320 in = m_and_of(all[i], mask);
        ok = m_any(in) && !m_meets(in, u);
        m_or(u, in);
        c.ids.push_back(i < nh ? i : (i - nh) | ACOVER_SECOND);
      }
      if (!ok || std::memcmp(&u, &mask, sizeof u) != 0) continue;
      std::sort(c.ids.begin(), c.ids.end());
      want.insert(c);
      min_size = std::min(min_size, static_cast<int>(c.ids.size()));
    }

    const int got = DLX_cover_mask(e, mask, houses.data(), nh, sets.data(), ns);
    ASSERT_EQ(got, static_cast<int>(want.size())) << "round " << round;
    std::set<Cover> have;
    for (int k = 0; k < got; ++k) {
      Cover c{{e.als.asol.begin() + e.als.acover_start[k],
               e.als.asol.begin() + e.als.acover_start[k + 1]}};
      std::sort(c.ids.begin(), c.ids.end());
      have.insert(c);
    }
    EXPECT_TRUE(have == want) << "round " << round;
    EXPECT_EQ(e.als.d_minacover, min_size) << "round " << round;
  }
}

TEST_F(Als, CoverSearchOffersEntriesInsideTheTruthsAndCachesByMask) {
  load_cells(kPairRow);
  // Truths: cells r1c1, r1c2 (an ALS of row 1 covers both) and r2c1.
  const int16_t truths[] = {RC(0, 0), RC(0, 1), RC(1, 0)};
  als_set_truths(e, truths, 3);
  EXPECT_EQ(find_als_covers(e, 0x01), 1);
  ASSERT_GE(e.als.nalist, 1);
  for (int i = 0; i < e.als.nalist; ++i)
    EXPECT_TRUE(m_subset(e.als.ALS[e.als.alslist[i]], e.als.CMASK));
  EXPECT_GE(e.als.d_covers, 1);
  const int covers = e.als.d_covers;
  EXPECT_EQ(find_als_covers(e, 0x01), 1);  // cached
  EXPECT_EQ(e.als.d_covers, covers);
  // Automatic families: three cell truths with two or more candidates select the ALS kinds.
  EXPECT_EQ(find_als_covers(e, 0), 1);
  EXPECT_EQ(e.als.lastmask, 0);
  // Nothing to search: one truth.
  als_set_truths(e, truths, 1);
  EXPECT_EQ(find_als_covers(e, 0), 0);
}

}  // namespace
}  // namespace kelvo
