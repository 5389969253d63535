// kelvo-cli rate: rates every puzzle of a list with tr_rate, one engine per
// worker; prints each puzzle and its rating in input order as it is ready.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/batch.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "solver/rating.h"

namespace kelvo::cli {

namespace {

struct RateArgs {
  std::string source;
  // Output is tab-separated unless --format says otherwise.
  Format format = Format::tsv;
  BatchOptions batch;
};

// The 81 cells of a puzzle line ('1'..'9' given, '.' or '0' empty), or "".
std::string puzzle_cells(const std::string& text) {
  std::string p;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (p.empty()) continue;
      break;
    }
    if ((c >= '1' && c <= '9') || c == '.' || c == '0')
      p += c;
    else
      break;
    if (p.size() == 81) break;
  }
  return p.size() == 81 ? p : std::string();
}

class RateWorker : public BatchWorker {
 public:
  // Each worker keeps one engine and one host for its whole list, attaching the host once.
  explicit RateWorker(Format f) : format_(f) {
    host_.echo_logs = verbose();
    e_->host = &host_;
    e_->loop.exitflag = 0;
  }
  std::atomic<bool>& stop_request() override { return e_->loop.stop_request; }

  BatchOut run(const StreamItem& item) override {
    BatchOut r;
    const std::string p = puzzle_cells(item.text);
    // A line that is not a puzzle fails with an error naming its line number and gives no output
    // text.
    if (p.empty()) {
      r.error = "line " + std::to_string(item.line) + ": not a puzzle line";
      r.failed = true;
      return r;
    }
    // The time measures only tr_rate, not the formatting below.
    const auto t0 = std::chrono::steady_clock::now();
    const Rating rating = tr_rate(*e_, p.c_str(), nullptr);
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // The recorded logs and callbacks are dropped after each puzzle, so the host does not keep
    // growing over a long list.
    host_.logs.clear();
    host_.callbacks.clear();
    char value[32];
    std::snprintf(value, sizeof value, "%.2f", rating.value);
    if (format_ == Format::jsonl) {
      nlohmann::json j;
      j["line"] = item.line;
      j["puzzle"] = p;
      // The JSON rating is parsed back from the two-decimal text, so JSON and TSV show the same
      // rounded number: 3.14159 becomes "3.14" and then 3.14.
      j["rating"] = rating.rated() ? nlohmann::json(std::stod(value)) : nlohmann::json(nullptr);
      j["reason"] = rating.rated() ? nlohmann::json(nullptr) : nlohmann::json(rate_reason(rating.end));
      // Milliseconds are rounded to three decimals: 12.34567 becomes 12.346.
      j["ms"] = std::round(r.ms * 1000) / 1000;
      r.text = j.dump() + "\n";
    } else if (rating.rated()) {
      r.text = p + "\t" + value + "\n";
    } else {
      // An unrated puzzle gets "-" in place of a rating, followed by the reason.
      r.text = p + "\t-\t" + rate_reason(rating.end) + "\n";
    }
    return r;
  }

 private:
  Format format_;
  std::unique_ptr<Engine> e_ = std::make_unique<Engine>();
  RecordingHost host_;
};

void rate_options(CLI::App& app, RateArgs& a) {
  app.add_option("PUZZLE", a.source, "a puzzle, a file of puzzle lines, or - for standard input")
      ->required();
  add_format(app, a.format, false);
  add_batch_options(app, a.batch);
}

int cmd_rate(RateArgs& a) {
  auto stream = std::make_shared<PuzzleStream>();
  std::string err;
  if (!stream->open(a.source, err)) {
    std::fprintf(stderr, "kelvo-cli rate: %s\n", err.c_str());
    return 2;
  }
  // Lines are counted only when a progress bar will be shown; otherwise the total passed is -1 and
  // the count is skipped.
  const bool bar = !a.batch.quiet && a.batch.progress != 0;
  const int64_t total = bar ? count_list_lines(stream->file(), a.batch.shard_k, a.batch.shard_n) : -1;
  BatchStats st;
  const Format f = a.format;
  const int status = run_batch("rate", stream_source(stream, a.batch), total, a.batch,
                               [f] { return std::make_unique<RateWorker>(f); }, st);
  // A closed pipe ends quietly.
  if (!a.batch.quiet && status != 141)
    std::fprintf(stderr,
                 "rated %lld puzzles in %.3f s, %.1f puzzles/s (per puzzle: median %.2f ms, 90%% %.2f ms, "
                 "max %.2f ms)\n",
                 static_cast<long long>(st.done - st.failed), st.seconds,
                 st.seconds > 0 ? (st.done - st.failed) / st.seconds : 0.0,
                 st.median_ms, st.p90_ms, st.max_ms);
  // The command's exit status is run_batch's status.
  return status;
}

const CliCommand reg{"rate", "PUZZLE|FILE|- [--format tsv|jsonl] [--threads N] [--shard K/N] [--progress|--quiet]",
                     "rate every puzzle line: the puzzle, a tab and its rating (or - and why it has none)", rate_options, cmd_rate};

}  // namespace

}  // namespace kelvo::cli
