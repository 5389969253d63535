// The bench: fixed built-in workloads over the core. Each gives a
// deterministic signature (a count of the work done, which changes only when
// behaviour changes) and its speed in its own unit; the bench signature sums
// the workloads' signatures. kelvo-cli bench prints the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct Engine;

struct BenchWorkload {
  std::string name;  // "backtrack", "perm", ...
  std::string unit;  // what one item is: "puzzles", "analyses", ...
  int64_t signature = 0;  // of one pass
  int64_t items = 0;      // items done over all rounds
  int rounds = 0;
  double seconds = 0;  // wall time of all rounds
  double rate() const { return seconds > 0 ? items / seconds : 0; }
};

struct BenchResult {
  std::vector<BenchWorkload> workloads;
  int64_t signature = 0;
};

// Runs every workload on the engine, repeating each until it has taken at
// least min_seconds (0: one pass, enough for the signatures). The engine's
// puzzle and logic are replaced; its host is kept.
BenchResult run_bench(Engine& e, double min_seconds);

// The workloads, one pass each: the signature, and the items done in `items`.
// Solution counting up to 2 on every bench puzzle; the backtracker's call count.
int64_t bench_backtrack(Engine& e, int64_t& items);
// Permutation analysis of logic over a puzzle; the permutation count.
int64_t bench_perm(Engine& e, int64_t& items);
// Link removal and truth conversion with check-mode trials (with full, every
// trial enumerated in full); the permutations the trials enumerated.
int64_t bench_cover(Engine& e, bool full, int64_t& items);
// Cover groups and minimal covers of fish bases; groups plus covers.
int64_t bench_cover_groups(Engine& e, int64_t& items);
// "Find in Grid", a native solve and the rating of puzzles that need logic;
// the ribbon searches' nodes plus the paths and steps found.
int64_t bench_solve(Engine& e, int64_t& items);

}  // namespace kelvo
