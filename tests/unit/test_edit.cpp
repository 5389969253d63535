// Grid edits at the cursor, colour marks, the error check, the singles sweep's
// verdicts, "Restore Original Puzzle" and the candidate editor driven headlessly.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/edit.h"
#include "control/editor.h"
#include "display/pointer.h"
#include "model/singles.h"
#include "model/undo.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

const char* kPuzzle =
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
const char* kSolution =
    "652483917978162435314975628825736149791824563436519872269348751547291386183657294";

void load(Engine& e, const char* p) {
  for (int cell = 0; cell < 81; cell++) {
    e.cube.SUD[cell] = p[cell] >= '1' && p[cell] <= '9' ? p[cell] - '0' : 0;
  }
  move_sud_to_cube(e);
  clear_candidates(e, 0);
}

void know_solution(Engine& e, bool warn) {
  for (int i = 0; i < 81; i++) e.cube.SOL[i] = static_cast<uint8_t>(kSolution[i] - '0');
  e.cube.have_solution = 1;
  if (warn) dfs_set_u16(e, DFS_DISPLAY, dfs_u16(e, DFS_DISPLAY) | DISP_WARN_ERRORS);
}

void cursor(Engine& e, int r, int c, int d) {
  e.edit.g_row = r;
  e.edit.g_col = c;
  e.edit.g_cand = d;
}

int state(const Engine& e, int r, int c, int d) { return e.cube.G99[81 * r + 9 * c + d] & 3; }

// r1c1 of kPuzzle is empty with solution 6; digit 2 is live there, 6 too.
struct EditCase {
  const char* what;
  std::function<void(Engine&)> setup;
  std::function<void(Engine&)> act;
  int r, c, d;       // candidate checked afterwards
  int expect_state;  // its state
  const char* log;   // the whole log
  int undo_steps;    // steps pushed
};

TEST(Edit, CursorOperationsTable) {
  auto none = [](Engine&) {};
  const EditCase cases[] = {
      {"assign", none, [](Engine& e) { cursor(e, 0, 0, 5), set_value(e); }, 0, 0, 5, 1,
       "Assign r1c1=6\n", 1},
      {"assign a wrong digit warns", [](Engine& e) { know_solution(e, true); },
       [](Engine& e) { cursor(e, 0, 0, 1), set_value(e); }, 0, 0, 1, 1,
       "Assign r1c1=2\nWrong Digit...\n", 1},
      {"no warning when warnings are off", [](Engine& e) { know_solution(e, false); },
       [](Engine& e) { cursor(e, 0, 0, 1), set_value(e); }, 0, 0, 1, 1, "Assign r1c1=2\n", 1},
      {"dead digit with candidates hidden",
       [](Engine& e) { e.cs.g_dispmode |= DM_HIDE_CANDIDATES; },
       [](Engine& e) { cursor(e, 0, 0, 4), set_value(e); }, 0, 0, 4, 0, "Impossible Digit\n", 0},
      {"dead digit with candidates shown", none,
       [](Engine& e) { cursor(e, 0, 0, 4), set_value(e); }, 0, 0, 4, 0, "", 0},
      {"clear candidate", none, [](Engine& e) { cursor(e, 0, 0, 1), remove_candidate(e, 0); }, 0, 0,
       1, 0, "Clear Candidate 2r1c1\n", 1},
      {"clear the solution's candidate warns", [](Engine& e) { know_solution(e, true); },
       [](Engine& e) { cursor(e, 0, 0, 5), remove_candidate(e, 0); }, 0, 0, 5, 0,
       "Clear Candidate 6r1c1\nWrong Candidate...\n", 1},
      {"candidate mark only", none, [](Engine& e) { cursor(e, 0, 0, 1), remove_candidate(e, 1); },
       0, 0, 1, 2, "", 0},
      {"2D view with candidates hidden clears nothing",
       [](Engine& e) { e.cs.g_dispmode |= DM_HIDE_CANDIDATES, e.cs.board_mode |= 1; },
       [](Engine& e) { cursor(e, 0, 0, 1), remove_candidate(e, 0); }, 0, 0, 1, 2, "", 0},
      {"revive", none, [](Engine& e) { cursor(e, 0, 0, 4), put_candy(e); }, 0, 0, 4, 2, "", 1},
      {"revive a live candidate", none, [](Engine& e) { cursor(e, 0, 0, 1), put_candy(e); }, 0, 0,
       1, 2, "", 0},
      {"revive with candidates hidden, no undo",
       [](Engine& e) { e.cs.g_dispmode |= DM_HIDE_CANDIDATES; },
       [](Engine& e) { cursor(e, 0, 0, 4), put_candy(e); }, 0, 0, 4, 2, "", 0},
  };
  for (const EditCase& k : cases) {
    SCOPED_TRACE(k.what);
    TestEngine t;
    Engine& e = *t;
    load(e, kPuzzle);
    k.setup(e);
    e.loop.o_command = 0;
    std::vector<uint8_t> before(e.cube.G99, e.cube.G99 + 729);
    k.act(e);
    EXPECT_EQ(state(e, k.r, k.c, k.d), k.expect_state);
    EXPECT_EQ(t.host.log_text(), k.log);
    EXPECT_EQ(e.undo.ud_size, k.undo_steps);
    if (k.undo_steps) {
      EXPECT_EQ(e.loop.o_command.load(), O_ANALYSE);
      ud_undo(e);
      EXPECT_EQ(std::vector<uint8_t>(e.cube.G99, e.cube.G99 + 729), before);
    }
  }
}

TEST(Edit, CandidateMarkTogglesWithoutAStep) {
  TestEngine t;
  Engine& e = *t;
  load(e, kPuzzle);
  cursor(e, 0, 0, 1);
  remove_candidate(e, 1);
  EXPECT_TRUE(e.cube.G99[1] & CUBE_CMARK);
  remove_candidate(e, 1);
  EXPECT_FALSE(e.cube.G99[1] & CUBE_CMARK);
}

TEST(Edit, SelectionFlagsAndVirtualSet) {
  TestEngine t;
  Engine& e = *t;
  load(e, kPuzzle);
  cursor(e, 0, 0, 1);
  e.cube.cur3d[1] = e.cube.cur3d[5] = 1;  // 2r1c1, 6r1c1
  erase_cursor3d(e, 2);
  EXPECT_TRUE(e.cube.G99[1] & CUBE_AUR);
  EXPECT_TRUE(e.cube.G99[5] & CUBE_AUR);
  erase_cursor3d(e, 1);
  EXPECT_TRUE(e.cube.G99[1] & CUBE_CMARK);
  erase_virtual(e, 1);  // selection becomes the virtual set
  EXPECT_TRUE(e.cube.G99[1] & CUBE_VIRTUAL);
  EXPECT_FALSE(e.cube.cur3d[1]);
  erase_virtual(e, 0);  // cursor candidate toggles
  EXPECT_FALSE(e.cube.G99[1] & CUBE_VIRTUAL);
  erase_virtual(e, 2);
  EXPECT_FALSE(e.cube.G99[5] & CUBE_VIRTUAL);
  erase_virtual(e, 3);
  EXPECT_FALSE(e.cube.G99[5] & CUBE_AUR);
  e.cube.cur3d[1] = e.cube.cur3d[5] = 1;
  erase_cursor3d(e, 0);
  EXPECT_EQ(state(e, 0, 0, 1), 0);
  EXPECT_EQ(state(e, 0, 0, 5), 0);
  EXPECT_EQ(t.host.log_text(), "Clear Candidate 2r1c1\nClear Candidate 6r1c1\n");
  // Nothing happens while the cursor candidate is dead.
  const int steps = e.undo.ud_size;
  erase_virtual(e, 2);
  EXPECT_EQ(e.undo.ud_size, steps);
}

TEST(Edit, CellColours) {
  TestEngine t;
  Engine& e = *t;
  e.cube.cmark[0] = 0x50;  // high bits are kept
  e.cube.cur2d[0] = 1;     // r1c1 (column-major)
  mark_cell(e, 3);
  EXPECT_EQ(e.cube.cmark[0], 0x53);
  e.cube.cmark[9 * 4 + 4] = 2;  // r5c5, outside r1c1's houses
  e.cube.cmark[9 * 1 + 0] = 5;  // r1c2, inside
  hatch_cell(e, 3);
  EXPECT_EQ(e.cube.cmark[9 * 8 + 0] & 0xf, 3);  // r1c9
  EXPECT_EQ(e.cube.cmark[9 * 0 + 8] & 0xf, 3);  // r9c1
  EXPECT_EQ(e.cube.cmark[9 * 1 + 1] & 0xf, 3);  // r2c2, same box
  EXPECT_EQ(e.cube.cmark[9 * 1 + 0] & 0xf, 9);  // had another colour
  EXPECT_EQ(e.cube.cmark[9 * 4 + 4] & 0xf, 2);
  EXPECT_EQ(e.cube.cmark[0], 0x53);
  cursor(e, 0, 8, 0);  // r1c9 has colour 3
  remove_marks(e);
  EXPECT_EQ(e.cube.cmark[0], 0x50);
  EXPECT_EQ(e.cube.cmark[9 * 4 + 4], 2);
  e.cube.cmark[0] = 0x57;
  unmark_cell(e);
  EXPECT_EQ(e.cube.cmark[0], 0x50);
}

TEST(Edit, ErrorCheckMarksCellsAgainstTheSolution) {
  TestEngine t;
  Engine& e = *t;
  load(e, kPuzzle);
  know_solution(e, true);
  e.cube.G99[5] = CUBE_FALSE;     // 6r1c1, the solution, removed
  e.cube.G99[9 + 0] = CUBE_TRUE;  // r1c2: 1 placed besides the given 5
  check_for_errors(e);
  EXPECT_EQ(e.cube.hlflag[0], 70);
  EXPECT_EQ(e.cube.hlflag[9], 135);
  EXPECT_EQ(e.loop.p_error, 0x46 | 0x87);
  EXPECT_EQ(e.loop.g_redraw.load(), 1);
  dfs_set_u16(e, DFS_DISPLAY, dfs_u16(e, DFS_DISPLAY) & ~DISP_WARN_ERRORS);
  check_for_errors(e);
  EXPECT_EQ(e.cube.hlflag[0], 0);
  EXPECT_EQ(e.loop.p_error, 0);
  e.cube.have_solution = 2;  // no known solution: nothing is touched
  e.cube.hlflag[0] = 7;
  check_for_errors(e);
  EXPECT_EQ(e.cube.hlflag[0], 7);
}

TEST(Edit, SinglesSweepVerdicts) {
  struct Case {
    const char* what;
    std::function<void(Engine&)> setup;
    int mask, result, error, done;
  };
  const Case cases[] = {
      {"two 5s in a row",
       [](Engine& e) {
         std::memset(e.cube.G99, CUBE_LIVE, 729);
         e.cube.G99[4] = e.cube.G99[9 * 3 + 4] = CUBE_TRUE;
       },
       0, 0, 512, 0x20000000},
      {"a cell without candidates",
       [](Engine& e) {
         std::memset(e.cube.G99, CUBE_LIVE, 729);
         std::memset(e.cube.G99 + 9 * 40, CUBE_FALSE, 9);
       },
       15, 0, 256, 0x20000000},
      {"solved", [](Engine& e) { load(e, kSolution); }, 15, 0, 2048, 0x10000000},
      {"stuck", [](Engine& e) { std::memset(e.cube.G99, CUBE_LIVE, 729); }, 15, 0, 0, 0x40000000},
      {"singles found", [](Engine& e) { load(e, kPuzzle); }, 15, 1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TestEngine t;
    k.setup(*t);
    EXPECT_EQ(clear_candidates(*t, k.mask), k.result);
    EXPECT_EQ(t->loop.g_error, k.error);
    EXPECT_EQ(t->loop.g_game_done, k.done);
  }
}

// Givens of the solution without a swappable rectangle: exactly two solutions.
std::string two_solution_puzzle() {
  std::string p = kSolution;
  for (int c1 = 0; c1 < 9; c1++)
    for (int c2 = c1 / 3 * 3 + 3; c2 < 9; c2++)
      for (int r2 = 1; r2 < 3; r2++)
        if (p[c1] == p[9 * r2 + c2] && p[c2] == p[9 * r2 + c1]) {
          p[c1] = p[c2] = p[9 * r2 + c1] = p[9 * r2 + c2] = '.';
          return p;
        }
  return "";
}

void keep_as_original(Engine& e, const std::string& p) {
  for (int r = 0; r < 9; r++) {
    int32_t v = 0, pow = 1;
    for (int c = 0; c < 9; c++, pow *= 10)
      if (p[9 * r + c] >= '1' && p[9 * r + c] <= '9') v += (p[9 * r + c] - '0') * pow;
    e.cs.puzzleo[r] = v;
  }
}

TEST(Edit, RestoreOriginalPuzzle) {
  {
    TestEngine t;
    Engine& e = *t;
    keep_as_original(e, kPuzzle);
    std::memset(e.cube.G99, CUBE_LIVE, 729);
    test::take_trace(e);
    EXPECT_EQ(restore_saved_puz(e), 1);
    const std::string out = test::take_trace(e);
    EXPECT_NE(out.find("Original Puzzle Loaded"), std::string::npos);
    EXPECT_EQ(state(e, 0, 1, 4), 1);  // the given 5 of r1c2
    EXPECT_EQ(state(e, 0, 0, 4), 0);  // its peers cleared
    EXPECT_EQ(e.cube.have_solution, 1);
  }
  {
    const std::string two = two_solution_puzzle();
    ASSERT_FALSE(two.empty());
    TestEngine t;
    Engine& e = *t;
    load(e, kPuzzle);
    ud_push(e);
    e.cube.G99[1] = CUBE_FALSE;
    keep_as_original(e, two);
    const std::vector<uint8_t> before(e.cube.G99, e.cube.G99 + 729);
    const int steps = e.undo.ud_size;
    test::take_trace(e);
    EXPECT_EQ(restore_saved_puz(e), 0);
    const std::string out = test::take_trace(e);
    EXPECT_NE(out.find("No valid stored puzzle"), std::string::npos);
    EXPECT_EQ(std::vector<uint8_t>(e.cube.G99, e.cube.G99 + 729), before);
    EXPECT_EQ(e.undo.ud_size, steps);
  }
}

// ---- the candidate editor on its own thread ----

// Answers the editor frame at once, as the GUI does after drawing it.
class EditorHost : public RecordingHost {
 public:
  Engine* e = nullptr;
  std::atomic<int> frames{0};
  void callback(int code, int value, const char* text) override {
    RecordingHost::callback(code, value, text);
    if (code == CB_EDITOR_FRAME) {
      e->loop.g_edit_drawn = 1;
      frames++;
    }
  }
};

bool wait_for(const std::function<bool()>& done) {
  for (int i = 0; i < 4000; i++) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A panel point over candidate d (0..8) of cell r, c, found through the editor's own mapping.
bool point_of(const Engine& e, int r, int c, int d, int& x, int& y) {
  for (y = 0; y < 1000; y++)
    for (x = 0; x < 1000; x++) {
      int row, col;
      if (get_cell_cand_e(e, x, y, row, col) == d + 1 && row == r && col == c) return true;
    }
  return false;
}

struct EditorRun {
  TestEngine t;
  EditorHost host;
  std::thread th;
  EditorRun() {
    host.e = t.e.get();
    t->host = &host;
  }
  void start(int clear) {
    th = std::thread([this, clear] { prob_entry(*t, clear); });
    ASSERT_TRUE(wait_for([&] { return host.frames > 0; }));
  }
  void key(int k, int shift = 0) {
    const int f = host.frames;
    t->loop.w_keystat = shift;
    t->loop.w_keycode = k;
    if (k >= '1' && k <= '9') {
      ASSERT_TRUE(wait_for([&] { return host.frames > f; }));
    }
  }
  // A click as the panel reports it: the pointer moves there, then the button
  // goes down and up again at once, quicker than the editor polls.
  void click(int r, int c, int d, int button) {
    int x, y;
    ASSERT_TRUE(point_of(*t, r, c, d, x, y));
    int f = host.frames;
    pointer_event(*t, PtrEvent::Motion, x, y, 0, 0);
    ASSERT_TRUE(wait_for([&] { return host.frames > f; }));  // the hover highlight
    EXPECT_EQ(t->edit.e_hot, 81 * r + 9 * c + d);
    f = host.frames;
    const bool left = button == 1;
    pointer_event(*t, left ? PtrEvent::LeftDown : PtrEvent::RightDown, x, y, 0, 0);
    pointer_event(*t, left ? PtrEvent::LeftUp : PtrEvent::RightUp, x, y, 0, 0);
    ASSERT_TRUE(wait_for([&] { return host.frames > f; }));
  }
  void finish() {
    ASSERT_TRUE(wait_for([&] { return !t->edit.editing; }));
    th.join();
  }
  ~EditorRun() {
    if (th.joinable()) {
      t->loop.stop_request = true;
      th.join();
    }
  }
};

TEST(Editor, PointerMapsEveryCandidate) {
  TestEngine t;
  int x, y, row, col;
  for (int n : {0, 4, 80, 364, 728}) EXPECT_TRUE(point_of(*t, n / 81, n % 81 / 9, n % 9, x, y));
  EXPECT_EQ(get_cell_cand_e(*t, 0, 0, row, col), -1);
  EXPECT_EQ(row, -1);
}

TEST(Editor, ClicksEditCandidatesAndGivensThenEnterSaves) {
  EditorRun run;
  load(*run.t, kPuzzle);
  testing::internal::CaptureStdout();
  run.start(0);
  // Only the editor's own menu (Edit Puzzle) and Help are usable meanwhile.
  EXPECT_EQ(run.t->loop.g_menu_edit.load(), 1);
  EXPECT_EQ(run.t->loop.g_menu_tops.load(), (1 << 2) | (1 << 10));
  run.click(0, 0, 1, 1);  // left: 2r1c1 live -> false
  run.click(0, 2, 3, 2);  // right: 4r1c3 becomes the digit
  run.click(0, 1, 2, 1);  // left on r1c2 (given 5): the digit goes, 3 toggles on
  run.key(13);
  run.finish();
  testing::internal::GetCapturedStdout();
  Engine& e = *run.t;
  EXPECT_EQ(state(e, 0, 0, 1), 0);
  EXPECT_EQ(state(e, 0, 2, 3), 1);
  for (int d = 0; d < 9; d++)
    if (d != 3) {
      EXPECT_EQ(state(e, 0, 2, d), 0);
    }
  EXPECT_EQ(state(e, 0, 1, 4), 0);
  EXPECT_EQ(state(e, 0, 1, 2), 2);
  EXPECT_EQ(e.loop.o_command.load(), O_ANALYSE);
  EXPECT_EQ(e.gx.g_editmode, 0);
  EXPECT_EQ(e.edit.e_hot, -1);  // highlight gone
  EXPECT_EQ(e.loop.g_menu_edit.load(), 0);
  EXPECT_EQ(e.loop.g_menu_tops.load(), 4095);
}

TEST(Editor, EscapeReturnsToTheEntryState) {
  for (bool equal_state : {false, true}) {
    SCOPED_TRACE(equal_state);
    EditorRun run;
    load(*run.t, kPuzzle);
    if (equal_state) ud_push(*run.t);  // the editor's own push then adds nothing
    const std::vector<uint8_t> before(run.t->cube.G99, run.t->cube.G99 + 729);
    const int steps = run.t->undo.ud_size;
    run.start(0);
    run.click(0, 0, 1, 1);
    run.key(27);
    run.finish();
    EXPECT_EQ(std::vector<uint8_t>(run.t->cube.G99, run.t->cube.G99 + 729), before);
    EXPECT_EQ(run.t->undo.ud_size, steps);
  }
}

// A digit key fills the digit's plane in the open cells while fewer than 41 of
// them hold it, else clears it; cells with a digit keep it and their bytes.
TEST(Editor, DigitKeyTogglesThePlaneOfTheOpenCellsAt40And41) {
  for (int live : {40, 41}) {
    SCOPED_TRACE(live);
    EditorRun run;
    Engine& e = *run.t;
    std::memset(e.cube.G99, CUBE_FALSE, 729);
    for (int cell = 0; cell < live; cell++) e.cube.G99[9 * cell + 4] = CUBE_LIVE;
    // Givens in the last row: a 5 (digit index 4) and a 3, neither counted as live.
    e.cube.G99[9 * 80 + 4] = CUBE_TRUE;
    e.cube.G99[9 * 79 + 2] = CUBE_TRUE;
    run.start(0);
    run.key('5');
    run.key(13);
    run.finish();
    int now_live = 0;
    for (int cell = 0; cell < 79; cell++) now_live += (e.cube.G99[9 * cell + 4] & 3) == CUBE_LIVE;
    EXPECT_EQ(now_live, live < 41 ? 79 : 0);
    EXPECT_EQ(state(e, 8, 8, 4), 1);  // the given 5 stays
    EXPECT_EQ(state(e, 8, 7, 2), 1);  // the given 3 stays, without a 5 beside it
    EXPECT_EQ(state(e, 8, 7, 4), 0);
  }
}

TEST(Editor, ShiftEnterAddsCandidatesAndLeavesOnStop) {
  {
    EditorRun run;
    Engine& e = *run.t;
    std::memset(e.cube.G99, CUBE_FALSE, 729);
    e.cube.G99[0] = CUBE_TRUE;  // 1r1c1
    testing::internal::CaptureStdout();
    run.start(1);  // clear: the editor starts from an empty cube
    run.click(0, 0, 0, 2);
    run.key(13, 1);
    run.finish();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(state(e, 0, 0, 0), 1);
    EXPECT_EQ(state(e, 0, 1, 0), 0);  // a peer of the digit
    EXPECT_EQ(state(e, 4, 4, 4), 2);
  }
  {
    EditorRun run;
    run.start(0);
    run.t->loop.stop_request = true;
    run.finish();
  }
}

}  // namespace
}  // namespace kelvo
