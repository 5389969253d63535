// nrc, ribbon, Eureka and nice-loop pastes: the truths each text gives, every
// message, bad input leaving puzzle and logic alone, and a recorded chain
// pasted back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "control/engine.h"
#include "io/export.h"
#include "io/paste_chains.h"
#include "logic/edit_buffer.h"
#include "support.h"

namespace kelvo {
namespace {

using Ids = std::vector<uint16_t>;

// Digit comes first, unlike N; for example, R(5, 3) = 18 + 4 = 22, the number the prompt text
// shows before <5R3>.
constexpr uint16_t R(int d, int r) { return static_cast<uint16_t>(9 * (r - 1) + d - 1); }
// C(5, 7) = 81 + 54 + 4 = 139, so every column set sorts after every row set.
constexpr uint16_t C(int d, int c) { return static_cast<uint16_t>(81 + 9 * (c - 1) + d - 1); }
// Row comes first, then column: N(3, 4) = 162 + 18 + 3 = 183.
constexpr uint16_t N(int r, int c) { return static_cast<uint16_t>(162 + 9 * (r - 1) + c - 1); }
// B(5, 3) = 243 + 18 + 4 = 265.
constexpr uint16_t B(int d, int b) { return static_cast<uint16_t>(243 + 9 * (b - 1) + d - 1); }

// Every test starts with every candidate live, the startup state and an empty log, so truths come
// only from the pasted text.
struct Chains : ::testing::Test {
  test::TestEngine t;
  Engine& e = *t;
  void SetUp() override { reset(); }
  void reset() {
    std::memset(e.cube.G99, CUBE_LIVE, NCAND);
    gr_startup(e);
    t.host.logs.clear();
  }
  // Truths of path 0 in id order.
  Ids truths() {
    Ids out;
    for (int id = 0; id < NSETID; ++id)
      if (bu_test(path_truths(e.ebuf, 0), id)) out.push_back(static_cast<uint16_t>(id));
    return out;
  }
  std::string log() const { return t.host.log_text(); }
  // What bad input must leave alone.
  struct State {
    std::vector<uint8_t> g, bus;
    int paths, pathno;
    bool operator==(const State&) const = default;
  };
  // Captures the cube, the first 4 * BUPAIR bytes of the set buffer, the path count and the
  // current path number.
  State state() {
    return {std::vector<uint8_t>(e.cube.G99, e.cube.G99 + NCAND),
            std::vector<uint8_t>(e.ebuf.bus.begin(), e.ebuf.bus.begin() + 4 * BUPAIR),
            e.loop.g_pathcount, e.cs.g_pathno};
  }
  void seed_logic() {  // an existing path the failed pastes must keep
    // Truth R(1, 1) = 0 and link C(1, 1) = 81.
    const Ids tr = {R(1, 1)}, ln = {C(1, 1)};
    insert_path_busx(e, tr.data(), ln.data(), 1, 1, 0);
  }
};

struct Good {
  const char* text;
  Ids truths;
  const char* message;
};

TEST_F(Chains, NrcTruths) {
  const Good cases[] = {
      {"5r3{c1c4}", {R(5, 3)}, "Paste nrctz[1]\n"},
      {"r3c4{n57} 3n4{57}", {N(3, 4)}, "Paste nrctz[1]\n"},  // one set, two names
      {"c3r4{n5 7}", {N(4, 3)}, "Paste nrctz[1]\n"},
      {"n5c7{r12}  N5R2{c9}", {R(5, 2), C(5, 7)}, "Paste nrctz[2]\n"},
      {"5b3{r1c7 r2c8} b3n6{9}", {B(5, 3), B(6, 3)}, "Paste nrctz[2]\n"},
      {"5r3{c1}6r3{c2}", {R(5, 3), R(6, 3)}, "Paste nrctz[2]\n"},
  };
  // Each case starts over, so the expected truths are all of path 0, in id order: R(5, 2) = 13
  // precedes C(5, 7) = 139 though it is written second.
  for (const Good& c : cases) {
    reset();
    // false selects the nrc reading; with true the same call reads ribbon text.
    ASSERT_EQ(ascii_nrct_text(e, c.text, false), 1) << c.text << log();
    EXPECT_EQ(truths(), c.truths) << c.text;
    EXPECT_NE(log().find(c.message), std::string::npos) << c.text << log();
    // All groups of one text land in a single path.
    EXPECT_EQ(e.loop.g_pathcount, 1);
  }
}

struct Bad {
  const char* text;
  const char* message;
  Ids kept;  // truths read before the error, still inserted
};

TEST_F(Chains, NrcMessages) {
  const Bad cases[] = {
      {"5r3", "No truths to paste\n", {}},
      {"no groups here", "No truths \n", {}},
      {"5r3{c1c4", "No end of truth: [ } ] \n", {}},
      {"6r1{c1} 5r3{c1", "No end of truth: [ } ] \n", {}},
      {"5x3{1}", "Bad syntax\n", {}},
      {"6r1{c1} 5r3{r1}", "Bad symbols in {}\n", {R(6, 1)}},
      {"6r1{c1} 5r3{c0}", "Bad digit.\n", {R(6, 1)}},
      {"6r1{c1} 5r3{c}", "Bad digit\n", {R(6, 1)}},
      {"5b1{r4c1}", "Bad digit.\n", {}},  // row 4 is outside box 1
      {"6r1{c1} 9r9{%}", "Bad symbols in {}\n", {R(6, 1)}},
  };
  for (const Bad& c : cases) {
    reset();
    seed_logic();
    const State before = state();
    const int r = ascii_nrct_text(e, c.text, false);
    EXPECT_NE(log().find(c.message), std::string::npos) << c.text << "\n" << log();
    // An error before any group is read returns 0 and leaves the seeded state untouched. Once a
    // group such as 6r1{c1} has been read, the call returns 1 and path 0 holds only the groups
    // read before the error.
    if (c.kept.empty()) {
      EXPECT_EQ(r, 0) << c.text;
      EXPECT_TRUE(state() == before) << c.text;
    } else {
      EXPECT_EQ(r, 1) << c.text;
      EXPECT_EQ(truths(), c.kept) << c.text;
    }
  }
}

TEST_F(Chains, OverlongGroupIsSkipped) {
  // 330 characters are more than one group may hold, so that group is reported and skipped and
  // reading goes on to 6r3{c1}.
  const std::string text = "5r3{" + std::string(330, ' ') + "} 6r3{c1}";
  ASSERT_EQ(ascii_nrct_text(e, text.c_str(), false), 1);
  EXPECT_NE(log().find("Too many truths in {..}\n"), std::string::npos);
  EXPECT_EQ(truths(), Ids{R(6, 3)});
}

TEST_F(Chains, RibbonTakesCellNamesOnly) {
  // Ribbon mode reads cell names with digit lists and refuses the digit-house form 5r3 with Bad
  // syntax, changing nothing.
  ASSERT_EQ(ascii_nrct_text(e, "r1c2{n12} c5r4{n89}", true), 1);
  EXPECT_EQ(truths(), (Ids{N(1, 2), N(4, 5)}));
  EXPECT_NE(log().find("Paste ribbon[2]\n"), std::string::npos);
  reset();
  seed_logic();
  const State before = state();
  EXPECT_EQ(ascii_nrct_text(e, "5r3{c1c4}", true), 0);
  EXPECT_NE(log().find("Bad syntax\n"), std::string::npos);
  EXPECT_TRUE(state() == before);
}

TEST_F(Chains, SetsWithoutCandidatesAskFirst) {
  // Digit 5 is false across row 3, so R(5, 3) = 22 has no candidates and the paste asks the host
  // first.
  for (int c = 0; c < 9; ++c) e.cube.G99[81 * 2 + 9 * c + 4] = CUBE_FALSE;  // no 5 in row 3
  seed_logic();
  const State before = state();
  // A no cancels the whole paste; a yes inserts the set anyway.
  t.host.answer_yes = false;
  EXPECT_EQ(ascii_nrct_text(e, "5r3{c1}", false), 0);
  EXPECT_NE(log().find("[22 <5R3>]"), std::string::npos) << log();
  EXPECT_TRUE(state() == before);
  t.host.answer_yes = true;
  EXPECT_EQ(ascii_nrct_text(e, "5r3{c1}", false), 1);
  EXPECT_EQ(truths(), Ids{R(5, 3)});
}

TEST_F(Chains, EurekaTruths) {
  // Each strong link becomes the set holding both its ends. Two cells of row 3 give R(5, 3), and
  // two digits of one cell give N(3, 4). r1c1 and r2c3 share only box 1, so they give B(5, 1).
  const Good cases[] = {
      {"(5)r3c4=(5)r3c7-(5)r6c7=(5)r6c4 => r4c4<>5",
       {R(5, 3), R(5, 6)},
       "Eureka chain, 2 truths\n"},
      {"(5=6)r3c4-(6)r3c7=(6)r1c7", {C(6, 7), N(3, 4)}, "Eureka chain, 2 truths\n"},
      {"5r3c4=r3c7 - r5c7 = r5c9", {R(5, 3), R(5, 5)}, "Eureka chain, 2 truths\n"},
      {"(5)r3c45=(5)r3c7", {R(5, 3)}, "Eureka chain, 1 truths\n"},
      {"(5)r1c1=(5)r2c3\r\n", {B(5, 1)}, "Eureka chain, 1 truths\n"},
      {"X-Wing: (5)r1c1=(5)r1c9-(5)r9c9=(5)r9c1", {R(5, 1), R(5, 9)}, "Eureka chain, 2 truths\n"},
      {"(1)r1c1=ALS(r1c2 r1c3)", {N(1, 2), N(1, 3)}, "Eureka chain, 2 truths\n"},
  };
  for (const Good& c : cases) {
    reset();
    ASSERT_EQ(ascii_eurk_text(e, c.text, 1), 1) << c.text << log();
    EXPECT_EQ(truths(), c.truths) << c.text;
    EXPECT_NE(log().find(c.message), std::string::npos) << c.text << log();
  }
}

TEST_F(Chains, EurekaMessages) {
  const Bad cases[] = {
      {"r1", "No chain to paste\n", {}},
      {"(5)r3c4)=(5)r3c7", "Unmatched brace ( ...\n", {}},
      {"((5)r3c4=(5)r3c7", "Unmatched brace ( ...\n", {}},
      {"(5)r3c4=(5)x3c7", "Bad token \n", {}},
      {"(5)r1c1=(5)r5c5", "Bad token \n", {}},  // no house holds both sides
      {"(5)r3c4-(5)r3c7", "No truths \n", {}},
  };
  for (const Bad& c : cases) {
    reset();
    seed_logic();
    const State before = state();
    // With mode 0 every failure returns 0 and keeps the seeded path and the cube. A chain of weak
    // links alone yields no truths.
    EXPECT_EQ(ascii_eurk_text(e, c.text, 0), 0) << c.text;
    EXPECT_NE(log().find(c.message), std::string::npos) << c.text << "\n" << log();
    EXPECT_TRUE(state() == before) << c.text;
  }
}

TEST_F(Chains, EurekaAddKeepsTheCurrentTruthsFirst) {
  const Ids tr = {N(9, 9)};
  insert_path_busx(e, tr.data(), nullptr, 1, 0, 0);
  // Mode 2 adds the chain's truth to the existing N(9, 9) in the same path; in id order, R(5, 3) =
  // 22 comes first.
  ASSERT_EQ(ascii_eurk_text(e, "(5)r3c4=(5)r3c7", 2), 1);
  EXPECT_NE(log().find("adding\n"), std::string::npos);
  EXPECT_EQ(truths(), (Ids{R(5, 3), N(9, 9)}));
  EXPECT_EQ(e.loop.g_pathcount, 1);
  ASSERT_EQ(ascii_eurk_text(e, "(5)r3c4=(5)r3c7", 0), 1);  // paste replaces
  EXPECT_EQ(truths(), Ids{R(5, 3)});
}

TEST_F(Chains, RecordedChainPastesBack) {
  // chain_display starts the recording. Each later candidate carries the sign of the link leading
  // to it; the first carries 0.
  chain_display(e);
  chain_add_candidate(e, 81 * 2 + 9 * 3 + 4, 0, 0);    // (5)r3c4
  chain_add_candidate(e, 81 * 2 + 9 * 6 + 4, '=', 0);  // =(5)r3c7
  chain_add_candidate(e, 81 * 5 + 9 * 6 + 4, '-', 0);
  chain_add_candidate(e, 81 * 5 + 9 * 3 + 4, '=', 0);
  const std::string chain = e.xport.chain;
  EXPECT_EQ(chain, "(5)r3c4=(5)r3c7-(5)r6c7=(5)r6c4");
  // The recorded text, read back through the Eureka parser, gives the same two row truths as the
  // typed chain.
  ASSERT_EQ(ascii_eurk_text(e, chain.c_str(), 1), 1);
  EXPECT_EQ(truths(), (Ids{R(5, 3), R(5, 6)}));
}

TEST_F(Chains, NiceLoops) {
  // The strong 5 between r1c2 and r1c5 gives R(5, 1). r3c4 is reached by a weak 5 and left by a
  // weak 7, which gives the cell truth N(3, 4).
  ASSERT_EQ(ascii_nice_text(e, "[r1c2]=5=[r1c5]-5-[r3c4]-7-[r3c6]"), 1) << log();
  EXPECT_EQ(truths(), (Ids{R(5, 1), N(3, 4)}));
  EXPECT_NE(log().find("Nice loop, 2 truths\n"), std::string::npos);
  reset();
  seed_logic();
  const State before = state();
  // A dangling link, a strong link between cells that share no house, and an unknown link sign all
  // fail and keep the seeded state.
  for (const char* bad : {"[r1c2]=5=", "[r1c2]=5=[r5c5]", "[r1c2]?5?[r1c3]"}) {
    EXPECT_EQ(ascii_nice_text(e, bad), 0) << bad;
    EXPECT_TRUE(state() == before) << bad;
  }
  EXPECT_EQ(ascii_nice_text(e, "r1"), 0);
  EXPECT_NE(log().find("No chain to paste\n"), std::string::npos);
}

TEST_F(Chains, EngineEntriesReadThePasteBuffer) {
  // The length 16 keeps the embedded NUL in the string; reading stops there, so only 5r3{c1} is
  // pasted.
  e.paste.pastebuf = std::string("5r3{c1}\0 6r3{c1}", 16);  // read up to the NUL
  // Each entry reads pastebuf and replaces path 0's truths, so each check sees only the latest
  // paste.
  ascii_nrct(e);
  EXPECT_EQ(truths(), Ids{R(5, 3)});
  e.paste.pastebuf = "r1c2{n12}";
  ascii_ribbon(e);
  EXPECT_EQ(truths(), Ids{N(1, 2)});
  e.paste.pastebuf = "(5)r3c4=(5)r3c7";
  ascii_eurk(e, 0);
  EXPECT_EQ(truths(), Ids{R(5, 3)});
  e.paste.pastebuf = "[r1c2]=5=[r1c5]";
  ascii_nice(e);
  EXPECT_EQ(truths(), Ids{R(5, 1)});
}

}  // namespace
}  // namespace kelvo
