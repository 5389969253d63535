// Stopping long operations. The stop request as a poll sees it (Escape, the
// end of the engine thread, the latch that carries a stop to the end of its
// command); every long loop polls and honours it, shown with the hook that
// raises it at the Nth poll; and an engine thread with a test host measures
// how long each long operation takes to end after the Stop command or Escape.
#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include "control/engine.h"
#include "control/menu_commands.h"
#include "control/menu_settings.h"
#include "io/defaults.h"
#include "io/puzzle_text.h"
#include "io/sudfile.h"
#include "logic/als.h"
#include "logic/cover_groups.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "model/bits.h"
#include "model/exact.h"
#include "model/singles.h"
#include "model/stop.h"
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
// Rows 4-6: 130000 permutations, more than two scans' polls.
constexpr const char* kSetsMid =
    "{4N1 4N3 4N5 4N7 4N8 4N9 5N2 5N3 5N4 5N6 5N7 5N8 5N9 6N1 6N2 6N3 6N5 6N7 6N9 1r4 2r4 3r4 "
    "4r4 5r4 6r4 1r5 2r5 4r5 5r5 7r5 8r5 9r5 1r6 2r6 3r6 5r6 6r6 8r6}";
// No solution, and seconds of backtracking to find that out.
constexpr const char* kLongSearch =
    ".....1.3........65.....2.................4..29.......3..95.3.2..43...........94..";
// No solution either; about 150000 nodes.
constexpr const char* kMidSearch =
    ".2..67......5.............2..............35..2...7.1....71.......68.5.7..8...2...";

// ---- the request as a poll sees it ----

struct RequestCase {
  const char* name;
  int32_t exitflag, key;
  bool thread_end;
  bool raised;
  int32_t key_after, exitflag_after, escape_after;
};

TEST(StopRequest, EscapeAndTheThreadsEndRaiseIt) {
  const RequestCase cases[] = {
      {"running, no key", 0, 0, false, false, 0, 0, 0},
      {"running, Escape: taken as the stop", 0, 27, false, true, 0, 1, 1},
      {"running, another key stays for KELVO", 0, 'A', false, false, 'A', 0, 0},
      {"idle or stopped, Escape stays for KELVO", 1, 27, false, true, 27, 1, 0},
      {"running, the engine thread ends", 0, 0, true, true, 0, 0, 0},
  };
  for (const RequestCase& c : cases) {
    TestEngine t;
    t->loop.exitflag = c.exitflag;
    t->loop.w_keycode = c.key;
    t->loop.stop_request = c.thread_end;
    EXPECT_EQ(stop_requested(*t), c.raised) << c.name;
    EXPECT_EQ(t->loop.w_keycode.load(), c.key_after) << c.name;
    EXPECT_EQ(t->loop.exitflag.load(), c.exitflag_after) << c.name;
    EXPECT_EQ(t->loop.g_escape_press.load(), c.escape_after) << c.name;
    EXPECT_EQ(t->stop.latched, c.raised) << c.name;
    EXPECT_EQ(t->stop.polls, 1) << c.name;
  }
}

TEST(StopRequest, HookRaisesItAtTheNthPoll) {
  TestEngine t;
  t->loop.exitflag = 0;
  t->stop.stop_after = 3;
  EXPECT_FALSE(stop_requested(*t));
  EXPECT_FALSE(stop_requested(*t));
  EXPECT_TRUE(stop_requested(*t));
  EXPECT_EQ(t->loop.exitflag.load(), 1);
}

TEST(StopRequest, APollArmsOnlyInsideAnOperation) {
  TestEngine t;
  t->loop.exitflag = 1;  // idle: an evaluation or an AUR check runs to its end
  StopPoll idle(*t);
  EXPECT_FALSE(idle.raised());
  t->loop.exitflag = 0;  // an operation runs
  StopPoll running(*t);
  EXPECT_FALSE(running.raised());
  t->loop.exitflag = 1;
  EXPECT_TRUE(running.raised());
  EXPECT_FALSE(idle.raised());
  t->loop.stop_request = true;  // the engine thread ends: always
  EXPECT_TRUE(idle.raised());
}

TEST(StopRequest, AStopReachesTheEndOfItsCommand) {
  TestEngine t;
  stop_begin(*t);  // an operation starts from idle
  EXPECT_EQ(t->loop.exitflag.load(), 0);
  t->loop.exitflag = 1;  // Stop
  EXPECT_TRUE(stop_requested(*t));
  stop_begin(*t);  // the next operation of the same command
  EXPECT_EQ(t->loop.exitflag.load(), 1);
  EXPECT_TRUE(stop_requested(*t));
  stop_release(*t);  // the engine waits for its next command
  stop_begin(*t);
  EXPECT_EQ(t->loop.exitflag.load(), 0);
}

// ---- each long loop honours the request ----

// The backtracker: inside an operation it stops at a poll; at idle (the
// evaluation of a grid) it runs to its end.
TEST(StopLoops, Backtracker) {
  TestEngine t;
  ASSERT_EQ(read_puzzle_text(kMidSearch, t->cube.G99), "");
  t->stop.stop_after = 2;  // idle: the hook raises the request, nobody listens
  EXPECT_EQ(backtrack(*t, 2), 0);
  EXPECT_FALSE(t->bt.bt_stopped);
  const int nodes = t->bt.bt_loop;
  EXPECT_GT(t->stop.polls, 50);

  t->stop = {};
  t->loop.exitflag = 0;
  t->stop.stop_after = 2;
  EXPECT_EQ(backtrack(*t, 2), 0);
  EXPECT_TRUE(t->bt.bt_stopped);
  EXPECT_EQ(t->stop.polls, 2);
  EXPECT_LT(t->bt.bt_loop, nodes / 10);

  // "Solve by Backtrack" stopped keeps the solution count it had.
  t->stop = {};
  t->cube.have_solution = 7;
  t->stop.stop_after = 1;
  auto_solve(*t, 100, 0);
  EXPECT_TRUE(t->bt.bt_stopped);
  EXPECT_EQ(t->cube.have_solution, 7);
  EXPECT_EQ(t->loop.exitflag.load(), 1);

  // An evaluation stopped inside an operation leaves the grid unevaluated and
  // as it was; the next one, at idle, is not taken for stopped.
  uint8_t before[NCAND];
  std::memcpy(before, t->cube.G99, sizeof before);
  t->stop = {};
  t->loop.exitflag = 0;
  t->stop.stop_after = 1;
  auto_solve_quiet(*t, 0);
  EXPECT_EQ(t->cube.have_solution, 0);
  EXPECT_EQ(std::memcmp(t->cube.G99, before, sizeof before), 0);
  ASSERT_EQ(read_puzzle_text(kPuzzle, t->cube.G99), "");
  auto_solve_quiet(*t, 3);
  EXPECT_EQ(t->cube.have_solution, 1);
  EXPECT_NE(t->cube.SOL[0], 0);
}

// Exact cover: 13 columns and every pair of them as a row have no exact cover,
// which takes thousands of nodes to find out; the poll ends the search.
TEST(StopLoops, ExactCoverSearch) {
  constexpr int kCols = 13;
  ExactProblem* p = exact_alloc(kCols * kCols, kCols);
  ASSERT_NE(p, nullptr);
  for (int c = 0; c < kCols; ++c) ASSERT_EQ(exact_declare_col(p, c, 1), 0);
  int row = 0;
  for (int a = 0; a < kCols; ++a)
    for (int b = a + 1; b < kCols; ++b) {
      ASSERT_EQ(exact_declare_row(p, row, 0), 0);
      ASSERT_EQ(exact_declare_entry(p, row, a), 0);
      ASSERT_EQ(exact_declare_entry(p, row, b), 0);
      ++row;
    }
  struct Poll {
    int calls = 0, stop_at = 0;
  } poll;
  auto fn = [](void* d) {
    auto* q = static_cast<Poll*>(d);
    return ++q->calls == q->stop_at;
  };
  int n = 0;
  exact_stop(p, fn, &poll);
  EXPECT_EQ(exact_solve(p, &n), nullptr);  // no stop: the search ends with no cover
  EXPECT_FALSE(exact_stopped(p));
  const int polls = poll.calls;
  EXPECT_GT(polls, 3);

  exact_reset_solve(p);
  poll = {0, 3};
  EXPECT_EQ(exact_solve(p, &n), nullptr);
  EXPECT_TRUE(exact_stopped(p));
  EXPECT_EQ(poll.calls, 3);
  EXPECT_EQ(exact_solve(p, &n), nullptr);  // stays stopped
  EXPECT_EQ(poll.calls, 3);

  exact_reset_solve(p);  // a fresh enumeration
  EXPECT_FALSE(exact_stopped(p));
  poll = {0, 0};
  EXPECT_EQ(exact_solve(p, &n), nullptr);
  EXPECT_EQ(poll.calls, polls);
  exact_free(p);
}

// The analysis: a stop at its last poll lands in the scans of the stored
// permutations that work out the results, and the analysis ends stopped.
TEST(StopLoops, AnalysisScansOfThePermutations) {
  auto setup = [](Engine& e) {
    ASSERT_EQ(read_puzzle_text(kPuzzle, e.cube.G99), "");
    fix_ones_3d(e);
    loadall(e);
    gr_startup(e);
    ASSERT_TRUE(ascii_sets_text(e, kSetsMid));
    select_path(e, 0);
    save_linksets_new(e, e.ebuf.sudpath[0], 2);
  };
  TestEngine full;
  setup(*full);
  ASSERT_EQ(anal_path(*full, 0), 0);
  const SudPath& done = full->ebuf.sudpath[0];
  ASSERT_EQ(done.nperm, 130000);
  ASSERT_GT(done.nrank0, 0);
  const int64_t polls = full->stop.polls;
  EXPECT_GT(polls, done.nperm + 2);  // each permutation, then the scans

  TestEngine t;
  setup(*t);
  t->stop.stop_after = polls;
  EXPECT_EQ(anal_path(*t, 0), 1);  // stopped: the request's value
  const SudPath& p = t->ebuf.sudpath[0];
  EXPECT_TRUE(t->perm.scan_stopped);
  EXPECT_TRUE(p.flags & PF_ANALYSED);
  EXPECT_LT(p.nrank0, done.nrank0);  // the links proven before the stop
  EXPECT_EQ(t->loop.exitflag.load(), 1);
}

// The minimal cover count and the ALS cover search give no answer when stopped.
TEST(StopLoops, CoverCounts) {
  TestEngine t;
  Engine& e = *t;
  std::memset(e.cube.G99, CUBE_FALSE, NCAND);
  for (int cell : {0, 1, 9}) e.cube.G99[9 * cell] = CUBE_LIVE;  // digit 1 in r1c1, r1c2, r2c1
  loadall(e);
  const uint16_t truths[] = {0, 81};       // row 1 and column 1, digit 1
  const uint16_t links[] = {243, 162};     // box 1 digit 1, cell r1c1
  e.loop.exitflag = 0;
  EXPECT_EQ(DLX_cover(e, truths, 2, links, 2, 0), 2);
  e.stop.stop_after = 1;
  EXPECT_EQ(DLX_cover(e, truths, 2, links, 2, 0), 0);

  e.loop.exitflag = 0;
  Mask320 mask = {}, second = {};
  m_set(mask, 0);
  m_set(mask, 1);
  m_set(second, 0);
  m_set(second, 1);
  e.perm.SET[0] = {};
  const int16_t houses[] = {0};
  EXPECT_EQ(DLX_cover_mask(e, mask, houses, 1, &second, 1), 1);
  e.stop.stop_after = 1;
  EXPECT_EQ(DLX_cover_mask(e, mask, houses, 1, &second, 1), 0);
  EXPECT_TRUE(e.als.asol.empty());
}

// ---- the engine thread: time from the request to an idle engine ----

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

// Watches the engine thread's CPU time until watch_ms after t0; returns when
// (ms after t0) it last used more than half of a 10 ms window, 0 when never:
// work that went on without the engine lock would show here.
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

// A command that works on the pasted logic, stopped after it has run a while.
struct LatencyCase {
  const char* name;
  int command;      // menu identifier that starts the operation
  bool escape;      // stop by Escape rather than by the Stop command
  int run_ms;       // how long the operation runs before the stop
};

TEST(StopLatency, EveryLongOperationEndsSoonAfterTheStop) {
  TestEngine t;
  const std::string home = make_home(*t);
  rabcode(*t, 1);
  ASSERT_TRUE(wait_for([&] { return t.host.count_callbacks(101) > 0; }));
  // The window pastes under the engine lock, as here.
  auto paste = [&](int id, const char* text) {
    std::lock_guard<std::mutex> hold(t->lock);
    return menu_paste(*t, id, text);
  };
  ASSERT_EQ(paste(148, kPuzzle), MENU_POSTED);
  ASSERT_TRUE(wait_for([&] { return t->loop.o_command.load() == 0 && engine_idle(*t); }));

  auto stop = [&](bool escape) {
    if (escape)
      t->loop.w_keycode = 27;
    else
      menu_execute(*t, 17);
  };
  auto measure = [&](const char* name, bool escape) {
    const auto asked = Clock::now();
    stop(escape);
    ASSERT_TRUE(wait_for([&] { return engine_idle(*t); }));
    const double ms = ms_since(asked);
    const double busy = busy_until(*t, asked, 500);
    std::printf("%-28s %-6s idle after %6.1f ms, cpu flat after %6.1f ms\n", name,
                escape ? "Escape" : "Stop", ms, busy);
    EXPECT_LT(ms, 1000.0) << name;
    EXPECT_LT(busy, 1000.0) << name;
  };

  // The pasted logic's own analysis; then undo, paste again and stop again,
  // once by the Stop command and once by Escape.
  for (int round = 0; round < 3; ++round) {
    if (round > 0) {
      ASSERT_EQ(menu_execute(*t, 243), MENU_POSTED);  // undo
      ASSERT_TRUE(wait_for([&] { return t->loop.p_command.load() == 0 && engine_idle(*t); }));
    }
    ASSERT_EQ(paste(149, kSets), MENU_POSTED);
    ASSERT_TRUE(wait_for([&] { return t->loop.exitflag.load() == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(t->loop.exitflag.load(), 0) << "the analysis ended before the stop";
    measure(round == 0 ? "analysis" : "analysis after undo", round == 2);
  }

  const LatencyCase cases[] = {
      {"remove unused links", 24, false, 500}, {"find base/cover sets", 34, false, 500},
      {"convert truths to links", 33, true, 500}, {"find all eliminations", 25, false, 500},
      {"re-analyse", 129, true, 500}, {"find cover groups", MODE_COVER_ID, false, 500},
      {"solve by backtrack", 48, true, 300},
  };
  for (const LatencyCase& c : cases) {
    ASSERT_TRUE(wait_for([&] { return engine_idle(*t); }));
    if (c.command == MODE_COVER_ID) {
      std::lock_guard<std::mutex> hold(t->lock);  // as the window's setting handler
      menu_setup(*t, c.command, true);
    } else if (c.command == 48) {
      std::lock_guard<std::mutex> hold(t->lock);  // a grid whose search is long
      ASSERT_EQ(read_puzzle_text(kLongSearch, t->cube.G99), "");
      ASSERT_EQ(menu_execute(*t, c.command), MENU_POSTED) << c.name;
    } else {
      ASSERT_EQ(menu_execute(*t, c.command), MENU_POSTED) << c.name;
    }
    ASSERT_TRUE(wait_for([&] { return t->loop.exitflag.load() == 0; })) << c.name;
    std::this_thread::sleep_for(std::chrono::milliseconds(c.run_ms));
    ASSERT_EQ(t->loop.exitflag.load(), 0) << c.name << " ended before the stop";
    measure(c.name, c.escape);
  }
  rabcode(*t, 2);
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace kelvo
