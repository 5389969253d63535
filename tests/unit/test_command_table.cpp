// Commands end to end: a menu item posts its command word, the loop's
// translation turns the word into a code, and kelv_main or the next analysis
// pass runs the command's procedure. Also the menu handler's stop protocol.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "control/command_table.h"
#include "control/editor.h"
#include "control/engine.h"
#include "control/menu_commands.h"
#include "control/menu_settings.h"
#include "io/file_commands.h"
#include "logic/edit_buffer.h"
#include "model/singles.h"
#include "support.h"
#include "solver/train.h"

namespace kelvo {
namespace {

const char* kPuzzle =
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";

void load(Engine& e, const char* p) {
  for (int cell = 0; cell < 81; cell++) e.cube.SUD[cell] = p[cell] >= '1' && p[cell] <= '9' ? p[cell] - '0' : 0;
  move_sud_to_cube(e);
  clear_candidates(e, 0);
}

// Answers the editor's frame at once, as the GUI does after drawing it.
struct EditorHost : RecordingHost {
  Engine* e = nullptr;
  void callback(int code, int value, const char* text) override {
    RecordingHost::callback(code, value, text);
    if (code == CB_EDITOR_FRAME) e->loop.g_edit_drawn = 1;
  }
};

struct Loop {
  test::TestEngine t;
  EditorHost host;
  Engine& e = *t;
  Loop() {
    host.e = t.e.get();
    e.host = &host;
    load(e, kPuzzle);
  }
  // One poll of KELVO over the command words, then what kelv_main does with
  // the code: dispatch it, and for a new pass run the pass's command part.
  int poll_and_run() {
    int code = CODE_NONE;
    if (e.loop.o_command.load()) code = do_o_command(e);
    if (code == CODE_NONE && e.loop.p_command.load()) code = do_p_command(e);
    if (code == CODE_NONE) return code;
    const int32_t left = e.loop.o_command.load();  // the bits the next pass reads
    if (dispatch(e, code) == LoopNext::Pass && left) run_pass_command(e, left);
    return code;
  }
  Proc last() const { return static_cast<Proc>(e.loop.last_proc); }
};

// What each menu item and tool button does, in the words of the menus.
struct Reach {
  int id;
  Proc proc;
};
constexpr Reach kReaches[] = {
    {ID_PASTE_GRID, Proc::ascii_multiple},
    {ID_PASTE_SETS, Proc::ascii_sets},
    {ID_PASTE_NRCT, Proc::ascii_nrct},
    {ID_PASTE_RIBBON, Proc::ascii_ribbon},
    {ID_EUREKA_PASTE_CLEAN, Proc::ascii_eurk_paste_clean},
    {ID_EUREKA_PASTE, Proc::ascii_eurk_paste},
    {ID_EUREKA_ADD_CLEAN, Proc::ascii_eurk_add_clean},
    {ID_EUREKA_ADD, Proc::ascii_eurk_add},
    {ID_PASTE_NICE, Proc::ascii_nice},
    {ID_BACKTRACK, Proc::auto_solve},
    {ID_BACKTRACK_SAVE, Proc::auto_solve_save},
    {ID_EDIT_CURRENT, Proc::given_editor},
    {ID_EDIT_NEW, Proc::candidate_editor},
    {ID_REANALYSE, Proc::reinsert_path},
    {ID_SAVE_BASE, Proc::reinsert_path},
    {ID_TRUTHS_TO_LINKS, Proc::convert_truths_to_links},
    {ID_ASSUME_MANUAL, Proc::start_assumption},
    {ID_SINGLES_ONCE, Proc::singles_once},
    {ID_CLEAR_HIGHLIGHTS, Proc::clear_marks},
    {ID_CLEAR_CMARKS, Proc::clear_cmarks},
    {ID_CLEAR_ALL_MARKS, Proc::clear_pencil},
    {ID_CLEAR_RED_MARKS, Proc::clear_pencil},
    {ID_CLEAR_BLUE_MARKS, Proc::clear_pencil},
    {ID_RESTORE, Proc::restore_saved_puz},
    {ID_APPLY_LOGIC, Proc::fixall_ss},
    {ID_UNDO, Proc::ud_undo},
    {ID_REDO, Proc::ud_redo},
    {ID_FIND_SETS, Proc::find_sets},
    {ID_NEW_PUZZLE, Proc::make_new_game},
    {ID_REMOVE_LINKS, Proc::remove_unused_links},
    {ID_FIND_ELIMS, Proc::find_all_eliminations},
    {ID_CLEAR_BUFFER, Proc::clear_buffer},
    {ID_MAKER_LOOP, Proc::maker_solver_loop},
    {ID_STOP, Proc::stop},
    {ID_SOLVER_STOP, Proc::stop},
    {ID_COVER_THIS, Proc::cover_answer},
    {ID_COVER_ALL, Proc::cover_answer},
    {ID_COVER_LEAVE, Proc::cover_answer},
    {ID_ASSUME_CLEAR, Proc::set_assume_values},
    {ID_ASSUME_TRUE, Proc::set_assume_values},
    {ID_ASSUME_FALSE, Proc::set_assume_values},
    {ID_ASSUME_NONE, Proc::set_assume_values},
    {ID_NEW_PATH, Proc::new_path},
    {ID_TRANSPOSE, Proc::morph_transpose},
};

TEST(CommandTable, EveryMenuCommandReachesItsProcedure) {
  std::set<int> stated;
  for (const Reach& r : kReaches) {
    SCOPED_TRACE(r.id);
    stated.insert(r.id);
    const Command* c = command_of(r.id);
    ASSERT_NE(c, nullptr);
    Loop l;
    if (c->post == Post::Cover) l.e.cs.a_options = OPT_COVER;
    testing::internal::CaptureStdout();
    const int posted =
        c->post == Post::Paste ? menu_paste(l.e, r.id, "r1c1") : menu_execute(l.e, r.id);
    EXPECT_EQ(posted, MENU_POSTED);
    if (c->stage == Stage::Menu) {  // the menu handler ran it
      EXPECT_EQ(l.last(), r.proc) << proc_name(l.last());
      testing::internal::GetCapturedStdout();
      continue;
    }
    // The menu stores exactly the command's bit in its word.
    if (c->word == CmdWord::O) {
      EXPECT_EQ(l.e.loop.o_command.load(), c->bit);
    }
    if (c->word == CmdWord::P) {
      EXPECT_EQ(l.e.loop.p_command.load(), c->bit);
    }
    if (c->proc == Proc::given_editor || c->proc == Proc::candidate_editor) {
      const int code = do_o_command(l.e);  // the editor leaves on the pending abort
      menu_execute(l.e, ID_EDIT_ABORT);
      dispatch(l.e, code);
    } else {
      // The maker loop runs until stopped: a stop comes after a while.
      if (c->proc == Proc::maker_solver_loop) l.e.stop.stop_after = 2000;
      l.poll_and_run();
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(l.last(), r.proc) << proc_name(l.last());
    EXPECT_EQ(l.e.loop.p_command.load(), 0);
  }
  // Every command a menu item sends is stated above, or handled by the GUI.
  for (const Command& c : kCommands)
    if (c.id != 0 && c.post != Post::Gui && c.stage != Stage::Editor) {
      EXPECT_TRUE(stated.count(c.id)) << "command " << c.id << " is not stated";
    }
}

TEST(CommandTable, EngineBitsReachTheirProcedures) {
  // Bits the engine, the pointer or the modes post themselves.
  const struct {
    CmdWord word;
    int32_t bit;
    Proc proc;
  } cases[] = {
      {CmdWord::O, O_PERMUTATIONS, Proc::find_permutations},
      {CmdWord::O, O_FIND_IN_GRID, Proc::find_in_grid},
      {CmdWord::O, O_SOLVE_PUZZLE, Proc::solve_puzzle},
      {CmdWord::O, O_ANALYSE, Proc::reinsert_path},
      {CmdWord::O, O_COVER_GROUPS, Proc::find_cover_groups},
      {CmdWord::P, P_SEND_PATH, Proc::send_path_to_buffer},
      {CmdWord::P, P_SEND_COVER, Proc::send_path_to_buffer},
      {CmdWord::P, P_TRUTH_MODE, Proc::truth_mode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(proc_name(c.proc));
    Loop l;
    (c.word == CmdWord::O ? l.e.loop.o_command : l.e.loop.p_command) = c.bit;
    testing::internal::CaptureStdout();
    l.poll_and_run();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(l.last(), c.proc) << proc_name(l.last());
  }
}

TEST(CommandTable, IdentifiersAndBitsAreUnique) {
  std::set<int> ids;
  for (const Command& c : kCommands) {
    if (c.id != 0) {
      EXPECT_TRUE(ids.insert(c.id).second) << "identifier " << c.id << " twice";
      EXPECT_EQ(menu_option(c.id), nullptr) << "command " << c.id << " is also a setting";
      EXPECT_FALSE(file_is_save(c.id) || c.id == FILE_DELETE || c.id == FILE_SELECT) << c.id;
    }
    if (c.word != CmdWord::None) {
      EXPECT_EQ(c.bit & (c.bit - 1), 0) << "one bit per command: " << c.id;
      // Menu items that share a bit are the same command sent from several items.
      for (const Command& d : kCommands)
        if (&d != &c && d.word == c.word && d.bit == c.bit) {
          EXPECT_EQ(d.proc, c.proc) << c.id;
        }
    }
  }
  EXPECT_EQ(command_of(0), nullptr);
  EXPECT_EQ(command_of(9999), nullptr);
}

// ---- what a user sees the commands do ----

TEST(Commands, PasteEurekaRunsTheEurekaReader) {
  for (const int id : {ID_EUREKA_PASTE_CLEAN, ID_EUREKA_PASTE}) {
    Loop l;
    std::memset(l.e.cube.G99, CUBE_LIVE, NCAND);
    ASSERT_EQ(menu_paste(l.e, id, "(5)r3c4=(5)r3c7-(5)r6c7=(5)r6c4"), MENU_POSTED);
    l.poll_and_run();
    EXPECT_NE(l.host.log_text().find("Eureka chain, 2 truths"), std::string::npos) << id;
    EXPECT_TRUE(l.e.loop.o_command.load() & O_SKIP_SINGLES);  // the next pass keeps the singles
  }
}

TEST(Commands, SolveByBacktrackCountsTheSolutions) {
  Loop l;
  l.e.cube.have_solution = 0;
  ASSERT_EQ(menu_execute(l.e, ID_BACKTRACK), MENU_POSTED);
  l.poll_and_run();
  EXPECT_EQ(l.e.cube.have_solution, 1);
  EXPECT_EQ(l.e.loop.waitflag.load(), 0);  // the wait cursor went away again
  EXPECT_EQ(l.e.loop.exitflag.load(), 1);
}

TEST(Commands, ClearRedUserMarksLeavesTheBlueOnes) {
  const struct {
    int id;
    uint8_t left;
  } cases[] = {{ID_CLEAR_RED_MARKS, 0x08}, {ID_CLEAR_BLUE_MARKS, 0x04}, {ID_CLEAR_ALL_MARKS, 0}};
  for (const auto& c : cases) {
    Loop l;
    l.e.cube.G99[10] = CUBE_LIVE | 0x04 | 0x08;
    menu_execute(l.e, c.id);
    l.poll_and_run();
    EXPECT_EQ(l.e.cube.G99[10] & 0x0c, c.left) << c.id;
  }
}

TEST(Commands, UndoTakesBackTheLastAssignment) {
  Loop l;
  const std::vector<uint8_t> before(l.e.cube.G99, l.e.cube.G99 + NCAND);
  ud_push(l.e);
  l.e.cube.G99[2] = CUBE_TRUE;
  ASSERT_EQ(menu_execute(l.e, ID_UNDO), MENU_POSTED);
  EXPECT_EQ(l.poll_and_run(), CODE_SKIP_SINGLES);
  EXPECT_EQ(std::vector<uint8_t>(l.e.cube.G99, l.e.cube.G99 + NCAND), before);
  EXPECT_EQ(l.e.loop.p_undo, 1);
}

TEST(Commands, EditorCommandsLeaveTheEditor) {
  // Abort puts the grid back; Add Candidates makes every open candidate live.
  for (const int leave : {ID_EDIT_ABORT, ID_EDIT_SAVE, ID_EDIT_ADD_ALL}) {
    SCOPED_TRACE(leave);
    Loop l;
    constexpr int kGone = 5;  // 6r1c1, the solution's digit
    l.e.cube.G99[kGone] = 0;
    const std::vector<uint8_t> before(l.e.cube.G99, l.e.cube.G99 + NCAND);
    menu_execute(l.e, ID_EDIT_CURRENT);
    const int code = do_o_command(l.e);
    EXPECT_EQ(code, CODE_GIVEN_EDITOR);
    EXPECT_EQ(l.e.loop.g_clear_screen, 1);
    menu_execute(l.e, leave);
    testing::internal::CaptureStdout();
    dispatch(l.e, code);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(l.e.edit.editing);
    EXPECT_EQ(l.e.loop.o_command.load(), O_ANALYSE);  // the pass re-inserts the path
    if (leave == ID_EDIT_ABORT) {
      EXPECT_EQ(std::vector<uint8_t>(l.e.cube.G99, l.e.cube.G99 + NCAND), before);
    }
    if (leave == ID_EDIT_ADD_ALL) {
      EXPECT_EQ(l.e.cube.G99[kGone] & CUBE_STATE, CUBE_LIVE);
    }
  }
}

// ---- the menu handler and the stop protocol ----

TEST(MenuCommands, NewPathAddsAnEmptyCurrentPath) {
  test::TestEngine te;
  test::take_trace(*te);
  EXPECT_EQ(menu_execute(*te, ID_NEW_PATH), MENU_POSTED);
  EXPECT_EQ(menu_execute(*te, ID_NEW_PATH), MENU_POSTED);
  EXPECT_NE(test::take_trace(*te).find("new_path nspath==1"), std::string::npos);
  EXPECT_EQ(te->loop.g_pathcount, 2);
}

TEST(MenuCommands, WorkWhileSearchRunsStopsItAndPostsNothing) {
  for (int id : {ID_BACKTRACK, ID_BACKTRACK_SAVE, ID_RESTORE, ID_SINGLES_ONCE, ID_MAKER_LOOP,
                 ID_CLEAR_ALL_MARKS, ID_NEW_PUZZLE, ID_ASSUME_MANUAL}) {
    test::TestEngine te;
    te->loop.exitflag = 0;  // a search runs
    EXPECT_EQ(menu_execute(*te, id), MENU_STOPPED) << id;
    EXPECT_EQ(te->loop.exitflag.load(), 1) << id;
    EXPECT_EQ(te->loop.o_command.load(), 0) << id;
    EXPECT_EQ(te->loop.p_command.load(), 0) << id;
    EXPECT_EQ(te->loop.g_tmpvar.load(), 0) << id;
  }
}

TEST(MenuCommands, UndoDuringSearchPostsAndStops) {
  test::TestEngine te;
  te->loop.exitflag = 0;
  EXPECT_EQ(menu_execute(*te, ID_UNDO), MENU_POSTED);
  EXPECT_EQ(te->loop.p_command.load(), P_UNDO);
  EXPECT_EQ(te->loop.exitflag.load(), 1);
}

TEST(MenuCommands, StopAndCoverAndGuiCommands) {
  test::TestEngine te;
  te->loop.exitflag = 0;
  EXPECT_EQ(menu_execute(*te, ID_STOP), MENU_POSTED);
  EXPECT_EQ(te->loop.exitflag.load(), 1);
  // Cover commands only act in the cover-group view.
  te->cs.a_options = OPT_TRUTHS;
  EXPECT_EQ(menu_execute(*te, ID_COVER_THIS), MENU_IGNORED);
  EXPECT_EQ(te->loop.coverret, 0);
  te->cs.a_options = OPT_COVER;
  EXPECT_EQ(menu_execute(*te, ID_COVER_ALL), MENU_POSTED);
  EXPECT_EQ(te->loop.coverret, COVER_ALL);
  for (int id : {int(ID_PASTE_GRID), int(ID_COPY_PUZZLE), 68, 165, 5006, 9999})
    EXPECT_EQ(menu_execute(*te, id), MENU_GUI) << id;
}

TEST(MenuCommands, PasteStoresTextAndWord) {
  test::TestEngine te;
  EXPECT_EQ(menu_paste(*te, ID_PASTE_GRID, ""), MENU_IGNORED);
  EXPECT_EQ(te->loop.o_command.load(), 0);
  EXPECT_EQ(menu_paste(*te, ID_PASTE_GRID - 1, "x"), MENU_IGNORED);
  EXPECT_EQ(menu_paste(*te, ID_COPY_PUZZLE, "x"), MENU_IGNORED);
  EXPECT_EQ(menu_paste(*te, ID_PASTE_RIBBON, "r1c1"), MENU_POSTED);
  EXPECT_EQ(te->paste.pastebuf, "r1c1");
  EXPECT_EQ(te->loop.o_command.load(), O_PASTE_RIBBON);
  EXPECT_EQ(paste_command_word(ID_PASTE_NICE), O_PASTE_NICE);
  te->loop.o_command = 0;
  te->loop.exitflag = 0;
  EXPECT_EQ(menu_paste(*te, ID_PASTE_GRID, "new"), MENU_STOPPED);
  EXPECT_EQ(te->paste.pastebuf, "r1c1");  // the buffer is untouched while a search runs
  EXPECT_EQ(te->loop.o_command.load(), 0);
}

// Find in Grid shows the search labels, and the values under them are the
// search's own: the paths it found, the candidates they remove, the
// candidates left; the grid's figures come back with the next normal pass.
TEST(CommandTable, SearchStatisticsFollowTheirLabels) {
  Loop l;
  Engine& e = l.e;
  e.loop.o_command = O_FIND_IN_GRID;
  testing::internal::CaptureStdout();
  l.poll_and_run();
  testing::internal::GetCapturedStdout();
  display_stats(e, e.loop.last_stat_type);
  ASSERT_EQ(e.loop.last_stat_type, 1);
  EXPECT_STREQ(e.loop.statlineo[6], "Paths");
  EXPECT_GT(train(e).tot_path, 0);
  EXPECT_EQ(std::string(e.loop.statlines[6]), std::to_string(train(e).tot_path));
  EXPECT_NE(std::string(e.loop.statlines[7]), "0") << "eliminations of the found paths";
  int live = 0;
  for (uint8_t b : e.cube.G99) live += (b & CUBE_LIVE) != 0;
  EXPECT_EQ(std::string(e.loop.statlines[9]), std::to_string(live));
  EXPECT_STREQ(e.loop.statlines[1], "Truth");
}

}  // namespace
}  // namespace kelvo
