// What a kelvo-cli process costs on one puzzle: the whole process of `count`
// and of `render`, timed as the CPU time the child used (user + system, from
// wait4), and inside this process the engine they build first. The targets
// are 10 ms of CPU for count and 30 ms for render.
//
// In a process that has built and freed engines before, the allocator may
// hand big blocks back from its heap and clear them, so the in-process figure
// for building an engine is an upper bound of what a fresh process pays.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "control/engine.h"
#include "bench_home.h"

extern char** environ;

namespace {

using kelvo::Engine;

constexpr const char* kPuzzle =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";

using kelvo::bench::home_dir;

// Runs kelvo-cli with the arguments, output to /dev/null; the child's CPU
// seconds, or a negative value when it could not run or failed.
double child_cpu(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string cli = home_dir() + "/kelvo-cli";
  argv.push_back(cli.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int err = posix_spawn(&pid, cli.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (err) return -1;
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status)) return -1;
  auto sec = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return sec(ru.ru_utime) + sec(ru.ru_stime);
}

void run_process(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    const double cpu = child_cpu(args);
    if (cpu < 0) {
      state.SkipWithError("kelvo-cli did not run");
      return;
    }
    state.SetIterationTime(cpu);
  }
}

void BM_process_count(benchmark::State& state) { run_process(state, {"count", kPuzzle}); }
BENCHMARK(BM_process_count)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_process_render(benchmark::State& state) {
  const std::string out = "/tmp/kelvo-bench-render-" + std::to_string(getpid()) + ".png";
  run_process(state, {"render", kPuzzle, "--out", out});
  unlink(out.c_str());
}
BENCHMARK(BM_process_render)->UseManualTime()->Unit(benchmark::kMillisecond);

// Building and freeing the engine every command starts with.
void BM_engine_build(benchmark::State& state) {
  for (auto _ : state) {
    auto e = std::make_unique<Engine>();
    benchmark::DoNotOptimize(e.get());
  }
  state.counters["bytes"] = sizeof(Engine);
}
BENCHMARK(BM_engine_build)->Unit(benchmark::kMicrosecond);

}  // namespace
