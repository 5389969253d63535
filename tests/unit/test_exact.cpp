// Exact cover: enumeration against brute force on random matrices, the
// enumeration order, the prefix, callbacks, the cover limit and error codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "model/exact.h"

namespace kelvo {
namespace {

using Sol = std::vector<int>;

// The matrix is kept apart from the solver so that make_problem and brute_force read the same
// data; colval[c] is the number of chosen rows that must cover column c, and 0 makes c optional,
// covered at most once.
struct Matrix {
  int rows, cols;
  std::vector<int> colval;              // required count, 0 = at most once
  std::vector<std::vector<int>> cells;  // cells[r] = columns of row r
};

// Columns are declared first, then rows, then entries, because an entry with an undeclared row or
// column is refused with EXACT_EINVAL. order changes only the row declaration order, which sets
// the order rows are tried in. Every row gets value 1, and the caller must exact_free the result.
ExactProblem* make_problem(const Matrix& m, const std::vector<int>& order = {}) {
  ExactProblem* p = exact_alloc(m.rows, m.cols);
  for (int c = 0; c < m.cols; c++) EXPECT_EQ(exact_declare_col(p, c, m.colval[c]), 0);
  std::vector<int> rows = order;
  if (rows.empty())
    for (int r = 0; r < m.rows; r++) rows.push_back(r);
  for (int r : rows) EXPECT_EQ(exact_declare_row(p, r, 1), 0);
  for (int r = 0; r < m.rows; r++)
    for (int c : m.cells[r]) EXPECT_EQ(exact_declare_entry(p, r, c), 0);
  return p;
}

// Each solution is copied from the returned pointer before the next exact_solve call. The loop
// stops after 5001 solutions so a runaway enumeration still ends.
std::vector<Sol> enumerate(ExactProblem* p) {
  std::vector<Sol> out;
  int n = 0;
  while (const int* s = exact_solve(p, &n)) {
    out.emplace_back(s, s + n);
    if (out.size() > 5000) break;
  }
  return out;
}

// Each solution is sorted, so covers that differ only in row order compare equal. s is a copy, so
// the caller's vector is not reordered, and a set found twice fails the test.
std::set<Sol> as_sets(const std::vector<Sol>& sols) {
  std::set<Sol> out;
  for (Sol s : sols) {
    std::sort(s.begin(), s.end());
    EXPECT_TRUE(out.insert(s).second) << "solution returned twice";
  }
  return out;
}

// These constraints are given to the solver and checked by brute_force alike; maxcover 0 means no
// limit.
struct BruteOpts {
  int maxcover = 0;
  int banned_a = -1, banned_b = -1;  // never both in one solution
  int forced = -1;                   // must be in every solution
};

// Every row subset is tried as a bitmask, so m.rows must stay below 32; the random trials use at
// most 11 rows, which is 2048 subsets. Rows are collected in ascending order, the form as_sets
// produces.
std::set<Sol> brute_force(const Matrix& m, const BruteOpts& o) {
  std::set<Sol> out;
  for (uint32_t set = 0; set < (1u << m.rows); set++) {
    std::vector<int> hits(m.cols, 0);
    Sol rows;
    for (int r = 0; r < m.rows; r++)
      if (set >> r & 1) {
        rows.push_back(r);
        for (int c : m.cells[r]) hits[c]++;
      }
    bool ok = true;
    for (int r : rows) {
      bool required = false;
      for (int c : m.cells[r]) required |= m.colval[c] > 0;
      // A row that touches no required column is accepted only as the forced row, since only
      // exact_push places such a row. A row with no entries therefore appears in no expected cover
      // unless it is pushed.
      ok &= required || r == o.forced;  // a pushed row may cover anything
    }
    for (int c = 0; c < m.cols; c++) ok &= m.colval[c] ? hits[c] == m.colval[c] : hits[c] <= 1;
    if (o.maxcover && static_cast<int>(rows.size()) > o.maxcover) ok = false;
    if (o.banned_a >= 0 && (set >> o.banned_a & 1) && (set >> o.banned_b & 1)) ok = false;
    if (o.forced >= 0 && !(set >> o.forced & 1)) ok = false;
    if (ok) out.insert(rows);
  }
  return out;
}

// This is the prefix callback: it is given the rows chosen so far and returns false once both
// banned rows are among them, which drops that partial cover.
bool reject_pair(const int* rows, int n, void* data) {
  const BruteOpts* o = static_cast<const BruteOpts*>(data);
  bool a = false, b = false;
  for (int i = 0; i < n; i++) a |= rows[i] == o->banned_a, b |= rows[i] == o->banned_b;
  return !(a && b);
}

// Trials have 1-11 rows and 1-6 columns. A column is optional with chance 1/6 and otherwise needs
// 2 with chance 1/4, else 1. Each entry is present with chance 1/3, and the fixed seed makes every
// trial repeat exactly.
TEST(Exact, RandomMatricesMatchBruteForce) {
  std::mt19937 rng(20240611);
  int with_solutions = 0;
  for (int trial = 0; trial < 400; trial++) {
    Matrix m;
    m.rows = 1 + rng() % 11;
    m.cols = 1 + rng() % 6;
    m.colval.resize(m.cols);
    for (int& v : m.colval) v = (rng() % 6 == 0) ? 0 : (rng() % 4 == 0 ? 2 : 1);
    m.cells.assign(m.rows, {});
    for (int r = 0; r < m.rows; r++)
      for (int c = 0; c < m.cols; c++)
        if (rng() % 3 == 0) m.cells[r].push_back(c);

    BruteOpts o;
    ExactProblem* p = make_problem(m);
    // Every third trial adds a cover limit, and trials with trial % 4 == 2 ban rows 0 and 1
    // together.
    if (trial % 3 == 1) {
      o.maxcover = 1 + rng() % 3;
      exact_set_maxcover(p, o.maxcover);
    }
    if (trial % 4 == 2 && m.rows >= 2) {
      o.banned_a = 0;
      o.banned_b = 1;
      exact_prefix(p, reject_pair, &o);
    }
    std::set<Sol> expect = brute_force(m, o);
    ASSERT_EQ(as_sets(enumerate(p)), expect) << "trial " << trial;
    with_solutions += !expect.empty();
    EXPECT_EQ(exact_solve(p, nullptr), nullptr);

    // A pushed row is a prefix of every solution; popping it gives everything back.
    int r = static_cast<int>(rng() % m.rows);
    // The reset comes first because push is refused with EXACT_EBUSY while an enumeration is under
    // way.
    exact_reset_solve(p);
    if (exact_can_push(p, r)) {
      ASSERT_EQ(exact_push(p, r), 0);
      BruteOpts forced = o;
      forced.forced = r;
      auto sols = enumerate(p);
      for (const Sol& s : sols) EXPECT_EQ(s.front(), r);
      EXPECT_EQ(as_sets(sols), brute_force(m, forced)) << "trial " << trial << " push " << r;
      exact_reset_solve(p);
      ASSERT_EQ(exact_pop(p), 0);
      EXPECT_EQ(as_sets(enumerate(p)), expect);
    }
    exact_free(p);
  }
  // More than 100 of the 400 trials must have a cover, so the comparison is not only over empty
  // sets.
  EXPECT_GT(with_solutions, 100);
}

TEST(Exact, EnumerationOrder) {
  // Knuth's example: the only cover is rows 3, 0, 4, found in that order.
  Matrix knuth{
      6, 7, std::vector<int>(7, 1), {{2, 4, 5}, {0, 3, 6}, {1, 2, 5}, {0, 3}, {1, 6}, {3, 4, 6}}};
  ExactProblem* p = make_problem(knuth);
  EXPECT_EQ(enumerate(p), (std::vector<Sol>{{3, 0, 4}}));
  exact_free(p);

  // Column 1 has fewer rows and goes first; rows follow declaration order (3 before 0).
  Matrix small{4, 2, {1, 1}, {{0}, {1}, {0, 1}, {0}}};
  p = make_problem(small, {3, 0, 1, 2});
  // Column 1 has two rows (1, 2) against three for column 0 (0, 2, 3), so it is chosen first. Row
  // 1 is tried before row 2, then column 0 takes rows 3 and 0 in declaration order, giving {1,3},
  // {1,0}, then {2}.
  EXPECT_EQ(enumerate(p), (std::vector<Sol>{{1, 3}, {1, 0}, {2}}));
  // Exhausted stays exhausted; a reset starts again with the same sequence.
  EXPECT_EQ(exact_solve(p, nullptr), nullptr);
  exact_reset_solve(p);
  EXPECT_EQ(enumerate(p), (std::vector<Sol>{{1, 3}, {1, 0}, {2}}));
  exact_free(p);

  // A column needed twice takes each pair of its rows once.
  Matrix twice{3, 1, {2}, {{0}, {0}, {0}}};
  p = make_problem(twice);
  // Each unordered pair is produced once, in declaration order.
  EXPECT_EQ(enumerate(p), (std::vector<Sol>{{0, 1}, {0, 2}, {1, 2}}));
  exact_free(p);
}

TEST(Exact, FilterAndCoverLimit) {
  Matrix m{3, 2, {1, 1}, {{0}, {1}, {0, 1}}};
  ExactProblem* p = make_problem(m);
  // Choosing row 0 hides column 1: row 0 alone then covers what is left.
  exact_filter(
      p,
      [](ExactProblem* q, int row, void*) {
        if (row == 0) {
          EXPECT_EQ(exact_filter_hide(q, 1), 0);
        }
      },
      nullptr);
  // Without the filter, {0,1} would also be a cover. Choosing row 0 hides column 1, so that pair
  // is never formed.
  EXPECT_EQ(enumerate(p), (std::vector<Sol>{{0}, {2}}));
  exact_free(p);

  Matrix sizes{5, 3, {1, 1, 1}, {{0, 1, 2}, {0}, {1}, {2}, {1, 2}}};
  p = make_problem(sizes);
  EXPECT_EQ(as_sets(enumerate(p)), (std::set<Sol>{{0}, {1, 2, 3}, {1, 4}}));
  exact_reset_solve(p);
  // The limit is set after the reset and applies to the next enumeration; it drops the three-row
  // cover {1,2,3}.
  exact_set_maxcover(p, 2);
  EXPECT_EQ(as_sets(enumerate(p)), (std::set<Sol>{{0}, {1, 4}}));
  exact_free(p);
}

TEST(Exact, PrefixPushAndPop) {
  Matrix m{5, 3, {1, 1, 1}, {{0, 1, 2}, {0}, {1}, {2}, {1, 2}}};
  ExactProblem* p = make_problem(m);
  // Popping an empty prefix is EXACT_ENOENT.
  EXPECT_EQ(exact_pop(p), EXACT_ENOENT);
  // Once a row is pushed, declarations fail with EXACT_EBUSY, and pushing a row that conflicts
  // with the prefix gives EXACT_ENOENT.
  ASSERT_EQ(exact_push(p, 1), 0);
  EXPECT_FALSE(exact_can_declare(p));
  EXPECT_EQ(exact_declare_row(p, 0, 1), EXACT_EBUSY);
  EXPECT_FALSE(exact_can_push(p, 0));  // row 0 shares column 0 with row 1
  EXPECT_EQ(exact_push(p, 0), EXACT_ENOENT);
  EXPECT_EQ(exact_num_push(p), 1);
  EXPECT_EQ(exact_level(p), 1);
  int n = 0;
  const int* pushed = exact_get_push(p, &n);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(pushed[0], 1);

  // Solutions start with the pushed rows.
  const int* s = exact_solve(p, &n);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Sol(s, s + n), (Sol{1, 2, 3}));
  // Mid-enumeration the prefix is fixed.
  EXPECT_EQ(exact_push(p, 4), EXACT_EBUSY);
  EXPECT_EQ(exact_pop(p), EXACT_EBUSY);
  s = exact_solve(p, &n);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Sol(s, s + n), (Sol{1, 4}));
  // A reset keeps the prefix (level 1); pushing row 4 raises the level to 2, so both pops are
  // needed to return to 0.
  exact_reset_solve(p);
  EXPECT_EQ(exact_level(p), 1);
  ASSERT_EQ(exact_push(p, 4), 0);
  EXPECT_EQ(enumerate(p), (std::vector<Sol>{{1, 4}}));
  exact_reset_solve(p);
  ASSERT_EQ(exact_pop(p), 0);
  ASSERT_EQ(exact_pop(p), 0);
  EXPECT_EQ(exact_level(p), 0);
  EXPECT_EQ(as_sets(enumerate(p)), (std::set<Sol>{{0}, {1, 2, 3}, {1, 4}}));
  exact_free(p);
}

TEST(Exact, DeclarationErrors) {
  ExactProblem* p = exact_alloc(4, 3, 5);
  ASSERT_NE(p, nullptr);
  struct Case {
    const char* what;
    int got, want;
  };
  // The braced list calls each function in order, and later entries depend on earlier ones, such
  // as the repeats and the undeclared column 1.
  const Case cases[] = {
      {"row", exact_declare_row(p, 0, 1), 0},
      {"row again", exact_declare_row(p, 0, 1), EXACT_EEXIST},
      {"row id too big", exact_declare_row(p, 4, 1), EXACT_EINVAL},
      {"negative row id", exact_declare_row(p, -1, 1), EXACT_EINVAL},
      {"col", exact_declare_col(p, 2, 1), 0},
      {"col again", exact_declare_col(p, 2, 3), EXACT_EEXIST},
      {"negative col value", exact_declare_col(p, 1, -1), EXACT_EINVAL},
      {"entry", exact_declare_entry(p, 0, 2), 0},
      {"entry again", exact_declare_entry(p, 0, 2), EXACT_EEXIST},
      {"entry, col not declared", exact_declare_entry(p, 0, 1), EXACT_EINVAL},
      {"entry, row not declared", exact_declare_entry(p, 3, 2), EXACT_EINVAL},
      {"pop nothing", exact_pop(p), EXACT_ENOENT},
      {"hide outside filter", exact_filter_hide(p, 2), EXACT_EBUSY},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  // Batch: stops at the first failure; the fifth entry exceeds the room for five.
  const ExactDecl more[] = {{'r', 1, 1}, {'r', 2, 1}, {'r', 3, 7}, {'c', 0, 1}, {'c', 1, 0},
                            {'e', 1, 0}, {'e', 2, 1}, {'e', 3, 1}, {'e', 3, 2}, {'e', 2, 2}};
  // The declarations before the failure stay in place: rows 1-3, columns 0 and 1, and the first
  // entries. Column 1 is accepted here because the earlier negative-value call left it undeclared.
  EXPECT_EQ(exact_declare(p, 10, more), EXACT_ENOMEM);
  const ExactDecl bad[] = {{'x', 0, 0}};
  EXPECT_EQ(exact_declare(p, 1, bad), EXACT_EINVAL);
  // Row 3 keeps the value 7 from the batch, and exact_get_cols lists columns in declaration order,
  // 2 then 0 then 1.
  EXPECT_EQ(exact_num_rows(p), 4);
  EXPECT_EQ(exact_num_cols(p), 3);
  EXPECT_TRUE(exact_is_entry(p, 3, 2));
  EXPECT_FALSE(exact_is_entry(p, 2, 2));
  EXPECT_EQ(exact_row_value(p, 3), 7);
  int n = 0;
  const int* cols = exact_get_cols(p, &n);
  EXPECT_EQ(Sol(cols, cols + n), (Sol{2, 0, 1}));

  // Starting a solve closes declaration, and exact_reset empties the problem so declaring is
  // allowed again.
  exact_solve(p, nullptr);
  EXPECT_EQ(exact_declare_row(p, 1, 1), EXACT_EBUSY);
  EXPECT_EQ(exact_declare_col(p, 1, 1), EXACT_EBUSY);
  EXPECT_EQ(exact_declare_entry(p, 1, 1), EXACT_EBUSY);
  exact_reset(p);
  EXPECT_TRUE(exact_can_declare(p));
  EXPECT_EQ(exact_num_rows(p), 0);
  EXPECT_EQ(exact_declare_row(p, 1, 1), 0);
  exact_free(p);

  // A problem with zero rows is not allocated.
  EXPECT_EQ(exact_alloc(0, 3), nullptr);
}

// With only optional columns, the one cover is the empty set of rows.
TEST(Exact, NoRequiredColumnHasTheEmptyCover) {
  Matrix m{2, 2, {0, 0}, {{0}, {0, 1}}};
  ExactProblem* p = make_problem(m);
  EXPECT_EQ(enumerate(p), (std::vector<Sol>{{}}));
  exact_free(p);
}

}  // namespace
}  // namespace kelvo
