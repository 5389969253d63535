// kelvo-cli rate: rates every puzzle line of a file with tr_rate_puzzle, one
// engine per thread; prints each puzzle and its rating in input order.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/input.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "solver/rating.h"

namespace kelvo::cli {

namespace {

int rate_fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli rate: %s\n", msg.c_str());
  return 2;
}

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

int cmd_rate(const std::vector<std::string>& args) {
  std::string source;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--threads") {
      if (i + 1 >= args.size()) return rate_fail("--threads needs a number");
      char* end = nullptr;
      const long n = std::strtol(args[++i].c_str(), &end, 10);
      if (args[i].empty() || *end || n < 1 || n > 64) return rate_fail("--threads must be a number from 1 to 64");
      threads = static_cast<unsigned>(n);
    } else if (args[i].rfind("--", 0) == 0) {
      return rate_fail("unknown option '" + args[i] + "'");
    } else if (source.empty()) {
      source = args[i];
    } else {
      return rate_fail("usage: rate FILE|- [--threads N]");
    }
  }
  if (source.empty()) return rate_fail("usage: rate FILE|- [--threads N]");
  std::string text, err;
  if (!read_input(source, text, err)) return rate_fail(err);
  std::vector<PuzzleText> lines = split_puzzles(text);
  std::vector<std::string> puzzles;
  int status = 0;
  for (const PuzzleText& l : lines) {
    std::string p = puzzle_cells(l.text);
    if (p.empty()) {
      std::fprintf(stderr, "kelvo-cli rate: line %d: not a puzzle line\n", l.line);
      status = 1;
      continue;
    }
    puzzles.push_back(p);
  }
  std::vector<Rating> rating(puzzles.size());
  std::vector<double> ms(puzzles.size(), 0);
  threads = std::min<unsigned>(threads, std::max<size_t>(puzzles.size(), 1));
  std::atomic<size_t> next{0};
  const auto began = std::chrono::steady_clock::now();
  auto work = [&] {
    auto e = std::make_unique<Engine>();
    RecordingHost host;
    host.echo_logs = verbose();
    e->host = &host;
    e->loop.exitflag = 0;
    for (size_t i; (i = next.fetch_add(1)) < puzzles.size();) {
      const auto t0 = std::chrono::steady_clock::now();
      rating[i] = tr_rate(*e, puzzles[i].c_str(), nullptr);
      ms[i] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      host.logs.clear();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  for (size_t i = 0; i < puzzles.size(); ++i) {
    if (rating[i].rated())
      std::fprintf(out(), "%s\t%.2f\n", puzzles[i].c_str(), rating[i].value);
    else
      std::fprintf(out(), "%s\t-\t%s\n", puzzles[i].c_str(), rate_reason(rating[i].end));
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
  std::fprintf(stderr,
               "rated %zu puzzles in %.3f s, %.1f puzzles/s (per puzzle: median %.2f ms, 90%% %.2f ms, "
               "max %.2f ms)\n",
               puzzles.size(), secs, secs > 0 ? puzzles.size() / secs : 0.0, at(0.5), at(0.9),
               ms.empty() ? 0.0 : ms.back());
  return status;
}

const CliCommand reg{"rate", "FILE|- [--threads N]",
                     "rate every puzzle line: the puzzle, a tab and its rating", cmd_rate};

}  // namespace

}  // namespace kelvo::cli
