/*
 * Shared driver of the solver commands. add_solve_options fills a SolveArgs. solve_setup loads a
 * puzzle and the solver settings onto an engine. solve_list opens the PuzzleStream and hands
 * run_batch a factory of SolveWorker objects, each of which rebuilds its own engine for every
 * puzzle and passes it to the command's SolveReport. A single puzzle runs on one worker, whose
 * search gets the --threads count; a list runs on several workers, each searching with one thread.
 */
#include "cli/solve_cli.h"

#include <algorithm>
#include <new>
#include <cstdio>
#include <thread>

#include "cli/input.h"
#include "cli/interrupt.h"
#include "cli/output.h"
#include "control/puzzle_load.h"
#include "io/defaults.h"
#include "solver/catalogue.h"

namespace kelvo::cli {

namespace {

// One worker of a list: a fresh engine per puzzle, made in the one place
// where the signal handler finds its stop request.
class SolveWorker : public BatchWorker {
 public:
  // The worker keeps references to the arguments and to the report, so both must outlive it;
  // solve_list owns them for the whole of run_batch.
  SolveWorker(const SolveArgs& a, bool single, const SolveReport& report)
      : a_(a), single_(single), report_(report) {}
  // Members are destroyed in reverse order, so host_ goes before the engine in e_. Clearing the
  // pointer first leaves the engine without a pointer to a destroyed host.
  ~SolveWorker() override { e_->host = nullptr; }
  // The reference points into the engine held by e_. run rebuilds that engine at the same address,
  // so this reference stays valid across puzzles.
  std::atomic<bool>& stop_request() override { return e_->loop.stop_request; }

  BatchOut run(const StreamItem& item) override {
    BatchOut r;
    SolveOptions o = a_.o;
    o.puzzle = item.text;
    // In a list the workers supply the parallelism, so each puzzle's search runs on one thread.
    if (!single_) o.threads = 1;
    Engine* e = e_.get();
    // Destroying the engine and constructing it again in the same storage keeps stop_request at
    // one address; allocating a new engine would move it.
    e->~Engine();
    new (e) Engine();
    // An interrupt that was already recorded is raised again on the fresh engine, so it is not
    // lost between puzzles.
    if (interrupt_signal()) e->loop.stop_request = true;
    host_.logs.clear();
    host_.callbacks.clear();
    std::string err;
    if (!solve_setup(*e, o, host_, err)) {
      // The line number goes in front of the error only when the input is a list.
      r.error = (single_ ? "" : "line " + std::to_string(item.line) + ": ") + err;
      r.failed = true;
      return r;
    }
    r.text = report_(*e, o, single_ ? 0 : item.line, r.ms);
    return r;
  }

 private:
  const SolveArgs& a_;
  bool single_;
  const SolveReport& report_;
  std::unique_ptr<Engine> e_ = std::make_unique<Engine>();
  RecordingHost host_;
};

}  // namespace

void add_solve_options(CLI::App& app, SolveArgs& a, const std::vector<std::string>& flags, bool with_format) {
  app.add_option("PUZZLE", a.source, "a puzzle, a file of puzzle lines, or - for standard input")->required();
  app.add_option_function<std::string>(
         "--mode",
         [&a](const std::string& m) {
           if (m == "native")
             a.o.mode = NRC_NATIVE;
           else if (m == "perm")
             a.o.mode = NRC_PERM;
           else if (m == "step")
             a.o.mode = NRC_STEP;
           else if (m == "rank")
             a.o.mode = NRC_RANK;
           else
             throw CLI::ValidationError("--mode", "unknown mode '" + m + "' (native, perm, step or rank)");
         },
         "native (default), perm, step or rank")
      ->type_name("M");
  for (const std::string& f : flags) {
    // Any flag other than --more or --bigger maps to SO_TOUGHER.
    const uint16_t bit = f == "--more" ? SO_MORE : f == "--bigger" ? SO_BIGGER : SO_TOUGHER;
    app.add_flag_callback(f, [&a, bit] { a.o.opts |= bit; }, "the solver's \"" + f.substr(2) + "\" box");
  }
  if (with_format) add_format(app, a.format, true);
  add_batch_options(app, a.batch);
  // add_batch_options set threads to one per core; resetting it to 0 marks the option as not
  // given, so solve_list can treat a single puzzle and a list differently.
  a.batch.threads = 0;
  app.get_option("--threads")->description("threads of the search; with a list, workers (default: one per core)");
}

std::unique_ptr<Engine> solve_engine(const SolveOptions& o, RecordingHost& host, std::string& err) {
  auto e = std::make_unique<Engine>();
  // On a bad puzzle the engine is freed and nullptr is returned, with the message in err.
  return solve_setup(*e, o, host, err) ? std::move(e) : nullptr;
}

bool solve_setup(Engine& engine, const SolveOptions& o, RecordingHost& host, std::string& err) {
  Engine* e = &engine;
  host.echo_logs = verbose();
  e->host = &host;
  init_defaults(*e);
  load_cross_reference(*e);
  // A puzzle that fails to load returns before the solver settings are applied.
  if (!load_grid(*e, o.puzzle, err)) return false;
  SolverSettings& s = e->solv.set;
  s.nrctz_flag = o.mode;
  // The mode-dependent boxes mean "Tougher", "More" and "Bigger" only in the native mode.
  s.t_opts = o.mode == NRC_NATIVE ? o.opts : (o.opts & SO_AUTO);
  // The paths found are the same for every thread count; only the time differs.
  e->solv.search_threads =
      o.threads > 0 ? o.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  e->loop.exitflag = 0;  // an operation runs: the stop request is down
  return true;
}

int solve_list(const char* cmd, SolveArgs& a, const SolveReport& report) {
  auto stream = std::make_shared<PuzzleStream>();
  std::string err;
  if (!stream->open(a.source, err)) {
    std::fprintf(stderr, "kelvo-cli %s: %s\n", cmd, err.c_str());
    return 2;
  }
  const bool single = stream->single();
  // The copy is taken before batch.threads is changed. A single puzzle's search uses it, with 0
  // meaning one per core in solve_setup, and SolveWorker sets it to 1 for a list.
  a.o.threads = a.batch.threads;  // one puzzle: the threads of its search
  if (single) {
    a.batch.threads = 1;
  } else {
    if (a.batch.threads <= 0) a.batch.threads = default_threads();
    // In the text form, a blank line separates the blocks of a list.
    if (a.format == Format::text) a.batch.separator = "\n";
  }
  const bool bar = !a.batch.quiet && a.batch.progress != 0;
  // The file is counted only when a bar may show, because counting reads the whole file one extra
  // time.
  const int64_t total = bar ? count_list_lines(stream->file(), a.batch.shard_k, a.batch.shard_n) : -1;
  BatchStats st;
  return run_batch(cmd, stream_source(stream, a.batch), total, a.batch,
                   [&a, single, &report] { return std::make_unique<SolveWorker>(a, single, report); }, st);
}

}  // namespace kelvo::cli
