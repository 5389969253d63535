// Method classification of analysed paths: real logic on real puzzles, with
// the expected method id, class text and rank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "solver/catalogue.h"
#include "solver/classify.h"
#include "model/singles.h"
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

// ---- example finder (run by hand: --gtest_also_run_disabled_tests) ----
//
// Walks small combinations of truths on real puzzles, links them
// automatically, classifies, and prints the first example of every class
// text: "id | text | puzzle | sets". KELVO_FIND_PUZZLES limits the puzzles.
namespace kelvo::test {
namespace {

std::string set_token(int id, bool link) {
  const int fam = id / 81, a = id % 81 / 9, b = id % 9;
  static const char letters[2][5] = {"RCNB", "rcnb"};
  std::string t;
  if (fam == 2) {
    t += static_cast<char>('1' + a);
    t += letters[link][fam];
    t += static_cast<char>('1' + b);
  } else {
    t += static_cast<char>('1' + b);
    t += letters[link][fam];
    t += static_cast<char>('1' + a);
  }
  return t;
}

// Live candidates of set id.
std::vector<int> set_cands(const Engine& e, int id) {
  std::vector<int> v;
  const int fam = id / 81, a = id % 81 / 9, b = id % 9;
  for (int k = 0; k < 9; ++k) {
    int n = 0;
    if (fam == 0) n = 81 * a + 9 * k + b;
    if (fam == 1) n = 81 * k + 9 * a + b;
    if (fam == 2) n = 81 * a + 9 * b + k;
    if (fam == 3) n = 81 * (a / 3 * 3 + k / 3) + 9 * (a % 3 * 3 + k % 3) + b;
    if ((e.cube.G99[n] & CUBE_STATE) == CUBE_LIVE) v.push_back(n);
  }
  return v;
}

bool sees(int m, int n) {
  const int r1 = m / 81, c1 = m / 9 % 9, d1 = m % 9, r2 = n / 81, c2 = n / 9 % 9, d2 = n % 9;
  if (m == n) return false;
  if (r1 == r2 && c1 == c2) return true;
  if (d1 != d2) return false;
  return r1 == r2 || c1 == c2 || (r1 / 3 == r2 / 3 && c1 / 3 == c2 / 3);
}

TEST(Classify, DISABLED_FindExamples) {
  const char* lim = std::getenv("KELVO_FIND_PUZZLES");
  const size_t npuz = lim ? std::strtoul(lim, nullptr, 10) : 10;
  const char* file = std::getenv("KELVO_FIND_FILE");
  std::map<std::string, int> seen;
  for (const std::string& puz :
       read_puzzles(file ? file : "hard-500.txt", npuz)) {
    TestEngine te;
    load_puzzle(*te, puz);
    // Singles until the grid is small enough for set logic.
    auto live = [&] {
      int k = 0;
      for (uint8_t b : te->cube.G99) k += (b & CUBE_STATE) == CUBE_LIVE;
      return k;
    };
    for (int round = 0; round < 81 && live() > 320; ++round) {
      if (!clear_candidates(*te, 15)) break;
      loadall(*te);
    }
    if (live() > 320) continue;
    std::string grid(81, '.');
    for (int n = 0; n < NCAND; ++n)
      if ((te->cube.G99[n] & CUBE_STATE) == CUBE_TRUE) grid[n / 9] = static_cast<char>('1' + n % 9);
    load_cross_reference(*te);
    gr_startup(*te);
    te->cs.a_options |= OPT_TRUTHS | OPT_AUTO;
    std::vector<int> small;
    std::vector<std::vector<int>> cands(NSETID);
    for (int id = 0; id < 324; ++id) {
      cands[id] = set_cands(*te, id);
      if (cands[id].size() >= 1 && cands[id].size() <= 3) small.push_back(id);
    }
    auto linked = [&](int s, int t) {
      for (int m : cands[s])
        for (int n : cands[t])
          if (m == n || sees(m, n)) return true;
      return false;
    };
    auto overlap = [&](int s, int t) {
      for (int m : cands[s])
        for (int n : cands[t])
          if (m == n) return true;
      return false;
    };
    auto run = [&](const std::vector<int>& truths) {
      std::string text = "{";
      for (int t : truths) text += set_token(t, false) + " ";
      text.back() = '}';
      clear_buffer(*te);
      if (!ascii_sets_text(*te, text.c_str())) {
        std::printf("paste failed %s\n", text.c_str());
        return;
      }
      te->cs.a_options |= OPT_TRUTHS | OPT_AUTO;
      perm_display_path(*te);
      if (std::getenv("KELVO_FIND_DEBUG"))
        std::printf("%s nl=%d a=%x\n", text.c_str(), te->ebuf.sudpath[te->cs.g_pathno].nlsets, te->cs.a_options);
      mm_classify(*te, te->cs.g_pathno, 99, MC_DISPLAY);
      const ClassState& c = te->solv.cls;
      std::string key = c.classic;
      if (key == "----" || key.empty()) return;
      if (const size_t at = key.find(c.RCB); c.RCB[0] && at != std::string::npos) key.erase(at);
      if (seen[key]++) return;
      std::string sets = "{";
      for (int i = 0; i < c.nset; ++i) sets += set_token(c.ssp[i], false) + " ";
      for (int i = 0; i < c.nlet; ++i) sets += set_token(c.lsp[i], true) + " ";
      sets.back() = '}';
      std::printf("%d | %s | %s | %s\n", c.ID, c.classic, grid.c_str(), sets.c_str());
      std::fflush(stdout);
    };
    const size_t n = small.size();
    const char* want = std::getenv("KELVO_FIND_BIG");
    for (size_t i = 0; i < n; ++i) {
      run({small[i]});
      if (want) {  // longer chains of bilocal and bivalue sets
        for (size_t j = i + 1; j < n; ++j)
          for (size_t k = j + 1; k < n; ++k)
            for (size_t l = k + 1; l < n; ++l) {
              const int q[4] = {small[i], small[j], small[k], small[l]};
              bool ok = true;
              for (int a = 0; a < 4 && ok; ++a) {
                if (cands[q[a]].size() != 2) ok = false;
                for (int b = a + 1; b < 4 && ok; ++b)
                  if (overlap(q[a], q[b])) ok = false;
              }
              if (!ok || !linked(q[0], q[1]) || !linked(q[2], q[3])) continue;
              if (!linked(q[1], q[2]) && !linked(q[0], q[2]) && !linked(q[1], q[3]) &&
                  !linked(q[0], q[3]))
                continue;
              run({q[0], q[1], q[2], q[3]});
            }
        continue;
      }
      for (size_t j = i + 1; j < n; ++j) {
        if (!linked(small[i], small[j]) || overlap(small[i], small[j])) continue;
        run({small[i], small[j]});
        for (size_t k = j + 1; k < n; ++k) {
          if (overlap(small[i], small[k]) || overlap(small[j], small[k])) continue;
          if (!linked(small[k], small[i]) && !linked(small[k], small[j])) continue;
          run({small[i], small[j], small[k]});
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelvo::test
