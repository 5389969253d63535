// kelvo-cli bench: fixed built-in workloads. Each prints a deterministic
// signature (a count of the work done, which changes only when behaviour
// changes) and its speed; the total signature sums them.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/cover_cli.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "model/bits.h"
#include "control/engine.h"
#include "io/puzzle_text.h"

namespace kelvo::cli {

int64_t perm_bench_run(Engine& e, int64_t& analyses);
int64_t cover_groups_bench_run(Engine& e, int64_t& searches);  // cli/bench_cover_groups.cpp

namespace {

// Puzzles of every kind: known counts (none, one, hundreds), 17-clue
// puzzles and puzzles that are hard for brute force.
const char* const BENCH_PUZZLES[] = {
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4",
    "59....147...9....8.72....3.7...4.29..2..3.8.68..17..5...5764..9.36..5...1..8....2",
    "...34...2..6.82.737..1..45..82..5.14....983..67......514.7.....9.5.3..2..3....8.6",
    "........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3",
    "........7..4.2.6..8.....31......29...4..9..3...95.6....1......8..6.5.2..7......6.",
    "........3..1..9.6..5..8.4.....9...8...867.....1....2....6..7.2..3.8..5..4.......8",
    "1...5.2.9..7.......6.......2...........5.1..2....2.39.3.4.9...15...1...3...8...4.",
    "....5....4....92....9....1.2..6.39....6.....79....43...94...8.......8.9.8......23",
    "1...5.2.9..71......6.......2...........5.1..2....2.39.3...9...15...1...3...8...4.",
    "1....6.8....7......9..5.......56..3.3.............38.15....1.6.....2.4..8.2..5.1.",
    "8.........95.......76.........624798...593142...718536.....6417....7.983...8..265",
    "8.........59.......67.........756238...418796...923415...571.6....8921.7...634...",
    "8.........95.......67.........472968...913245...856137....9.716...6.8492......583",
    "1....6.8..5.1..2....9...1...9..1......45.....6....2..8.4.....6.7....18.....3...7.",
    "...4......5..8.2.6.....3...2...4....3......1...5.3.8.25...6.3.8..6....95..8......",
    ".......12.5.4............3.7..6..4....1..........8....92....8.....51.7.......3...",
    ".......213...9.............5..63.....1.....8.......5..7.4...6..6..2........1.8...",
    ".......31..8.2.....9.......7..3..........94..1.........5....24.3..61.......7.....",
    ".......41....62...............71..3.6.2...5..5........31.4..........82...4.......",
    ".......51.4.7..................137..5...2.....6....4.....6..84.1..8.....2........",
    ".......612...3.................7.24..6.5...........3....56.1...3.....82....7.....",
    ".......7158........3.9.....4.72...........81..6.......2.....5......67.......1....",
    ".......814..3.....3...5....19....5......82......6......82....5....7..4...........",
    ".......92.1.4...............3.1..4..1...6........2...7...5..83.2.9......6........",
    "......1.8...6..4..2..3........8...9.5.4.......71......6......2..9..7........1....",
    "......2.5..78.......4.......6.2............1........4.23....6..5...4.3......71...",
    "......3.1...2..6.....7.9......4...2.3...5....1............8.1...4..3.....2.....7.",
    "......31.2..7........8.........346..7.....5.8..........3..1..4....2....78........",
    "......45......37......1....6..4..2.....2......1.......87.5............395.......1",
    "......54.6..7.......1......3.....7...5..2........4..8.14....2.6...8........9.....",
    "......65.9..7...........2..1....5.4..7..6........32......8....1.23........6......",
    "......75....8.3...4........6..2....12...74..........8..13..........9.2...8.......",
    "......9.2.3..1....5...........6.7.3.......51...82.....71..........8..4..3........",
    ".....1.7..2......93.........5.26..........14....5.....4.1...3.....82....7........",
    ".....17...38.......4......6...46....6..3.....5.....1..1.....52.....4.......8.....",
    ".......39.....1..5..3.5.8....8.9...6.7...2...1..4.......9.8..5..2....6..4..7.....",
    "..7.5....8....6....2.9..3.........47.4....2.9...4...31.3.2...9...5.7....6....8...",
    ".5......4..39...7.1.....6....837........95......2...9.6.....5...4......1..7.2..8.",
    "6.....4...9...5..1..7....3....682..9....7.....8.9.......4....7.3.....6...5.1....8",
    "1.......2.9.4...5...6...7...5.2.4.......8.......395.4...2...6...3...9.8.7.......1",
    "1.......2.9.4...5...6...7...5.9.3......81.........5.4.7.....6...3...9.8...2.....1",
    "..9.....3.5...2.6.4.....7.....5.8.2....19.....1...6...3.....9...2.8...5...7.....4",
    "7.........6.1.3.....5...2.....4.1.3.....8.....9.63..1.2.....7...3...4.6...8.....5",
    ".....2..14...5..3....7..6.....6....7..3.8..4......12..5...4.....6.......3.9....8.",
    "8.......3.1.9...7...4...5...2.6.9.......3.......2.8.6...5...8...9...6.1.3.......4",
    "8....51...4..7......92.....5.....81......86.........34..7.9....6....1.5..2.4.....",
    "7.......1.3..9..4...5...2...8.6.9.......4.8.....3...6...2...7...9..6..3.1.......5",
    "1.........8.5.3.....2...9...4.7...3.....6.......384.5.9.....1...3...7.4...6.....2",
    "5.......8.6...3.2...1...4.....79..3......4....9.365...8.....1...2.9...7...4.....5",
    "9.......6.7..8......2..91...5.4.83......3..5......7.4...1...9...8..4....6....1..2",
    "6.......2.3...4.5...7...1.....358.4....4......8..79...2.....7...5.8...9...1.....6",
    "......4..9......63.....6.59.1.3.......2.7..8.4....8..5..7.2....5....4..8.3.1.....",
    "..3...7...8...4.1.6.......2...9.8.5.....65....5.31....2.......6.1.8...4...7...3..",
    "6.......2.1...9.5...7...4...8..97......82.......3.1.8...4...7...9.5...1.2.......6",
    "7......1....6.59..........2.9.3.4.......8.....6.9.74...3...96..2.......8..1....7.",
};

struct WorkloadResult {
  int64_t signature = 0;
  int64_t items = 0;
};

struct Workload {
  const char* name;
  const char* unit;
  WorkloadResult (*run)(Engine& e);
};

// Solution counting up to 2 on every puzzle; the signature is the backtracker's call count.
WorkloadResult wl_backtrack(Engine& e) {
  WorkloadResult r;
  for (const char* p : BENCH_PUZZLES) {
    if (!read_puzzle_text(p, e.cube.G99).empty()) continue;
    backtrack(e, 2);
    r.signature += e.bt.bt_loop;
    r.items++;
  }
  return r;
}

// Permutation analysis (cli/cmd_analyse.cpp); the signature is the permutation count.
WorkloadResult wl_perm(Engine& e) {
  WorkloadResult r;
  r.signature = perm_bench_run(e, r.items);
  return r;
}

// Cover groups and minimal covers of fish bases; the signature adds groups and covers.
WorkloadResult wl_cover_groups(Engine& e) {
  WorkloadResult r;
  r.signature = cover_groups_bench_run(e, r.items);
  return r;
}

// Link removal and truth conversion with check-mode trials; the signature is
// the permutations the trials enumerated (cli/cover_bench.cpp).
WorkloadResult wl_cover(Engine& e) {
  WorkloadResult r;
  r.signature = cover_bench_run(e, false, r.items);
  return r;
}

// The same commands with every trial enumerated in full: what check mode saves.
WorkloadResult wl_cover_full(Engine& e) {
  WorkloadResult r;
  r.signature = cover_bench_run(e, true, r.items);
  return r;
}

const Workload WORKLOADS[] = {
    {"backtrack", "puzzles", wl_backtrack},
    {"perm", "analyses", wl_perm},
    {"cover", "commands", wl_cover},
    {"cover_full", "commands", wl_cover_full},
    {"cover_groups", "searches", wl_cover_groups},
};

int cmd_bench(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "kelvo-cli bench: takes no arguments\n");
    return 2;
  }
  auto e = std::make_unique<Engine>();
  RecordingHost host;
  e->host = &host;
  int64_t total_sig = 0, total_items = 0;
  double total_secs = 0;
  for (const Workload& w : WORKLOADS) {
    // Repeat until the timing is long enough to mean something; the signature is one pass.
    WorkloadResult first;
    int64_t items = 0;
    int rounds = 0;
    const auto t0 = std::chrono::steady_clock::now();
    double secs = 0;
    do {
      WorkloadResult r = w.run(*e);
      if (!rounds) first = r;
      items += r.items;
      rounds++;
      secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    } while (secs < 0.3 && rounds < 100000);
    std::fprintf(out(), "%-10s signature %" PRId64 ", %.0f %s/s\n", w.name, first.signature, items / secs,
                w.unit);
    total_sig += first.signature;
    total_items += items;
    total_secs += secs;
  }
  std::fprintf(out(), "signature: %" PRId64 "\n", total_sig);
  std::fprintf(out(), "puzzles/s: %.0f\n", total_items / total_secs);
  return 0;
}

const CliCommand reg{"bench", "", "run the built-in workloads, print signature and speed",
                     cmd_bench};

}  // namespace

}  // namespace kelvo::cli
