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
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "cli/interrupt.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "solver/maker.h"

namespace kelvo::cli {

namespace {

// The upper bound of --count.
constexpr long long kMaxCount = 1000000000;
constexpr int64_t kDefaultLoops = 3000;

struct MakeArgs {
  long long level = 1, count = 1, loops = kDefaultLoops;
  // Without --seed, the seed is the steady clock's tick count at start-up, so two such runs
  // normally make different puzzles.
  uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  bool symmetric = false, minimal = false;
  BatchOptions batch;
};

// Mixes a 64-bit value. The additions and multiplications wrap modulo 2^64, which is well defined
// for unsigned types.
uint64_t splitmix64(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// Puzzle k of the run: each on an engine made afresh in the worker's one
// place, so that its stop request stays where the signal handler finds it.
class MakeWorker : public BatchWorker {
 public:
  MakeWorker(int32_t playmode, uint64_t seed, int64_t loops) : playmode_(playmode), seed_(seed), loops_(loops) {}
  // The engine is rebuilt in place and never moved, so the reference returned here stays valid
  // across puzzles.
  std::atomic<bool>& stop_request() override { return e_->loop.stop_request; }

  BatchOut run(const StreamItem& item) override {
    Engine* e = e_.get();
    // The unique_ptr keeps owning the same storage, so it later destroys the rebuilt Engine and
    // never a destroyed one.
    e->~Engine();
    new (e) Engine();
    // Rebuilding the engine clears its stop flag, so an interrupt that has already arrived is set
    // on it again.
    if (interrupt_signal()) e->loop.stop_request = true;
    // The host lives only for this call, which is why e->host is cleared before it goes out of
    // scope.
    RecordingHost host;
    host.echo_logs = verbose();
    e->host = &host;
    MakerState& m = e->maker;
    m.batch = true;
    m.stats = nullptr;
    m.show = nullptr;
    m.max_loops = loops_;
    // Line numbers start at 1, so the first puzzle uses k = 0. Mixing k and then the seed XORed
    // with it makes each puzzle's seed depend on nothing but the seed and k.
    const uint64_t k = static_cast<uint64_t>(item.line - 1);
    iseed(*e, splitmix64(seed_ ^ splitmix64(k)));
    const double rating = maker_run(*e, playmode_);
    uint8_t giv[81];
    maker_givens(*e, giv);
    e->host = nullptr;
    BatchOut r;
    r.text.resize(81);
    // A nonzero given becomes its digit '1'..'9'; an empty cell becomes '.'.
    for (int i = 0; i < 81; ++i) r.text[i] = giv[i] ? static_cast<char>('0' + giv[i]) : '.';
    char value[32];
    // The rating follows a tab with two decimals, so 2.5 gives "\t2.50\n".
    std::snprintf(value, sizeof value, "\t%.2f\n", rating);
    r.text += value;
    return r;
  }

 private:
  int32_t playmode_;
  uint64_t seed_;
  int64_t loops_;
  std::unique_ptr<Engine> e_ = std::make_unique<Engine>();
};

// A decimal seed from 0 to 2^64 - 1.
bool parse_seed(const std::string& text, uint64_t& v) {
  // Only plain digits pass, so signs and spaces that strtoull would otherwise accept are refused.
  // Twenty digits can still exceed 2^64 - 1, as "18446744073709551616" does; that value sets
  // ERANGE and is rejected.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtoull(text.c_str(), &end, 10);
  // end must reach the terminator, so the whole text has to be the number.
  return errno == 0 && *end == 0;
}

void make_options(CLI::App& app, MakeArgs& a) {
  add_number(app, "--level", a.level, 0, PLAY_HARDER, "the level (default 1)", "L");
  app.add_flag("--symmetric", a.symmetric, "symmetric givens");
  app.add_flag("--minimal", a.minimal, "minimal puzzles");
  add_number(app, "--count", a.count, 1, kMaxCount, "puzzles to make (default 1)");
  add_number(app, "--loops", a.loops, 1, 100000000, "maker loops per puzzle (default 3000)");
  app.add_option_function<std::string>(
         "--seed",
         [&a](const std::string& s) {
           if (!parse_seed(s, a.seed))
             throw CLI::ValidationError("--seed", "takes a decimal number from 0 to 18446744073709551615, not '" +
                                                      s + "'");
         },
         "the seed: the same seed gives the same puzzles (default: from the clock)")
      ->type_name("S");
  add_batch_options(app, a.batch);
  // Set after add_batch_options so these defaults replace whatever that call put into the fields.
  a.batch.threads = 1;
  a.batch.progress = 0;  // only --progress shows it
}

int cmd_make(MakeArgs& a) {
  // The symmetric and minimal flags are ORed together with the level, which --level limits to
  // 0..PLAY_HARDER.
  const int32_t playmode = (a.symmetric ? PLAY_SYMMETRIC : 0) | (a.minimal ? PLAY_MINIMAL : 0) |
                           static_cast<int32_t>(a.level);
  const long long count = a.count;
  int64_t k = 0;
  BatchSource source = [count, k, o = a.batch](StreamItem& item, std::string&) mutable {
    while (k < count) {
      item.line = ++k;
      if (in_shard(item.line, o.shard_k, o.shard_n)) return true;
    }
    return false;
  };
  const int64_t n = a.batch.shard_n, first = a.batch.shard_k;
  const int64_t total = n == 0 ? count : first > count ? 0 : (count - first) / n + 1;
  BatchStats st;
  const uint64_t seed = a.seed;
  const int64_t loops = a.loops;
  // The factory captures only values, so each worker it makes holds its own playmode, seed and
  // loop count.
  return run_batch("make", source, total, a.batch,
                   [playmode, seed, loops] { return std::make_unique<MakeWorker>(playmode, seed, loops); }, st);
}

const CliCommand reg{"make",
                     "[--level L] [--symmetric] [--minimal] [--count N] [--seed S] [--threads N] "
                     "[--loops N] [--shard K/N]",
                     "make N new puzzles (default 1): each line the puzzle, a tab and its rating; "
                     "--loops bounds each puzzle's maker loops (default 3000)",
                     make_options, cmd_make};

}  // namespace

}  // namespace kelvo::cli
