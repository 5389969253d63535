// The filter button, the digit selector, the menu command words with the stop
// protocol, and the settings the menus store.
#include <gtest/gtest.h>

#include "model/filter.h"
#include "control/menu_commands.h"
#include "control/menu_settings.h"
#include "control/menu_state.h"
#include "io/defaults.h"
#include "support.h"

namespace kelvo {
namespace {

// Selected digits are stored from bit 6 up. Shifting them down gives bit d-1 for digit d, so
// digit_bit(4) reads back as 1 << 3.
uint32_t digits_of(uint32_t f) { return (f & FILTER_DIGITS) >> 6; }

// filter_next wraps from Truth back to Cell after four steps and leaves the digit bits untouched.
TEST(Filter, CyclesCellHatchHideTruthCell) {
  uint32_t f = digit_bit(4);  // the digits ride along unchanged
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    seen.push_back(filter_str[filter_of(f)]);
    f = filter_next(f);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Cell", "Hatch", "Hide", "Truth", "Cell"}));
  EXPECT_EQ(digits_of(f), 1u << 3);
}

// filter_of reads the value 6 as Cell. filter_next on the stray 7 gives Hatch, as if it started
// from Cell. filter_select with 9 also falls back to Cell.
TEST(Filter, StrayFilterValueCountsAsCell) {
  EXPECT_EQ(filter_of(6), 0);
  EXPECT_EQ(filter_of(filter_next(7)), 1);
  EXPECT_EQ(filter_of(filter_select(0, 9)), 0);
}

struct Press {
  int d;
  bool ctrl;
};
struct DigitCase {
  const char* name;
  std::vector<Press> presses;
  uint32_t digits;  // bit d-1 for digit d
  int f_digit;
};

// A plain press selects only its digit, and pressing it again when it is the sole selection clears
// it. A plain press of a digit already chosen among several keeps only that digit. Ctrl toggles
// one digit and keeps the rest. f_digit follows the last in-range press, and out-of-range presses
// change nothing.
TEST(Filter, DigitSelector) {
  const DigitCase cases[] = {
      {"5 once", {{5, false}}, 1u << 4, 5},
      {"5 twice deselects", {{5, false}, {5, false}}, 0, 5},
      {"5 then 7 leaves 7", {{5, false}, {7, false}}, 1u << 6, 7},
      {"ctrl 5 then ctrl 7 keeps both", {{5, true}, {7, true}}, (1u << 4) | (1u << 6), 7},
      {"ctrl 5, 7: plain 7 keeps only 7", {{5, true}, {7, true}, {7, false}}, 1u << 6, 7},
      {"ctrl twice toggles off", {{3, true}, {3, true}}, 0, 3},
      {"out of range ignored", {{0, false}, {10, true}}, 0, 0},
  };
  for (const DigitCase& c : cases) {
    uint32_t f = 2;  // Hide filter stays
    int f_digit = 0;
    for (const Press& p : c.presses) f = digit_press(f, p.d, p.ctrl, f_digit);
    EXPECT_EQ(digits_of(f), c.digits) << c.name;
    EXPECT_EQ(f_digit, c.f_digit) << c.name;
    EXPECT_EQ(filter_of(f), 2) << c.name;
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(digit_selected(f, d), bool(c.digits >> (d - 1) & 1));
  }
}

// Each row pairs a menu id with a reader for the word it sets and its bit. Checking sets the bit
// and menu_checked reports it. Unchecking clears that bit alone.
TEST(MenuSettings, ChecksSetAndClearTheirBit) {
  test::TestEngine te;
  init_defaults(*te);
  struct C {
    int id;
    uint32_t (*read)(Engine&);
    uint32_t bit;
  };
  const C cases[] = {
      {87, [](Engine& e) -> uint32_t { return dfs_u16(e, DFS_DISPLAY); }, 0x4},
      {11, [](Engine& e) -> uint32_t { return dfs_u16(e, DFS_DISPLAY); }, 0x8000},
      {218, [](Engine& e) -> uint32_t { return e.cs.a_options; }, 0x400000},
      {136, [](Engine& e) -> uint32_t { return e.cs.g_dispmode; }, 0x8000000},
      {116, [](Engine& e) -> uint32_t { return uint32_t(e.defs.g_playmode); }, 0x10000},
  };
  for (const C& c : cases) {
    EXPECT_EQ(menu_setup(*te, c.id, true) & SETUP_UNKNOWN, 0) << c.id;
    EXPECT_TRUE(c.read(*te) & c.bit) << c.id;
    EXPECT_TRUE(menu_checked(*te, c.id)) << c.id;
    const uint32_t others = c.read(*te) & ~c.bit;
    menu_setup(*te, c.id, false);
    EXPECT_EQ(c.read(*te), others) << c.id;  // only its own bit changes
    EXPECT_FALSE(menu_checked(*te, c.id)) << c.id;
  }
}

// Item 87 posts O_ANALYSE, while view item 136 only requests a redraw.
TEST(MenuSettings, ReanalysingItemsRequestReinsertWhenIdle) {
  test::TestEngine te;
  menu_setup(*te, 87, true);
  EXPECT_EQ(te->loop.o_command.load(), O_ANALYSE);
  te->loop.o_command = 0;
  menu_setup(*te, 136, true);  // a view: redraw only
  EXPECT_EQ(te->loop.o_command.load(), 0);
  EXPECT_EQ(te->loop.g_redraw.load(), 1);
}

// Sizes 78 to 81 form a radio group in which only the last one chosen is checked. Ids 107 to 115
// store their level in the low bits, keeping 0x10000. Item 61 sets truths plus auto and checks 65
// but not 64. Item 63 switches to candidates. An unknown id returns SETUP_UNKNOWN.
TEST(MenuSettings, RadioGroups) {
  test::TestEngine te;
  init_defaults(*te);
  const int sizes[4] = {78, 79, 80, 81};
  for (int id : sizes) {
    EXPECT_EQ(menu_setup(*te, id, true), SETUP_SCALE);
    for (int other : sizes) EXPECT_EQ(menu_checked(*te, other), other == id) << id;
  }
  EXPECT_EQ(dfs_u16(*te, DFS_DISPLAY) & 0x2200, 0);  // 504 pixels: scale index 0

  const int levels[9] = {0, 1, 2, 3, 4, 5, 7, 9, 20};
  te->defs.g_playmode = 0x10000;
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(menu_setup(*te, 107 + i, true), SETUP_MAKER_PICTURE);
    EXPECT_EQ(te->defs.g_playmode, 0x10000 | levels[i]);
  }
  EXPECT_EQ(maker_picture(te->defs.g_playmode), 10);

  menu_setup(*te, 61, true);  // truths with auto-linking
  EXPECT_EQ(te->cs.a_options & OPT_MODE_ALL, OPT_TRUTHS | OPT_AUTO);
  EXPECT_TRUE(menu_checked(*te, 65));
  EXPECT_FALSE(menu_checked(*te, 64));
  menu_setup(*te, 63, true);
  EXPECT_EQ(te->cs.a_options & OPT_MODE_ALL, OPT_CANDS);
  EXPECT_EQ(menu_setup(*te, 4242, true), SETUP_UNKNOWN);
}

// The first argument of lock_tops picks the bits to replace, so the second call adds bit 3 and
// keeps bits 2 and 10. Together, the three calls post three CB_MENUS callbacks.
TEST(MenuState, RequestsAreRecordedAndPosted) {
  test::TestEngine te;
  lock_tops(*te, 4095, (1 << 2) | (1 << 10));
  EXPECT_EQ(te->loop.g_menu_tops.load(), (1 << 2) | (1 << 10));
  lock_tops(*te, 1 << 3, 1 << 3);
  EXPECT_EQ(te->loop.g_menu_tops.load(), (1 << 2) | (1 << 3) | (1 << 10));
  menu_set(*te, 1);
  EXPECT_EQ(te->loop.g_menu_edit.load(), 1);
  EXPECT_EQ(te.host.count_callbacks(CB_MENUS), 3);
}

}  // namespace
}  // namespace kelvo
