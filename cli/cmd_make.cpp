// kelvo-cli make: new puzzles from the puzzle maker, one line each: the
// 81-character puzzle, a tab and its rating. Puzzle k is seeded from the seed
// and k alone, so the same seed gives the same puzzles for any thread count.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "solver/maker.h"

namespace kelvo::cli {

namespace {

constexpr int kMaxCount = 100000;
constexpr int kMaxThreads = 64;
constexpr int64_t kDefaultLoops = 3000;

int make_fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli make: %s\n", msg.c_str());
  return 2;
}

bool parse_number(const std::string& text, long long lo, long long hi, long long& v) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && *end == 0 && v >= lo && v <= hi;
}

bool parse_seed(const std::string& text, uint64_t& v) {
  if (text.empty() || text[0] == '-') return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtoull(text.c_str(), &end, 0);
  return errno == 0 && *end == 0;
}

uint64_t splitmix64(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

struct Made {
  char puzzle[82] = {};
  double rating = 0;
};

// Puzzle k of the run, on an engine of its own.
Made make_one(int32_t playmode, uint64_t seed, int k, int64_t loops) {
  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = verbose();
  e->host = &host;
  MakerState& m = e->maker;
  m.batch = true;
  m.stats = nullptr;
  m.show = nullptr;
  m.max_loops = loops;
  iseed(*e, splitmix64(seed ^ splitmix64(static_cast<uint64_t>(k))));
  Made r;
  r.rating = maker_run(*e, playmode);
  uint8_t giv[81];
  maker_givens(*e, giv);
  for (int i = 0; i < 81; ++i) r.puzzle[i] = giv[i] ? static_cast<char>('0' + giv[i]) : '.';
  return r;
}

int cmd_make(const std::vector<std::string>& args) {
  long long level = 1, count = 1, threads = 1, loops = kDefaultLoops;
  uint64_t seed = static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  int32_t flags = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      return i + 1 < args.size() ? &args[++i] : nullptr;
    };
    const std::string* v = nullptr;
    if (a == "--symmetric") {
      flags |= PLAY_SYMMETRIC;
    } else if (a == "--minimal") {
      flags |= PLAY_MINIMAL;
    } else if (a == "--level") {
      if (!(v = value()) || !parse_number(*v, 0, PLAY_HARDER, level))
        return make_fail("--level takes a level from 0 to 20");
    } else if (a == "--count") {
      if (!(v = value()) || !parse_number(*v, 1, kMaxCount, count))
        return make_fail("--count takes a number from 1 to " + std::to_string(kMaxCount));
    } else if (a == "--threads") {
      if (!(v = value()) || !parse_number(*v, 1, kMaxThreads, threads))
        return make_fail("--threads takes a number from 1 to " + std::to_string(kMaxThreads));
    } else if (a == "--loops") {
      if (!(v = value()) || !parse_number(*v, 1, 100000000, loops))
        return make_fail("--loops takes a positive number");
    } else if (a == "--seed") {
      if (!(v = value()) || !parse_seed(*v, seed))
        return make_fail("--seed takes a non-negative integer");
    } else {
      return make_fail("unknown argument '" + a + "'");
    }
  }
  const int32_t playmode = flags | static_cast<int32_t>(level);
  const int n = static_cast<int>(count);
  std::vector<Made> made(static_cast<size_t>(n));
  std::atomic<int> next{0};
  auto worker = [&] {
    for (int k; (k = next.fetch_add(1)) < n;) made[static_cast<size_t>(k)] =
        make_one(playmode, seed, k, loops);
  };
  const int nt = static_cast<int>(std::min<long long>(threads, n));
  std::vector<std::thread> pool;
  for (int t = 1; t < nt; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
  for (const Made& m : made) std::fprintf(out(), "%s\t%.2f\n", m.puzzle, m.rating);
  return 0;
}

const CliCommand reg{"make",
                     "[--level L] [--symmetric] [--minimal] [--count N] [--seed S] [--threads N] "
                     "[--loops N]",
                     "make N new puzzles (default 1): each line the puzzle, a tab and its rating; "
                     "--loops bounds each puzzle's maker loops (default 3000)",
                     cmd_make};

}  // namespace

}  // namespace kelvo::cli
