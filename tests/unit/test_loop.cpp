// The engine loop: command-word translation, keys and statistics lines. The
// engine thread itself is tested in test_engine_thread.cpp.
#include <gtest/gtest.h>

#include <cstring>

#include "control/command_table.h"
#include "control/engine.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

// Each case puts one word in o_command, runs do_o_command once and checks both the code it returns
// and the bits left over; the solve, re-analysis and permutation bits stay in o_command with
// CODE_PASS, while every other case ends with o_command at 0.
TEST(CommandWords, TheFirstBitInTestOrderWins) {
  struct Case {
    const char* what;
    int32_t word;
    int code;
    int32_t left;  // o_command afterwards
  };
  const Case cases[] = {
      {"two pastes: the set list before the chain", O_PASTE_SETS | O_PASTE_NRCT, CODE_PASTE_SETS, 0},
      {"a paste before an analysis bit", O_PASTE_GRID | O_SOLVE_PUZZLE, CODE_PASTE_GRID, 0},
      {"an analysis bit stays for the pass", O_SOLVE_PUZZLE, CODE_PASS, O_SOLVE_PUZZLE},
      {"the re-analysis stays for the pass", O_ANALYSE | O_SKIP_SINGLES, CODE_PASS,
       O_ANALYSE | O_SKIP_SINGLES},
      {"permutations stay for the pass", O_PERMUTATIONS, CODE_PASS, O_PERMUTATIONS},
      {"the solver's third kind is read by the pass only", O_SOLVER_RUN, CODE_NONE, 0},
      {"editor bits outside the editor are dropped", O_EDIT_SAVE, CODE_NONE, 0},
      {"the given editor", O_EDIT_GIVENS, CODE_GIVEN_EDITOR, 0},
      {"the candidate editor", O_EDIT_NEW, CODE_CAND_EDITOR, 0},
      {"truths to links then a new pass", O_TRUTHS_TO_LINKS, CODE_REDRAW, 0},
      {"cover groups", O_COVER_GROUPS, CODE_NONE, 0},
  };
  // A fresh TestEngine per case, so no bit or flag from one case reaches the next.
  for (const Case& c : cases) {
    TestEngine t;
    t->loop.o_command = c.word;
    // Whatever do_o_command prints is captured and dropped; GetCapturedStdout must end each
    // capture before the next case starts another.
    testing::internal::CaptureStdout();
    EXPECT_EQ(do_o_command(*t), c.code) << c.what;
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(t->loop.o_command.load(), c.left) << c.what;
  }
}

// O_ASSUME returns CODE_NONE, yet keeps the whole word, O_SKIP_SINGLES included, in g_assume_set,
// sets g_run_assume to 1 and clears o_command.
TEST(CommandWords, AssumptionStartRecordsTheWord) {
  TestEngine t;
  t->loop.o_command = O_ASSUME | O_SKIP_SINGLES;
  EXPECT_EQ(do_o_command(*t), CODE_NONE);
  EXPECT_EQ(t->loop.g_assume_set, O_ASSUME | O_SKIP_SINGLES);
  EXPECT_EQ(t->loop.g_run_assume.load(), 1);
  EXPECT_EQ(t->loop.o_command.load(), 0);
}

// Every P-word entry in kCommands is tried alone; whatever code it returns, p_command must end at
// 0 and g_redraw at 1.
TEST(CommandWords, PCommandAlwaysClearsAndRedraws) {
  for (const Command& c : kCommands) {
    if (c.word != CmdWord::P) continue;
    TestEngine t;
    t->loop.p_command = c.bit;
    // g_redraw starts at 0, so reading 1 afterwards shows this call set it.
    t->loop.g_redraw = 0;
    testing::internal::CaptureStdout();
    do_p_command(*t);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(t->loop.p_command.load(), 0) << proc_name(c.proc);
    EXPECT_EQ(t->loop.g_redraw.load(), 1) << proc_name(c.proc);
  }
}

TEST(CommandWords, PCommandCodes) {
  struct Case {
    const char* what;
    int32_t word;
    int code;
  };
  // Undo, redo and a restore with nothing saved all return CODE_SKIP_SINGLES, and P_SINGLES_ONCE
  // beats P_APPLIED when both are set.
  const Case cases[] = {
      {"singles once", P_SINGLES_ONCE, CODE_SINGLES_ONCE},
      {"singles once wins over applied", P_SINGLES_ONCE | P_APPLIED, CODE_SINGLES_ONCE},
      {"applied logic: a pass without singles", P_APPLIED, CODE_SKIP_SINGLES},
      {"undo", P_UNDO, CODE_SKIP_SINGLES},
      {"redo", P_REDO, CODE_SKIP_SINGLES},
      {"restore without a saved puzzle", P_RESTORE, CODE_SKIP_SINGLES},
      {"find base/cover sets", P_FIND_SETS, CODE_REDRAW},
      {"new puzzle", P_NEW_GAME, CODE_NEW_GAME},
      {"send the path", P_SEND_PATH, CODE_REDRAW},
      {"send the cover", P_SEND_COVER, CODE_REDRAW},
      {"truth mode", P_TRUTH_MODE, CODE_REDRAW},
      {"clear highlights", P_CLEAR_HIGHLIGHTS, CODE_NONE},
      {"remove links", P_REMOVE_LINKS, CODE_NONE},
      {"maker loop", P_MAKER_LOOP, CODE_MAKER_LOOP},
  };
  for (const Case& c : cases) {
    TestEngine t;
    t->loop.p_command = c.word;
    testing::internal::CaptureStdout();
    EXPECT_EQ(do_p_command(*t), c.code) << c.what;
    testing::internal::GetCapturedStdout();
  }
}

// One engine is shared by all the steps, so each step starts from the state the steps before it
// left.
TEST(CommandWords, PCommandEffects) {
  TestEngine t;
  t->cube.cmark[5] = 3;
  t->loop.p_command = P_CLEAR_HIGHLIGHTS;
  do_p_command(*t);
  EXPECT_EQ(t->cube.cmark[5], 0);

  // g_tmpvar picks the colour that P_CLEAR_PENCIL removes: only MARK_RED goes; P_CLEAR_CMARKS then
  // drops the 0x40 bit and leaves 0x02 and MARK_BLUE.
  t->cube.G99[10] = 0x02 | MARK_RED | MARK_BLUE | 0x40;
  t->loop.g_tmpvar = MARK_RED;
  t->loop.p_command = P_CLEAR_PENCIL;
  do_p_command(*t);
  EXPECT_EQ(t->cube.G99[10], 0x02 | MARK_BLUE | 0x40);
  t->loop.p_command = P_CLEAR_CMARKS;
  do_p_command(*t);
  EXPECT_EQ(t->cube.G99[10], 0x02 | MARK_BLUE);

  // Truth mode swaps OPT_CANDS and OPT_COVER for OPT_TRUTHS and keeps OPT_DETAIL.
  t->cs.a_options = OPT_CANDS | OPT_COVER | OPT_DETAIL;
  t->loop.p_command = P_TRUTH_MODE;
  do_p_command(*t);
  EXPECT_EQ(t->cs.a_options, OPT_TRUTHS | OPT_DETAIL);

  // P_UNDO only raises p_undo here; the other test shows it returns CODE_SKIP_SINGLES.
  t->loop.p_command = P_UNDO;
  do_p_command(*t);
  EXPECT_EQ(t->loop.p_undo, 1);
}

// Key 27 (Escape) sets exitflag and returns CODE_PASS; pressed again while g_run_assume is 1, it
// clears g_run_assume.
TEST(Keys, EngineKeys) {
  TestEngine t;
  t->loop.exitflag = 0;
  EXPECT_EQ(r_dokeys(*t, 27), CODE_PASS);
  EXPECT_EQ(t->loop.exitflag.load(), 1);

  t->loop.g_run_assume = 1;
  EXPECT_EQ(r_dokeys(*t, 27), CODE_PASS);
  EXPECT_EQ(t->loop.g_run_assume.load(), 0);

  // Each digit key returns 0.
  for (int k = '1'; k <= '9'; ++k) EXPECT_EQ(r_dokeys(*t, k), 0);

  // 'X' toggles movie mode: two presses log the on line and then the off line.
  EXPECT_EQ(r_dokeys(*t, 'X'), 0);
  EXPECT_EQ(r_dokeys(*t, 'X'), 0);
  EXPECT_NE(t.host.log_text().find("Movie mode on\n"), std::string::npos);
  EXPECT_NE(t.host.log_text().find("Movie mode off\n"), std::string::npos);

  // 'M' flips g_trans between 1.0 and 0.5.
  t->cs.g_trans = 1.0f;
  r_dokeys(*t, 'M');
  EXPECT_FLOAT_EQ(t->cs.g_trans, 0.5f);
  r_dokeys(*t, 'M');
  EXPECT_FLOAT_EQ(t->cs.g_trans, 1.0f);

  // In cover mode Enter and Escape answer the cover question instead.
  t->cs.a_options = OPT_COVER;
  // Cover mode needs w_keystat at 1 as well as OPT_COVER; Enter then sets coverret to COVER_ALL
  // and Escape to COVER_LEAVE, both returning 0.
  t->loop.w_keystat = 1;
  EXPECT_EQ(r_dokeys(*t, 13), 0);
  EXPECT_EQ(t->loop.coverret, COVER_ALL);
  EXPECT_EQ(r_dokeys(*t, 27), 0);
  EXPECT_EQ(t->loop.coverret, COVER_LEAVE);
}

// display_statso fills statlineo for the layout given and fires CB_STATS only when the layout
// changes: layouts 0, 0, 1, 2 give three callbacks.
TEST(Statistics, LabelsPerLayoutAndOnlyOnChange) {
  TestEngine t;
  display_statso(*t, 0);
  EXPECT_STREQ(t->loop.statlineo[0], "Filter Mode");
  EXPECT_STREQ(t->loop.statlineo[1], "Editing Mode");
  EXPECT_STREQ(t->loop.statlineo[2], "Solutions");
  EXPECT_STREQ(t->loop.statlineo[9], "Virtual Cand.");
  EXPECT_EQ(t.host.count_callbacks(CB_STATS), 1);
  display_statso(*t, 0);
  EXPECT_EQ(t.host.count_callbacks(CB_STATS), 1);  // same layout: nothing happens
  display_statso(*t, 1);
  EXPECT_STREQ(t->loop.statlineo[2], "Searchs");
  display_statso(*t, 2);
  EXPECT_STREQ(t->loop.statlineo[6], "Difficulty");
  EXPECT_STREQ(t->loop.statlineo[7], "");
  EXPECT_EQ(t.host.count_callbacks(CB_STATS), 3);
}

}  // namespace
}  // namespace kelvo
