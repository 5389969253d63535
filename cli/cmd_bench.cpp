// kelvo-cli bench: runs the built-in workloads (control/bench.h) and prints
// each one's signature and rate in its own unit, then the bench signature.
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/bench.h"
#include "control/engine.h"

namespace kelvo::cli {

namespace {

struct BenchArgs {};

void bench_options(CLI::App&, BenchArgs&) {}

int cmd_bench(BenchArgs&) {
  auto e = std::make_unique<Engine>();
  // Each workload repeats until its timing means something; the signature is one pass.
  const BenchResult r = run_bench(*e, 0.3);
  for (const BenchWorkload& w : r.workloads)
    std::fprintf(out(), "%-12s signature %" PRId64 ", %.0f %s/s\n", w.name.c_str(), w.signature,
                 w.rate(), w.unit.c_str());
  std::fprintf(out(), "signature: %" PRId64 "\n", r.signature);
  return 0;
}

const CliCommand reg{"bench", "",
                     "run the built-in workloads, print each one's signature and rate, "
                     "and the bench signature",
                     bench_options, cmd_bench};

}  // namespace

}  // namespace kelvo::cli
