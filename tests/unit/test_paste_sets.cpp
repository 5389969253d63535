// "Paste Logic Input": set lists and AUR points, accepted and rejected texts,
// and the round trip from text to the buffer and back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "support.h"

namespace kelvo {
namespace {

using Ids = std::vector<uint16_t>;

// Each case loop below calls SetUp again by hand, so every pasted text starts from the same full
// grid and the same gr_startup state, not from the previous case's paths.
struct Paste : ::testing::Test {
  test::TestEngine t;
  Engine& e = *t;
  EditBuffer& b = e.ebuf;
  void SetUp() override {
    // Every candidate is made live, so no pasted set lacks candidates and the consent prompt
    // tested further down is never reached.
    std::memset(e.cube.G99, CUBE_LIVE, NCAND);
    gr_startup(e);
  }
  // The decoded lists of path 0, as the analysis reads them.
  Ids truths() {
    SudPath& p = b.sudpath[0];
    // The lists are decoded first; the truths are then the nsets ids stored in ssd from index
    // ssets on, ascending as the analysis reads them.
    get_buedit(e, p, 0);
    return Ids(&b.ssd[p.ssets], &b.ssd[p.ssets] + p.nsets);
  }
  Ids links() {
    SudPath& p = b.sudpath[0];
    get_buedit(e, p, 0);
    return Ids(&b.lsd[p.lsets], &b.lsd[p.lsets] + p.nlsets);
  }
  std::string log() const { return t.host.log_text(); }
};

// Set ids run rows 0-80, columns 81-161, cells 162-242 and boxes 243-323, each block of 81 ordered
// by house then digit. For example R(5, 3) = 9*2 + 4 = 22, the id shown in the "[22 <5R3>]" log
// line, and B(9, 9) = 323, the last id.
constexpr uint16_t R(int digit, int row) {
  return static_cast<uint16_t>(9 * (row - 1) + digit - 1);
}
constexpr uint16_t C(int digit, int col) {
  return static_cast<uint16_t>(81 + 9 * (col - 1) + digit - 1);
}
// Cells are indexed by row and column instead of digit and house: N(1, 3) = 162 + 0 + 2 = 164.
constexpr uint16_t N(int row, int col) {
  return static_cast<uint16_t>(162 + 9 * (row - 1) + col - 1);
}
constexpr uint16_t B(int digit, int box) {
  return static_cast<uint16_t>(243 + 9 * (box - 1) + digit - 1);
}

struct Accepted {
  const char* text;
  Ids truths, links;
  const char* message;
};

TEST_F(Paste, AcceptedTexts) {
  const Accepted cases[] = {
      {"{5R3 12c45}", {R(5, 3)}, {C(1, 4), C(2, 4), C(1, 5), C(2, 5)}, "\nTruths 1, Links 4\n"},
      {"{12N34}", {N(1, 3), N(1, 4), N(2, 3), N(2, 4)}, {}, "\nTruths 4, Links 0\n"},
      {"{9B9 1b1}\n{2C7}", {C(2, 7), B(9, 9)}, {B(1, 1)}, "\nTruths 2, Links 1\n"},
      {"{5R3 5R3 5r3}", {R(5, 3)}, {}, "\nTruths 1, Links 0\n"},  // each set once, truth wins
      {"text before {\t3n4\r\n} after", {}, {N(3, 4)}, "\nTruths 0, Links 1\n"},
  };
  for (const Accepted& c : cases) {
    // The log is cleared after SetUp, so the find calls below see only this case's lines.
    SetUp();
    t.host.logs.clear();
    ASSERT_EQ(ascii_sets_text(e, c.text), 1) << c.text;
    EXPECT_EQ(e.loop.g_pathcount, 1) << c.text;
    EXPECT_EQ(e.cs.g_pathno, 0) << c.text;
    EXPECT_EQ(truths(), c.truths) << c.text;
    EXPECT_EQ(links(), c.links) << c.text;
    // The expected message starts with a newline, so it matches only a whole line and not the tail
    // of another one.
    EXPECT_NE(log().find(c.message), std::string::npos) << c.text << "\n" << log();
    EXPECT_NE(log().find("add { "), std::string::npos) << c.text;
    EXPECT_TRUE(e.cs.a_options & OPT_TRUTHS);
  }
}

// Each group is logged whole, by set names, braces closed, one line a group.
TEST_F(Paste, SetsAreLoggedByName) {
  const std::pair<const char*, const char*> cases[] = {
      {"{5R3 12c4}", "add { 5R3 1c4 2c4 }\nTruths 1, Links 2\n"},
      {"{3R46 3c59}", "add { 3R4 3R6 3c5 3c9 }\nTruths 2, Links 2\n"},
      {"{9B9 1b1}\n{2C7}", "add { 9B9 1b1 }\nadd { 2C7 }\nTruths 2, Links 1\n"},
  };
  // Here the whole log is compared, so it checks the group lines and the closing count, in order,
  // with nothing else.
  for (const auto& [text, logged] : cases) {
    SetUp();
    t.host.logs.clear();
    ASSERT_EQ(ascii_sets_text(e, text), 1) << text;
    EXPECT_EQ(log(), logged) << text;
  }
}

struct Rejected {
  std::string text;
  const char* message;
};

TEST_F(Paste, RejectedTextsChangeNothing) {
  const Rejected cases[] = {
      {"{}", "No sets to paste\n"},
      {"", "No sets to paste\n"},
      {"{5R3 12c45", "No end of set: [ } ] \n"},
      {"{5R3 {1c4}", "No end of set: [ } ] \n"},
      {"5R3 12c45", "Bad set syntax \n"},
      {"5R3} {1c4}", "Bad set syntax \n"},
      {"{5R0}", "Bad token (0)\n"},
      {"{5X3}", "Bad token (X)\n"},
      {"{R3}", "Bad token (R)\n"},
      {"{5R}", "Bad token (R)\n"},
      {"{5R3x 1c4}", "Bad token (x)\n"},
      {"{1234567891R3}", "Too many digits for set\n"},
      {"{" + std::string(324, ' ') + "}", "Too many sets in {..}\n"},
      {"{    }", "No Sets \n"},
      {"{AUR 5r3}", "bad UR\n"},
      {"{AUR r3c4}", "bad UR\n"},
      {"{AUR 55r3c4}", "bad aur point\n"},
      {"{AUR 5r3c4r2}", "bad aur point\n"},
      {"AUR 5r3c4", "bad syntax \n"},
      {"{1C1} {AUR 5r3c4 5r3}", "bad UR\n"},
  };
  // Existing logic and AUR marks that a failed paste must keep.
  ASSERT_EQ(ascii_sets_text(e, "{1R1 1c2}"), 1);
  // A mark on candidate 100, which AurPoints shows a successful AUR paste would clear; every
  // rejected text must leave it set.
  e.cube.G99[100] |= CUBE_AUR;
  const std::vector<uint8_t> grid(e.cube.G99, e.cube.G99 + NCAND);
  // The first 2 * BUPAIR bytes of bus are compared along with the grid, so a failed paste may not
  // touch them either.
  const std::vector<uint8_t> bits(b.bus.begin(), b.bus.begin() + 2 * BUPAIR);
  for (const Rejected& c : cases) {
    t.host.logs.clear();
    EXPECT_EQ(ascii_sets_text(e, c.text.c_str()), 0) << c.text;
    EXPECT_NE(log().find(c.message), std::string::npos) << c.text << "\n" << log();
    EXPECT_EQ(std::vector<uint8_t>(e.cube.G99, e.cube.G99 + NCAND), grid) << c.text;
    EXPECT_EQ(std::vector<uint8_t>(b.bus.begin(), b.bus.begin() + 2 * BUPAIR), bits) << c.text;
    // The count stays at the one path from the "{1R1 1c2}" paste above.
    EXPECT_EQ(e.loop.g_pathcount, 1) << c.text;
  }
}

TEST_F(Paste, ErrorLinesUseTheErrorLevel) {
  ascii_sets_text(e, "{5R0}");
  ASSERT_FALSE(t.host.logs.empty());
  EXPECT_EQ(t.host.logs.back().second, 0x1000 + 3);
}

TEST_F(Paste, AurPoints) {
  // Cube index is 81*row + 9*col + digit, zero based: 81*2 + 9*5 + 4 is row 3, column 6, digit 5.
  e.cube.G99[81 * 2 + 9 * 5 + 4] = CUBE_FALSE;  // 5r3c6 is not a candidate
  e.cube.G99[7] |= CUBE_AUR;                    // an old mark goes
  // Points may be split by commas, spaces or newlines and written in either case; two are marked
  // and 5R3C6 is counted bad because it is no candidate.
  ASSERT_EQ(ascii_sets_text(e, "{aur 5r3c4, 5R3C6\n5r4c4}"), 1);
  EXPECT_NE(log().find("2 UR points, 1 bad\n"), std::string::npos) << log();
  EXPECT_TRUE(e.cube.G99[81 * 2 + 9 * 3 + 4] & CUBE_AUR);
  EXPECT_TRUE(e.cube.G99[81 * 3 + 9 * 3 + 4] & CUBE_AUR);
  EXPECT_FALSE(e.cube.G99[81 * 2 + 9 * 5 + 4] & CUBE_AUR);
  EXPECT_FALSE(e.cube.G99[7] & CUBE_AUR);

  // An AUR group and a set group in one paste are both applied.
  ASSERT_EQ(ascii_sets_text(e, "{AUR 1r1c1 1r1c2} {1R1}"), 1);
  EXPECT_NE(log().find("2 UR points\n"), std::string::npos);
  EXPECT_EQ(truths(), (Ids{R(1, 1)}));

  // An empty AUR group still returns 1 while logging that it has no points.
  EXPECT_EQ(ascii_sets_text(e, "{AUR  }"), 1);
  EXPECT_NE(log().find("no points \n"), std::string::npos);
}

TEST_F(Paste, SetsWithoutCandidatesNeedConsent) {
  // Clears digit 5 in all nine cells of row 3, leaving 5R3 without a live candidate.
  for (int c = 0; c < 9; ++c) e.cube.G99[81 * 2 + 9 * c + 4] = CUBE_FALSE;  // no 5 in row 3
  t.host.answer_yes = false;
  EXPECT_EQ(ascii_sets_text(e, "{5R3 1c4}"), 0);
  EXPECT_NE(log().find("[22 <5R3>]"), std::string::npos) << log();
  EXPECT_NE(log().find("No Sets \n"), std::string::npos);
  // With consent refused no path is made, so the count stays at the zero that SetUp gave.
  EXPECT_EQ(e.loop.g_pathcount, 0);

  t.host.answer_yes = true;
  ASSERT_EQ(ascii_sets_text(e, "{5R3 1c4}"), 1);
  EXPECT_EQ(truths(), (Ids{R(5, 3)}));
  EXPECT_EQ(links(), (Ids{C(1, 4)}));
}

TEST_F(Paste, RoundTripThroughTheBufferAndBackToText) {
  const char* text = "{1R1 2C3 45N67 6B7 1r2 9b9 8n9}";
  ASSERT_EQ(ascii_sets_text(e, text), 1);
  const Ids t1 = truths(), l1 = links();
  // The seven truths are 1R1, 2C3, the four cells 4N6, 4N7, 5N6 and 5N7 from 45N67, and 6B7; the
  // three links are 1r2, 9b9 and 8n9.
  ASSERT_EQ(t1.size(), 7u);
  ASSERT_EQ(l1.size(), 3u);
  // Write what the buffer holds as a set list and paste it again.
  std::string again = "{";
  // s2xs_out writes a truth and s2xsl_out a link, so the rebuilt group keeps each set on its own
  // side.
  for (uint16_t s : t1) again += std::string(s2xs_out(s)) + " ";
  for (uint16_t s : l1) again += std::string(s2xsl_out(s)) + " ";
  again += "}";
  ASSERT_EQ(ascii_sets_text(e, again.c_str()), 1) << again;
  EXPECT_EQ(truths(), t1);
  EXPECT_EQ(links(), l1);
}

TEST_F(Paste, ReadsThePasteBufferUpToItsFirstNul) {
  // An 11-character string with a NUL in the middle; only "{5R3}" ahead of it may be pasted.
  e.paste.pastebuf = std::string("{5R3}\0{1c1}", 11);
  ascii_sets(e, 0);
  EXPECT_EQ(truths(), (Ids{R(5, 3)}));
  EXPECT_TRUE(links().empty());
}

}  // namespace
}  // namespace kelvo
