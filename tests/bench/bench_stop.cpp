// How long the engine stays busy after Tools > *Stop: the engine thread runs
// as in the window, a long analysis is started by pasting a set list (rows 4
// to 7 of a puzzle: cells as truths, their digits as links, about 10 million
// permutations), undone with Ctrl+Z, pasted again, and stopped. The time is
// measured from the stop request to the moment the engine lets go of its
// tables (the engine lock), which is when the window can act again. The
// target is 200 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "bench_home.h"
#include "control/command_table.h"
#include "control/engine.h"
#include "control/menu_commands.h"
#include "io/sudfile.h"

namespace {

using namespace kelvo;
using Clock = std::chrono::steady_clock;

constexpr const char* kPuzzle =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";
constexpr const char* kLongSets =
    "{4N1 4N3 4N5 4N7 4N8 4N9 5N2 5N3 5N4 5N6 5N7 5N8 5N9 6N1 6N2 6N3 6N5 6N7 6N9 7N1 7N2 "
    "7N4 7N5 7N6 7N8 7N9 1r4 2r4 3r4 4r4 5r4 6r4 1r5 2r5 4r5 5r5 7r5 8r5 9r5 1r6 2r6 3r6 5r6 "
    "6r6 8r6 2r7 4r7 5r7 6r7 7r7 8r7 9r7}";

// The window's way of sending a command: a running operation is stopped
// instead (and the command dropped), else the command is posted under the lock.
bool gui_paste(Engine& e, int id, const std::string& text) {
  if (!idle_or_stop(e)) return false;
  std::lock_guard<std::mutex> hold(e.lock);
  return menu_paste(e, id, text) == MENU_POSTED;
}

// Waits until the engine has taken the posted command and started on it.
void wait_taken(Engine& e) {
  for (int i = 0; i < 2000 && e.loop.o_command.load() != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Milliseconds until the engine lock can be taken (the engine waits for a command).
double busy_ms(Engine& e, Clock::time_point from) {
  for (;;) {
    std::unique_lock<std::mutex> hold(e.lock, std::try_to_lock);
    if (hold.owns_lock()) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void BM_StopLatency(benchmark::State& state) {
  namespace fs = std::filesystem;
  const std::string home = fs::temp_directory_path() / "kelvo-bench-stop";
  fs::remove_all(home);
  fs::create_directories(home + "/puzzle");
  fs::create_directory_symlink(bench::home_dir() + "/gfonts", home + "/gfonts");
  auto e = std::make_unique<Engine>();
  RecordingHost host;
  e->host = &host;
  e->files.suddirname = home;
  e->files.pathname = home + "/puzzle";
  e->files.filename = "kelvon.sud";
  new_case_file(*e, e->files.pathname, e->files.filename);
  load_casenames(*e);
  rabcode(*e, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  gui_paste(*e, ID_PASTE_GRID, kPuzzle);
  wait_taken(*e);
  busy_ms(*e, Clock::now());
  double worst = 0, worst_undo = 0;
  int running = 0;  // stops that met a running analysis
  for (auto _ : state) {
    gui_paste(*e, ID_PASTE_SETS, kLongSets);
    wait_taken(*e);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const Clock::time_point undo = Clock::now();
    menu_execute(*e, ID_UNDO);  // stops the analysis and undoes the paste
    worst_undo = std::max(worst_undo, busy_ms(*e, undo));
    // The second paste: a first try may only stop what still runs.
    for (int k = 0; k < 3 && !gui_paste(*e, ID_PASTE_SETS, kLongSets); ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    wait_taken(*e);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    running += e->loop.exitflag.load() == 0;
    const Clock::time_point stop = Clock::now();
    menu_execute(*e, ID_STOP);
    const double ms = busy_ms(*e, stop);
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000.0);
    menu_execute(*e, ID_UNDO);
    wait_taken(*e);
    busy_ms(*e, Clock::now());
  }
  state.counters["worst_ms"] = worst;
  state.counters["worst_undo_ms"] = worst_undo;
  state.counters["stopped_running"] = running;
  rabcode(*e, 2);
  e->host = nullptr;
  fs::remove_all(home);
}
BENCHMARK(BM_StopLatency)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
