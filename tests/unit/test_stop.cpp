// Stopping long operations: an engine thread with a test host runs a long
// analysis, a stop request or Escape arrives, and the time until the engine
// lets go of its lock is measured.
#include <gtest/gtest.h>
#include <pthread.h>

#include <ctime>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "control/engine.h"
#include "control/menu_commands.h"
#include "io/defaults.h"
#include "io/puzzle_text.h"
#include "io/sudfile.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;
using Clock = std::chrono::steady_clock;

constexpr const char* kPuzzle =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";
// Truths of rows 1-4 and their links: an analysis of several seconds that ends at the
// permutation limit.
constexpr const char* kSets =
    "{1N1 1N2 1N3 1N4 1N5 1N6 1N7 1N8 2N1 2N3 2N4 2N6 2N7 2N9 3N1 3N2 3N4 3N5 3N6 3N9 4N1 4N3 "
    "4N5 4N7 4N8 4N9 1r1 2r1 3r1 4r1 6r1 7r1 8r1 9r1 1r2 2r2 5r2 6r2 7r2 9r2 3r3 4r3 5r3 6r3 "
    "7r3 9r3 1r4 2r4 3r4 4r4 5r4 6r4}";

// A home directory with a puzzle file of one case.
std::string make_home(Engine& e) {
  const std::string home = test::make_temp_dir("stop");
  std::filesystem::create_directories(home + "/puzzle");
  e.files.suddirname = home;
  e.files.pathname = home + "/puzzle";
  e.files.filename = "kelvon.sud";
  // The window's start-up: the built-in defaults, then the defaults file.
  std::filesystem::copy_file(std::string(KELVO_HOME_DIR) + "/kelvo.dfs", home + "/kelvo.dfs");
  init_defaults(e);
  EXPECT_EQ(load_defs(e), 1);
  EXPECT_EQ(new_case_file(e, e.files.pathname, e.files.filename), 1);
  EXPECT_EQ(read_puzzle_text(kPuzzle, e.cube.G99), "");
  EXPECT_EQ(save_test_case(e, -1, "first"), 1);
  std::memset(e.cube.G99, 0, sizeof e.cube.G99);
  load_casenames(e);
  e.files.case_number = 0;
  return home;
}

template <class Pred>
bool wait_for(Pred pred, int ms = 20000) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The engine is idle when it lets go of its lock in KELVO's sleep.
bool engine_idle(Engine& e) {
  if (!e.lock.try_lock()) return false;
  e.lock.unlock();
  return true;
}

// CPU time of the engine thread.
double engine_cpu_ms(Engine& e) {
  clockid_t id;
  if (pthread_getcpuclockid(e.pool.slot[2].native_handle(), &id)) return 0;
  timespec ts{};
  clock_gettime(id, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Watches the engine's CPU time for a while; returns when (ms after t0) it last
// used more than half of a 10 ms window.
double busy_until(Engine& e, Clock::time_point t0, int watch_ms) {
  double last_busy = 0, cpu = engine_cpu_ms(e);
  while (ms_since(t0) < watch_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double now = engine_cpu_ms(e);
    if (now - cpu > 5) last_busy = ms_since(t0);
    cpu = now;
  }
  return last_busy;
}

TEST(StopLatency, PastedAnalysisStopsAfterUndoAndPasteAgain) {
  TestEngine t;
  const std::string home = make_home(*t);
  rabcode(*t, 1);
  ASSERT_TRUE(wait_for([&] { return t.host.count_callbacks(101) > 0; }));

  ASSERT_EQ(menu_paste(*t, 148, kPuzzle), MENU_POSTED);
  ASSERT_TRUE(wait_for([&] { return t->loop.o_command.load() == 0 && engine_idle(*t); }));

  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      ASSERT_EQ(menu_execute(*t, 243), MENU_POSTED);  // undo
      ASSERT_TRUE(wait_for([&] { return t->loop.p_command.load() == 0 && engine_idle(*t); }));
    }
    ASSERT_EQ(menu_paste(*t, 149, kSets), MENU_POSTED);
    // The analysis runs once the engine has taken the command.
    ASSERT_TRUE(wait_for([&] { return t->loop.exitflag.load() == 0; }));
    const double cpu0 = engine_cpu_ms(*t);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    std::printf("engine cpu in 1.5 s: %.0f ms\n", engine_cpu_ms(*t) - cpu0);
    ASSERT_EQ(t->loop.exitflag.load(), 0) << "the analysis ended before the stop";
    const auto asked = Clock::now();
    menu_execute(*t, 17);
    ASSERT_TRUE(wait_for([&] { return engine_idle(*t); }));
    const double ms = ms_since(asked);
    const double busy = busy_until(*t, asked, 2000);
    std::printf("stop latency, round %d: lock %.1f ms, cpu flat after %.1f ms\n", round + 1, ms, busy);
    EXPECT_LT(ms, 1000.0);
  }
  rabcode(*t, 2);
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace kelvo
