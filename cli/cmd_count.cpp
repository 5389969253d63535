// kelvo-cli count: the number of solutions of a puzzle (up to a limit), its
// solution when unique, and whether it is minimal. A file of puzzle lines
// gives one block per puzzle, each headed by "line: N" and set off by a blank
// line; a puzzle that cannot be read is reported on stderr and the rest go on.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/input.h"
#include "cli/output.h"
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

// The block of the puzzle in the engine's cube: its count, and its solution
// and minimality when it has exactly one.
void print_count(Engine& e, int limit) {
  const int n = backtrack(e, limit);
  std::fprintf(out(), "solutions: %d%s\n", n, n >= limit ? "+" : "");
  if (n == 1 && limit > 1) {
    char sol[82];
    for (int i = 0; i < 81; i++) sol[i] = static_cast<char>('0' + e.bt.BS2[0][i]);
    sol[81] = 0;
    std::fprintf(out(), "solution: %s\n", sol);
    for (int i = 0; i < 81; i++) {
      e.bt.BTv[i] = 0;
      for (int d = 0; d < 9; d++)
        if ((e.cube.G99[9 * i + d] & CUBE_STATE) == CUBE_TRUE)
          e.bt.BTv[i] = static_cast<uint8_t>(d + 1);
    }
    std::fprintf(out(), "minimal: %s\n", bt_minimal(e) ? "yes" : "no");
  }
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
  host.echo_logs = verbose();
  e->host = &host;
  const std::vector<PuzzleText> puzzles = split_puzzles(text);
  if (puzzles.size() == 1) {
    err = read_puzzle_text(puzzles[0].text, e->cube.G99);
    if (!err.empty()) return count_fail("bad puzzle: " + err);
    print_count(*e, limit);
    return 0;
  }
  // A list: one block per puzzle, headed by its line and set off by a blank line.
  int status = 0;
  bool first = true;
  for (const PuzzleText& p : puzzles) {
    err = read_puzzle_text(p.text, e->cube.G99);
    if (!err.empty()) {
      count_fail("line " + std::to_string(p.line) + ": bad puzzle: " + err);
      status = 1;
      continue;
    }
    std::fprintf(out(), "%sline: %d\n", first ? "" : "\n", p.line);
    first = false;
    print_count(*e, limit);
  }
  return status;
}

const CliCommand reg{"count", "PUZZLE|FILE|- [--limit N]",
                     "count solutions (default limit 3), show a unique solution; "
                     "a file of puzzle lines gives one block per puzzle", cmd_count};

}  // namespace

}  // namespace kelvo::cli
