// The undo ring and the solver step stack: exact restores, wrap-around,
// equal-state pushes, the maker's checkpoint and the step stack's bound.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/undo.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

struct State {
  std::vector<uint8_t> cube, sol, hl, mark;
  explicit State(const Engine& e)
      : cube(e.cube.G99, e.cube.G99 + 729),
        sol(e.cube.SOL, e.cube.SOL + 81),
        hl(e.cube.hlflag, e.cube.hlflag + 81),
        mark(e.cube.cmark, e.cube.cmark + 81) {}
  bool operator==(const State& o) const {
    return cube == o.cube && sol == o.sol && hl == o.hl && mark == o.mark;
  }
};

// A distinct state numbered i: candidate i%729 false, others live, grids stamped with i.
void stamp(Engine& e, int i) {
  std::memset(e.cube.G99, CUBE_LIVE, 729);
  e.cube.G99[i % 729] = CUBE_FALSE;
  e.cube.G99[(i / 729) % 729] = CUBE_FALSE;
  e.cube.SOL[i % 81] = static_cast<uint8_t>(i % 9 + 1);
  e.cube.hlflag[(i + 3) % 81] = 70;
  e.cube.cmark[(i + 5) % 81] = static_cast<uint8_t>(i % 8 + 1);
}

// The cube stamp(i) writes.
std::vector<uint8_t> cube_of(int i) {
  std::vector<uint8_t> c(729, CUBE_LIVE);
  c[i % 729] = CUBE_FALSE;
  c[(i / 729) % 729] = CUBE_FALSE;
  return c;
}

std::vector<uint8_t> cube(const Engine& e) { return {e.cube.G99, e.cube.G99 + 729}; }

TEST(Undo, UndoThenRedoRestoresBothStatesExactly) {
  TestEngine t;
  Engine& e = *t;
  stamp(e, 1);
  e.cube.G99[7] |= CUBE_BLUE;  // marks travel with the slot
  const State a(e);
  ud_push(e);
  stamp(e, 2);
  e.cube.SOL[40] = 9;
  e.cube.hlflag[0] = 135;
  e.cube.cmark[80] = 0x33;
  const State b(e);

  ud_undo(e);
  EXPECT_TRUE(State(e) == a);
  EXPECT_EQ(e.undo.ud_arrows, UD_ARROW_REDO);
  ud_redo(e);
  EXPECT_TRUE(State(e) == b);
  EXPECT_EQ(e.undo.ud_arrows, UD_ARROW_UNDO);
  ud_undo(e);
  EXPECT_TRUE(State(e) == a);
  ud_undo(e);  // nothing older
  EXPECT_TRUE(State(e) == a);
}

TEST(Undo, SlotKeepsTheCursorAndErrorWord) {
  TestEngine t;
  Engine& e = *t;
  e.edit.g_row = 3;
  e.edit.g_col = 7;
  e.edit.g_cand = 5;
  e.loop.g_error = 512;
  ud_push(e);
  e.cube.G99[0] = CUBE_TRUE;
  ud_undo(e);
  EXPECT_EQ(e.undo.g_gridstat, (3u << 28) | (7u << 24) | (5u << 20) | 512u);
}

TEST(Undo, RingOf257PushesKeeps255Steps) {
  TestEngine t;
  Engine& e = *t;
  for (int i = 1; i <= 257; i++) {
    stamp(e, i);
    ud_push(e);
  }
  EXPECT_EQ(e.undo.ud_size, 255);
  for (int k = 0; k < 255; k++) ud_undo(e);
  EXPECT_EQ(cube(e), cube_of(3));  // pushes 1 and 2 were dropped
  EXPECT_EQ(e.undo.ud_size, 0);
  ud_undo(e);
  EXPECT_EQ(cube(e), cube_of(3));
  for (int k = 0; k < 255; k++) ud_redo(e);
  EXPECT_EQ(cube(e), cube_of(257));
  EXPECT_EQ(e.undo.ud_head, e.undo.ud_tops);
}

TEST(Undo, PushOfAnEqualStateAddsNoStep) {
  struct Case {
    const char* what;
    uint8_t flip;
    int steps;
  };
  const Case cases[] = {
      {"red mark", CUBE_RED, 1},         {"blue mark", CUBE_BLUE, 1},
      {"candidate mark", CUBE_CMARK, 1}, {"AUR corner", CUBE_AUR, 2},
      {"virtual set", CUBE_VIRTUAL, 2},  {"state", CUBE_LIVE, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine t;
    Engine& e = *t;
    stamp(e, 9);
    ud_push(e);
    e.cube.G99[100] ^= c.flip;
    ud_push(e);
    EXPECT_EQ(e.undo.ud_size, c.steps);
  }
}

TEST(Undo, ClearAndUnwind) {
  TestEngine t;
  Engine& e = *t;
  stamp(e, 1);
  ud_push(e);
  stamp(e, 2);
  ud_push(e);
  ud_unwind(e);  // back to the indices before the last push
  EXPECT_EQ(e.undo.ud_size, 1);
  e.undo.ud_save_size = 1;
  _ud_clear(e, 1);
  EXPECT_EQ(e.undo.ud_size, 0);
  EXPECT_EQ(e.undo.ud_save_size, 0);
  EXPECT_EQ(e.undo.ud_arrows, 0);
  stamp(e, 4);
  const State now(e);
  ud_undo(e);
  EXPECT_TRUE(State(e) == now);
}

TEST(Undo, DropLastCancelsAPushWithoutRedo) {
  TestEngine t;
  Engine& e = *t;
  stamp(e, 1);
  const State a(e);
  ud_push(e);
  stamp(e, 2);
  ud_drop_last(e);
  EXPECT_TRUE(State(e) == a);
  EXPECT_EQ(e.undo.ud_size, 0);
  ud_redo(e);
  EXPECT_TRUE(State(e) == a);
}

TEST(Undo, MakerCheckpointRestoresCubeAndSolution) {
  TestEngine t;
  Engine& e = *t;
  _ud_clear(e, 0);
  stamp(e, 5);
  const State a(e);
  udo_push(e);
  for (int k = 0; k < 3; k++) {
    stamp(e, 6 + k);
    udo_get(e);
    EXPECT_EQ(std::vector<uint8_t>(e.cube.G99, e.cube.G99 + 729), a.cube);
    EXPECT_EQ(std::vector<uint8_t>(e.cube.SOL, e.cube.SOL + 81), a.sol);
  }
}

TEST(Undo, StepStackRefusesThe257thPush) {
  TestEngine t;
  Engine& e = *t;
  stamp(e, 1);
  EXPECT_EQ(mud_push(e, 1), 0);  // only while the navigator runs
  e.undo.mud_enabled = true;
  for (int i = 0; i < MUD_SLOTS; i++) {
    stamp(e, 10 + i);
    ASSERT_EQ(mud_push(e, 1), 1) << i;
  }
  stamp(e, 999);
  EXPECT_EQ(mud_push(e, 1), 0);
  EXPECT_EQ(e.undo.mud_head, MUD_SLOTS);

  mud_undo(e);  // at the top with no room to keep the present: back one step
  EXPECT_EQ(cube(e), cube_of(10 + MUD_SLOTS - 1));
  mud_goto(e, 0);
  EXPECT_EQ(cube(e), cube_of(10));
}

TEST(Undo, StepStackUndoRedo) {
  TestEngine t;
  Engine& e = *t;
  e.undo.mud_enabled = true;
  stamp(e, 1);
  const State s1(e);
  mud_push(e, 1);
  stamp(e, 2);
  const State s2(e);
  mud_undo(e);
  EXPECT_EQ(cube(e), s1.cube);
  mud_redo(e);
  EXPECT_EQ(cube(e), s2.cube);
  mud_clear(e, 0);
  EXPECT_EQ(e.undo.mud_head, 0);
  EXPECT_EQ(e.undo.mud_tops, 0);
}


// Unsaved changes are told by the state, not by the history: an edit whose
// undo step was never pushed counts, undoing back to the loaded state does
// not, nor does a candidate mark or a candidate a placed digit removes anyway.
TEST(Undo, UnsavedFollowsTheStateSinceTheLastLoadOrSave) {
  struct Case {
    const char* what;
    void (*change)(Engine&);
    bool unsaved;
  } cases[] = {
      {"nothing", [](Engine&) {}, false},
      {"a candidate removed", [](Engine& e) { e.cube.G99[100] = CUBE_FALSE; }, true},
      {"removed and revived", [](Engine& e) {
         e.cube.G99[100] = CUBE_FALSE;
         e.cube.G99[100] = CUBE_LIVE;
       }, false},
      {"a digit placed", [](Engine& e) { e.cube.G99[100] = CUBE_TRUE; }, true},
      {"a candidate mark", [](Engine& e) { e.cube.G99[100] |= CUBE_CMARK; }, false},
      {"an AUR corner", [](Engine& e) { e.cube.G99[100] |= CUBE_AUR; }, true},
      {"a cell colour", [](Engine& e) { e.cube.cmark[3] = 2; }, true},
      {"a new logic path", [](Engine& e) { e.loop.g_pathcount++; }, true},
      // r1c1 holds 1: 1r1c5 and 2r1c1 come back live, as before a sweep.
      {"a placed digit's peers live again", [](Engine& e) {
         e.cube.G99[9 * 4] = CUBE_LIVE;
         e.cube.G99[1] = CUBE_LIVE;
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine t;
    Engine& e = *t;
    std::memset(e.cube.G99, CUBE_LIVE, 729);
    for (int d = 0; d < 9; d++) e.cube.G99[d] = CUBE_FALSE;
    e.cube.G99[0] = CUBE_TRUE;  // 1r1c1, its row peers' 1 removed
    for (int col = 1; col < 9; col++) e.cube.G99[9 * col] = CUBE_FALSE;
    ud_push(e);
    ud_mark_saved(e);
    c.change(e);
    EXPECT_EQ(ud_unsaved(e), c.unsaved);
  }
  // A step pushed and undone again: the history moved, the state did not.
  TestEngine t;
  Engine& e = *t;
  stamp(e, 1);
  ud_push(e);
  ud_mark_saved(e);
  ud_push(e);
  stamp(e, 2);
  EXPECT_TRUE(ud_unsaved(e));
  ud_undo(e);
  EXPECT_NE(e.undo.ud_size, e.undo.ud_save_size);
  EXPECT_FALSE(ud_unsaved(e));
}

}  // namespace
}  // namespace kelvo
