// The engine thread driven the way the GUI drives it: started with a host,
// fed command words, keys and pointer events from another thread, its frames,
// status texts and statistics taken while it keeps rendering, and stopped.
// These tests also run under ThreadSanitizer (ctest label "thread").
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "control/engine.h"
#include "display/cell_actions.h"
#include "display/pointer.h"
#include "io/sudfile.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

// A home directory with a puzzle file of one case and the built fonts.
std::string make_home(Engine& e) {
  const std::string home = test::make_temp_dir("loop");
  std::filesystem::create_directories(home + "/puzzle");
  std::filesystem::create_directory_symlink(std::string(KELVO_HOME_DIR) + "/gfonts",
                                            home + "/gfonts");
  e.files.suddirname = home;
  e.files.pathname = home + "/puzzle";
  e.files.filename = "kelvon.sud";
  EXPECT_EQ(new_case_file(e, e.files.pathname, e.files.filename), 1);
  const char* p = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
  for (int i = 0; i < 81; ++i)
    for (int d = 0; d < 9; ++d)
      e.cube.G99[9 * i + d] = p[i] == '.' ? 2 : (p[i] - '1' == d ? 1 : 0);
  EXPECT_EQ(save_test_case(e, -1, "first"), 1);
  std::memset(e.cube.G99, 0, sizeof e.cube.G99);
  load_casenames(e);
  e.files.case_number = 0;
  return home;
}

template <class Pred>
bool wait_for(Pred pred) {
  for (int i = 0; i < 400; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

// An engine thread on a fresh home, stopped and cleaned up at the end.
class Running : public ::testing::Test {
 protected:
  TestEngine t;
  std::string home;
  void SetUp() override {
    home = make_home(*t);
    rabcode(*t, 1);
    ASSERT_TRUE(wait_for([&] { return t.host.count_callbacks(CB_FRAME) > 0; })) << "no first frame";
  }
  void TearDown() override {
    rabcode(*t, 2);
    EXPECT_EQ(t->pool.running[2].load(), 0);
    std::filesystem::remove_all(home);
  }
};

TEST(EngineThread, LoadsCaseRendersAndStops) {
  TestEngine t;
  const std::string home = make_home(*t);
  rabcode(*t, 1);
  ASSERT_TRUE(wait_for([&] { return t.host.count_callbacks(CB_FRAME) > 0; }));
  EXPECT_EQ(t->loop.simx_is_running.load(), 1);
  {
    std::lock_guard<std::mutex> hold(t->lock);
    EXPECT_STREQ(t->files.last_case_name, "first");
    EXPECT_EQ(t->cube.SUD[0], 4);  // the pass rebuilt SUD from the loaded cube
    EXPECT_EQ(t->loop.exitflag.load(), 1);
  }
  EXPECT_GE(t.host.count_callbacks(CB_FRONT_PANEL), 1);

  // A command word starts a new pass, which renders a new frame.
  const int frames = t.host.count_callbacks(CB_FRAME);
  t->loop.p_command = P_APPLIED;
  ASSERT_TRUE(wait_for([&] { return t.host.count_callbacks(CB_FRAME) > frames; }));

  // A master-solve word is left set by KELVO for the pass, which then clears it.
  t->loop.o_command = O_SOLVE_PUZZLE;
  ASSERT_TRUE(wait_for([&] { return t->loop.o_command.load() == 0; }));

  rabcode(*t, 2);
  EXPECT_EQ(t->pool.running[2].load(), 0);
  std::filesystem::remove_all(home);
}

TEST(EngineThread, InvalidCaseNumberKeepsGridAndLogs) {
  TestEngine t;
  const std::string home = make_home(*t);
  t->files.case_number = 7;
  rabcode(*t, 1);
  ASSERT_TRUE(wait_for([&] { return t.host.count_callbacks(CB_FRAME) > 0; }));
  rabcode(*t, 2);
  EXPECT_NE(t.host.log_text().find("Restore puzzle no.\n"), std::string::npos);
  std::filesystem::remove_all(home);
}

TEST(EngineThread, ReloadRequestRestartsTheCase) {
  TestEngine t;
  const std::string home = make_home(*t);
  rabcode(*t, 1);
  ASSERT_TRUE(wait_for([&] { return t.host.count_callbacks(CB_FRAME) > 0; }));
  {
    std::lock_guard<std::mutex> hold(t->lock);
    t->cube.G99[0] = 0;  // scribble; the reload brings the case back
  }
  t->loop.g_reload = 1;
  ASSERT_TRUE(wait_for([&] {
    std::lock_guard<std::mutex> hold(t->lock);
    return t->loop.g_reload.load() == 0 && t->cube.G99[3] == 1;
  }));
  rabcode(*t, 2);
  std::filesystem::remove_all(home);
}

// The GUI's side of a frame: the image, the status texts and the statistics,
// taken while paint events and re-analysis requests keep the engine drawing.
TEST_F(Running, FramesStatusAndStatisticsTakenWhileTheEngineRenders) {
  std::vector<uint8_t> pixels;
  char status[3][STATUS_LEN];
  int frames = 0, texts = 0;
  // Bounded generously: a sanitizer build draws slowly.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int i = 0; frames < 10 && std::chrono::steady_clock::now() < end; ++i) {
    t->loop.g_redraw = 5;                        // a paint event
    if (i % 7 == 0) t->loop.o_command = O_ANALYSE;
    if (take_frame(*t, pixels)) {
      ++frames;
      ASSERT_EQ(pixels.size(), SHOWN_BYTES);
    }
    if (take_status(*t, status)) EXPECT_STREQ(status[0], "Path 1/1");
    {
      PanelTexts& p = t->loop.shown;
      std::lock_guard<std::mutex> g(p.mutex);
      if (p.flags & (1 << 2)) {
        ++texts;
        EXPECT_STREQ(p.labels[0], "Filter Mode");
      }
      p.flags = 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_GE(frames, 10);
  EXPECT_GE(texts, 1);
}

// A frame comes with the layout it was drawn for: after the window switches
// to the compact layout (as a window too small for the full one does), the next
// frame says so, and its layout is the one the window computes for itself.
TEST_F(Running, FramesCarryTheirLayoutAndColours) {
  std::vector<uint8_t> pixels;
  FrameLayout shown;
  t->loop.g_redraw = 1;
  ASSERT_TRUE(wait_for([&] { return take_frame(*t, pixels, shown); }));
  int32_t background;
  Layout window;
  {
    std::lock_guard<std::mutex> hold(t->lock);
    background = t->gx.g_cube_bg;
    window = window_layout(dfs_u16(*t, DFS_DISPLAY));
  }
  EXPECT_FALSE(shown.lay.compact);
  EXPECT_EQ(shown.lay.BLITX, window.BLITX);
  EXPECT_EQ(shown.background, background);

  {
    t->loop.exitflag = 1;
    std::lock_guard<std::mutex> hold(t->lock);
    t->loop.small_window = true;
    window = window_layout(dfs_u16(*t, DFS_DISPLAY), true);
  }
  t->loop.g_redraw = 5;
  ASSERT_TRUE(wait_for([&] {
    t->loop.g_redraw = 5;
    return take_frame(*t, pixels, shown) && shown.lay.compact;
  }));
  EXPECT_TRUE(window.compact);
  EXPECT_EQ(shown.lay.BLITX, 0);
  EXPECT_EQ(shown.lay.BLITX, window.BLITX);
  EXPECT_EQ(shown.lay.FRAMX, window.FRAMX);
  EXPECT_EQ(shown.lay.FRAMY, window.FRAMY);
}

// Clicks, motion, the wheel and the cell menu arrive on the GUI thread while
// the engine polls; each takes the engine lock for itself.
TEST_F(Running, PointerEventsFromTheGuiThread) {
  const struct {
    PtrEvent ev;
    int keys;
  } events[] = {
      {PtrEvent::Motion, 0},    {PtrEvent::LeftDown, 0},   {PtrEvent::LeftUp, 0},
      {PtrEvent::LeftDown, 0},  {PtrEvent::LeftUp, 0},     {PtrEvent::Wheel, 0},
      {PtrEvent::RightDown, 0}, {PtrEvent::RightUp, 0},    {PtrEvent::LeftDClick, 0},
      {PtrEvent::LeftUp, 0},    {PtrEvent::LeftDown, KS_ALT | KS_CTRL},
      {PtrEvent::LeftUp, KS_ALT | KS_CTRL},               {PtrEvent::Motion, 0},
  };
  int x0, y0;
  {
    std::lock_guard<std::mutex> hold(t->lock);
    board_origin(*t, x0, y0);
  }
  std::vector<uint8_t> pixels;
  for (int round = 0; round < 3; ++round) {
    for (const auto& k : events) {
      const int r = pointer_event(*t, k.ev, x0 + 30 + 48 * round, y0 + 30, k.keys,
                                  k.ev == PtrEvent::Wheel ? -120 : 0);
      if (r & PTR_POPUP) {
        CellMenuModel m;
        auto lk = pointer_lock(*t, true);
        if (lk.owns_lock()) build_cell_menu(*t, m);
      }
      t->loop.g_redraw = 4;
      take_frame(*t, pixels);
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
  }
  const int frames = t.host.count_callbacks(CB_FRAME);
  t->loop.g_redraw = 1;
  EXPECT_TRUE(wait_for([&] { return t.host.count_callbacks(CB_FRAME) > frames; }));
}

// Keys and command words posted in a burst, then the thread is stopped at
// once: the loop ends at its next poll and the thread is joined.
TEST_F(Running, StopRightAfterABurstOfCommands) {
  const int32_t words[] = {O_ANALYSE, O_SKIP_SINGLES, O_ANALYSE, O_PERMUTATIONS, O_ANALYSE};
  for (int32_t w : words) {
    t->loop.o_command = w;
    t->loop.w_keycode = '5';
    t->loop.p_command = P_APPLIED;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  rabcode(*t, 2);
  EXPECT_EQ(t->pool.running[2].load(), 0);
  EXPECT_FALSE(t->pool.slot[2].joinable());
  // Restarted, the engine takes commands again.
  rabcode(*t, 1);
  const int frames = t.host.count_callbacks(CB_FRAME);
  t->loop.p_command = P_APPLIED;
  EXPECT_TRUE(wait_for([&] { return t.host.count_callbacks(CB_FRAME) > frames; }));
}

}  // namespace
}  // namespace kelvo
