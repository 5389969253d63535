// kelvo-cli count: the number of solutions of a puzzle (up to a limit), its
// solution when unique, and whether it is minimal. A list of puzzle lines
// gives one block per puzzle, each headed by "line: N" and set off by a blank
// line; a puzzle that cannot be read is reported on stderr and the rest go on.
// --format tsv or jsonl gives one line per puzzle instead.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/batch.h"
#include "cli/input.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "io/puzzle_text.h"
#include "model/bits.h"

namespace kelvo::cli {

namespace {

struct CountArgs {
  std::string source;
  int limit = 3;
  Format format = Format::text;
  BatchOptions batch;
};

struct Count {
  int n = 0;
  std::string solution;  // when unique
  bool minimal = false;  // when unique
};

// The count of the puzzle in the engine's cube, and its solution and
// minimality when it has exactly one.
Count count_cube(Engine& e, int limit) {
  Count c;
  c.n = backtrack(e, limit);
  if (c.n == 1 && limit > 1) {
    c.solution.resize(81);
    for (int i = 0; i < 81; i++) c.solution[i] = static_cast<char>('0' + e.bt.BS2[0][i]);
    for (int i = 0; i < 81; i++) {
      e.bt.BTv[i] = 0;
      for (int d = 0; d < 9; d++)
        if ((e.cube.G99[9 * i + d] & CUBE_STATE) == CUBE_TRUE) e.bt.BTv[i] = static_cast<uint8_t>(d + 1);
    }
    c.minimal = bt_minimal(e);
  }
  return c;
}

// The puzzle as one line: a puzzle line as it is, a grid as its placed cells.
std::string puzzle_field(const std::string& text, const uint8_t* G99) {
  std::string p = puzzle_line_cells(text);
  if (!p.empty()) return p;
  p.assign(81, '.');
  for (int i = 0; i < 81; i++) {
    int only = 0, n = 0;
    for (int d = 0; d < 9; d++)
      if ((G99[9 * i + d] & CUBE_STATE) == CUBE_TRUE) only = d + 1, ++n;
    if (n == 1) p[i] = static_cast<char>('0' + only);
  }
  return p;
}

class CountWorker : public BatchWorker {
 public:
  CountWorker(const CountArgs& a, bool single) : a_(a), single_(single) {
    host_.echo_logs = verbose();
    e_->host = &host_;
  }
  std::atomic<bool>& stop_request() override { return e_->loop.stop_request; }

  BatchOut run(const StreamItem& item) override {
    BatchOut r;
    const std::string at = single_ ? "" : "line " + std::to_string(item.line) + ": ";
    const auto t0 = std::chrono::steady_clock::now();
    std::string err = read_puzzle_text(item.text, e_->cube.G99);
    if (!err.empty()) {
      r.error = at + "bad puzzle: " + err;
      r.failed = true;
      return r;
    }
    const std::string puzzle = a_.format == Format::text ? "" : puzzle_field(item.text, e_->cube.G99);
    const Count c = count_cube(*e_, a_.limit);
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    host_.logs.clear();
    host_.callbacks.clear();
    const std::string n = std::to_string(c.n) + (c.n >= a_.limit ? "+" : "");
    const bool unique = !c.solution.empty();
    if (a_.format == Format::jsonl) {
      nlohmann::json j;
      j["line"] = item.line;
      j["puzzle"] = puzzle;
      j["count"] = c.n;
      j["limit_reached"] = c.n >= a_.limit;
      j["solution"] = unique ? nlohmann::json(c.solution) : nlohmann::json(nullptr);
      j["minimal"] = unique ? nlohmann::json(c.minimal) : nlohmann::json(nullptr);
      j["ms"] = std::round(r.ms * 1000) / 1000;
      r.text = j.dump() + "\n";
    } else if (a_.format == Format::tsv) {
      r.text = puzzle + "\t" + n + "\t" + (unique ? c.solution : "-") + "\t" +
               (unique ? (c.minimal ? "yes" : "no") : "-") + "\n";
    } else {
      if (!single_) r.text = "line: " + std::to_string(item.line) + "\n";
      r.text += "solutions: " + n + "\n";
      if (unique) r.text += "solution: " + c.solution + "\nminimal: " + (c.minimal ? "yes\n" : "no\n");
    }
    return r;
  }

 private:
  const CountArgs& a_;
  bool single_;
  std::unique_ptr<Engine> e_ = std::make_unique<Engine>();
  RecordingHost host_;
};

void count_options(CLI::App& app, CountArgs& a) {
  app.add_option("PUZZLE", a.source, "a puzzle, a file of puzzle lines, or - for standard input")
      ->required();
  add_number(app, "--limit", a.limit, 1, BT_MAXSOL, "count up to N solutions (default 3)");
  add_format(app, a.format, true);
  add_batch_options(app, a.batch);
}

int cmd_count(CountArgs& a) {
  auto stream = std::make_shared<PuzzleStream>();
  std::string err;
  if (!stream->open(a.source, err)) {
    std::fprintf(stderr, "kelvo-cli count: %s\n", err.c_str());
    return 1;
  }
  const bool single = stream->single();
  if (a.format == Format::text) a.batch.separator = "\n";
  const bool bar = !a.batch.quiet && a.batch.progress != 0;
  const int64_t total = bar ? count_list_lines(stream->file(), a.batch.shard_k, a.batch.shard_n) : -1;
  BatchStats st;
  return run_batch("count", stream_source(stream, a.batch), total, a.batch,
                   [&a, single] { return std::make_unique<CountWorker>(a, single); }, st);
}

const CliCommand reg{"count", "PUZZLE|FILE|- [--limit N] [--format text|tsv|jsonl] [--threads N] [--shard K/N]",
                     "count solutions (default limit 3), show a unique solution; "
                     "a file of puzzle lines gives one block per puzzle",
                     count_options, cmd_count};

}  // namespace

}  // namespace kelvo::cli
