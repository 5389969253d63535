// The navigator's field rules: limit maximums, the target fields, the range
// fields' set names.
#include <gtest/gtest.h>

#include <string>

#include "logic/search_settings.h"
#include "model/cube.h"

namespace kelvo {
namespace {

TEST(SearchSettings, LimitFieldsStopAtTheirMaximum) {
  struct Case {
    const char* text;
    long max, value;
    bool clamped;
  } cases[] = {
      {"70000", 60000, 60000, true}, {"250", 200, 200, true},  {"150", 200, 150, false},
      {"99999", 99999, 99999, false}, {"abc", 200, 0, false},  {"", 60000, 0, false},
      {"12x", 200, 12, false},
  };
  for (const Case& c : cases) {
    bool clamped = false;
    EXPECT_EQ(limit_from_text(c.text, c.max, clamped), c.value) << c.text;
    EXPECT_EQ(clamped, c.clamped) << c.text;
  }
}

TEST(SearchSettings, TargetFieldsSelectADigitACandidateOrNone) {
  struct Case {
    const char* text;
    int value;
    bool rewrite;
  } cases[] = {
      {"5", -5, false},                      // digit 5
      {"55", 999, false},                    // none, the field keeps its text
      {"347", 81 * 2 + 9 * 3 + 6, false},    // r3c4 digit 7
      {"", 0, false},                        // reads as 0: candidate index 0
      {"1500", 999, true},                   // none, shown as 999
      {"111", 0, false},
      {"999", 81 * 8 + 9 * 8 + 8, false},
  };
  for (const Case& c : cases) {
    bool rewrite = false;
    EXPECT_EQ(target_from_text(c.text, rewrite), c.value) << c.text;
    EXPECT_EQ(rewrite, c.rewrite) << c.text;
  }
  EXPECT_EQ(target_to_text(-5), "5");
  EXPECT_EQ(target_to_text(81 * 2 + 9 * 3 + 6), "347");
  EXPECT_EQ(target_to_text(0), "111");    // the emptied field after the next refill
  EXPECT_EQ(target_to_text(999), "1341");  // none, which reads back as none
  bool rewrite = false;
  EXPECT_EQ(target_from_text(target_to_text(999), rewrite), 999);
  EXPECT_EQ(target_to_text(626), "876");   // the initial target of "Allow 1 cand."
}

TEST(SearchSettings, RangeFieldsReadSetNames) {
  const int r35 = 9 * 2 + 4;  // row 3, digit 5
  EXPECT_EQ(search_set_id("R35"), r35);
  EXPECT_EQ(search_set_id(s2xs(r35)), r35);
  EXPECT_EQ(search_set_id("5R3"), r35);
  EXPECT_EQ(search_set_id("r35"), r35);
  EXPECT_EQ(search_set_id("N11"), 162);
  EXPECT_EQ(search_set_id("N99"), 242);
  for (int id = 0; id < 324; ++id) EXPECT_EQ(search_set_id(s2xs(id)), id) << s2xs(id);
  EXPECT_EQ(search_set_id("XYZ"), -1);
  EXPECT_EQ(search_set_id(""), -1);
}

}  // namespace
}  // namespace kelvo
