// kelvo-cli count: the number of solutions of a puzzle (up to a limit), its
// solution when unique, and whether it is minimal.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cli/input.h"
#include "cli/registry.h"
#include "model/bits.h"
#include "control/engine.h"
#include "io/puzzle_text.h"

namespace kelvo::cli {

namespace {

int count_fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli count: %s\n", msg.c_str());
  return 1;
}

int cmd_count(const std::vector<std::string>& args) {
  std::string source;
  int limit = 3;
  for (size_t i = 0; i < args.size(); i++) {
    if (args[i] == "--limit") {
      if (i + 1 >= args.size()) return count_fail("--limit needs a number");
      const std::string& v = args[++i];
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || n < 1 || n > BT_MAXSOL)
        return count_fail("--limit must be a number from 1 to " + std::to_string(BT_MAXSOL));
      limit = static_cast<int>(n);
    } else if (source.empty()) {
      source = args[i];
    } else {
      return count_fail("unexpected argument '" + args[i] + "'");
    }
  }
  if (source.empty()) return count_fail("usage: kelvo-cli count PUZZLE|FILE|- [--limit N]");

  std::string text, err;
  if (!puzzle_source(source, text, err)) return count_fail(err);
  auto e = std::make_unique<Engine>();
  RecordingHost host;
  e->host = &host;
  err = read_puzzle_text(text, e->cube.G99);
  if (!err.empty()) return count_fail("bad puzzle: " + err);

  const int n = backtrack(*e, limit);
  std::printf("solutions: %d%s\n", n, n >= limit ? "+" : "");
  if (n == 1 && limit > 1) {
    char sol[82];
    for (int i = 0; i < 81; i++) sol[i] = static_cast<char>('0' + e->bt.BS2[0][i]);
    sol[81] = 0;
    std::printf("solution: %s\n", sol);
    for (int i = 0; i < 81; i++) {
      e->bt.BTv[i] = 0;
      for (int d = 0; d < 9; d++)
        if ((e->cube.G99[9 * i + d] & CUBE_STATE) == CUBE_TRUE)
          e->bt.BTv[i] = static_cast<uint8_t>(d + 1);
    }
    std::printf("minimal: %s\n", bt_minimal(*e) ? "yes" : "no");
  }
  return 0;
}

const CliCommand reg{"count", "PUZZLE|FILE|- [--limit N]",
                     "count solutions (default limit 3), show a unique solution", cmd_count};

}  // namespace

}  // namespace kelvo::cli
