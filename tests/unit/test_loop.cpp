// The engine loop: command-word translation, keys and statistics lines. The
// engine thread itself is tested in test_engine_thread.cpp.
#include <gtest/gtest.h>

#include <cstring>

#include "control/engine.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

struct OCase {
  int32_t word;
  int code;
  int32_t left;  // o_command afterwards
};

TEST(CommandWords, OCommandTranslatesInTableOrder) {
  const OCase cases[] = {
      {0x100000, 1009, 0}, {0x20, 1014, 0},      {0x20 | 0x80, 1014, 0}, {0x80, 1013, 0},
      {0x40, 1021, 0},     {0x4000, 1017, 0},    {0x8000, 1018, 0},      {0x10000, 1019, 0},
      {0x20000, 1020, 0},  {0x1, 1016, 0},       {0x100, 101, 0},        {0x200, 69, 0},
      {0x1000, 27, 0x1000}, {0x8000000, 27, 0x8000000}, {0x4, 27, 0x4},
      {0x40000000, 27, 0x40000000}, {0x2000000, 1008, 0}, {0x8, 0, 0},
      {0x100000 | 0x4, 1009, 0},
  };
  for (const OCase& c : cases) {
    TestEngine t;
    t->loop.o_command = c.word;
    EXPECT_EQ(do_o_command(*t), c.code) << std::hex << c.word;
    EXPECT_EQ(t->loop.o_command.load(), c.left) << std::hex << c.word;
  }
}

TEST(CommandWords, AssumptionStartRecordsTheWord) {
  TestEngine t;
  t->loop.o_command = 0x80000 | 0x10;
  EXPECT_EQ(do_o_command(*t), 0);
  EXPECT_EQ(t->loop.g_assume_set, 0x80010);
  EXPECT_EQ(t->loop.g_run_assume.load(), 1);
  EXPECT_EQ(t->loop.o_command.load(), 0);
}

TEST(CommandWords, PCommandTranslatesAndAlwaysClears) {
  struct PCase {
    int32_t word;
    int code;
  };
  const PCase cases[] = {{0x100, 1010}, {0x40, 0},     {0x400, 0},    {0x200000, 0},
                         {0x400000, 1000}, {0x1, 1000}, {0x20, 1000},  {0x200, 1000},
                         {0x8000, 1008}, {0x2, 1001},   {0x800, 1008}, {0x2000, 1008},
                         {0x1000, 1008}, {0x4000, 0},   {0x40000, 0},  {0x80000, 0},
                         {0x100 | 0x1, 1010}};
  for (const PCase& c : cases) {
    TestEngine t;
    t->loop.p_command = c.word;
    t->loop.g_redraw = 0;
    EXPECT_EQ(do_p_command(*t), c.code) << std::hex << c.word;
    EXPECT_EQ(t->loop.p_command.load(), 0);
    EXPECT_EQ(t->loop.g_redraw.load(), 1);
  }
}

TEST(CommandWords, PCommandEffects) {
  TestEngine t;
  t->cube.cmark[5] = 3;
  t->loop.p_command = 0x40;
  do_p_command(*t);
  EXPECT_EQ(t->cube.cmark[5], 0);

  t->cube.G99[10] = 0x02 | 0x04 | 0x08 | 0x40;
  t->loop.g_tmpvar = 0x04;
  t->loop.p_command = 0x200000;
  do_p_command(*t);
  EXPECT_EQ(t->cube.G99[10], 0x02 | 0x08 | 0x40);
  t->loop.p_command = 0x400;
  do_p_command(*t);
  EXPECT_EQ(t->cube.G99[10], 0x02 | 0x08);

  t->cs.a_options = 0x4000000 | 0x8000000 | 0x10;
  t->loop.p_command = 0x1000;
  do_p_command(*t);
  EXPECT_EQ(t->cs.a_options, 0x8000u | 0x10u);

  t->loop.p_command = 0x20;
  do_p_command(*t);
  EXPECT_EQ(t->loop.p_undo, 1);
}

TEST(Keys, EngineKeys) {
  TestEngine t;
  t->loop.exitflag = 0;
  EXPECT_EQ(r_dokeys(*t, 27), 27);
  EXPECT_EQ(t->loop.exitflag.load(), 1);

  t->loop.g_run_assume = 1;
  EXPECT_EQ(r_dokeys(*t, 27), 27);
  EXPECT_EQ(t->loop.g_run_assume.load(), 0);

  for (int k = '1'; k <= '9'; ++k) EXPECT_EQ(r_dokeys(*t, k), 0);

  EXPECT_EQ(r_dokeys(*t, 'X'), 0);
  EXPECT_EQ(r_dokeys(*t, 'X'), 0);
  EXPECT_NE(t.host.log_text().find("Movie mode on\n"), std::string::npos);
  EXPECT_NE(t.host.log_text().find("Movie mode off\n"), std::string::npos);

  t->cs.g_trans = 1.0f;
  r_dokeys(*t, 'M');
  EXPECT_FLOAT_EQ(t->cs.g_trans, 0.5f);
  r_dokeys(*t, 'M');
  EXPECT_FLOAT_EQ(t->cs.g_trans, 1.0f);

  // In cover mode Enter and Escape answer the cover question instead.
  t->cs.a_options = 0x8000000;
  t->loop.w_keystat = 1;
  EXPECT_EQ(r_dokeys(*t, 13), 0);
  EXPECT_EQ(t->loop.coverret, 8192);
  EXPECT_EQ(r_dokeys(*t, 27), 0);
  EXPECT_EQ(t->loop.coverret, 4096);
}

TEST(Statistics, LabelsPerLayoutAndOnlyOnChange) {
  TestEngine t;
  display_statso(*t, 0);
  EXPECT_STREQ(t->loop.statlineo[0], "Filter Mode");
  EXPECT_STREQ(t->loop.statlineo[1], "Editing Mode");
  EXPECT_STREQ(t->loop.statlineo[2], "Solutions");
  EXPECT_STREQ(t->loop.statlineo[9], "Virtual Cand.");
  EXPECT_EQ(t.host.count_callbacks(104), 1);
  display_statso(*t, 0);
  EXPECT_EQ(t.host.count_callbacks(104), 1);  // same layout: nothing happens
  display_statso(*t, 1);
  EXPECT_STREQ(t->loop.statlineo[2], "Searchs");
  display_statso(*t, 2);
  EXPECT_STREQ(t->loop.statlineo[6], "Difficulty");
  EXPECT_STREQ(t->loop.statlineo[7], "");
  EXPECT_EQ(t.host.count_callbacks(104), 3);
}

}  // namespace
}  // namespace kelvo
