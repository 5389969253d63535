// kelvo-cli export-text: the texts "Copy Puzzle to Clipboard", "Copy Pencil
// Mark (PM) Grid" and "Copy PM Grid and Puzzle" give, for a puzzle or a
// pencil-mark grid read as the paste command reads it. A file of puzzle lines
// gives the text of each puzzle in turn, grids set off by a blank line.
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "model/singles.h"
#include "io/export.h"
#include "io/paste.h"
#include "io/paste_parse.h"

namespace kelvo::cli {

namespace {

int text_fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli export-text: %s\n", msg.c_str());
  return 1;
}

// The copy text of one puzzle or grid in form 1, 2 or 3; false with the
// reader's complaint in err.
bool export_one(Engine& e, RecordingHost& host, std::string text, int form, std::string& result,
                std::string& err) {
  // A puzzle line shorter than the paste reader takes is still a puzzle.
  if (text.size() <= 81 && text.size() >= 81 - 1) text += "\r\n";
  // Nothing of the puzzle before: its givens would print as this one's.
  e.cs = CaseSettings{};
  std::memset(e.cube.G99, 0, sizeof e.cube.G99);  // what a failed paste leaves
  {
    std::lock_guard<std::mutex> hold(host.mutex);
    host.logs.clear();
  }
  e.paste.pastebuf = text;
  ascii_multiple(e);
  bool loaded = false;
  for (uint8_t b : e.cube.G99) loaded |= b != 0;
  if (!loaded) {
    err = host.log_text();
    while (!err.empty() && err.back() == '\n') err.pop_back();
    err = "not a puzzle or grid: " + err;
    return false;
  }
  // A plain puzzle gets its pencil marks: no candidate a given already rules out.
  if (!paste::plan_parts(text.c_str()).have_grid) {
    loadall(e);
    clear_candidates(e, 0);
  }
  loadall(e);
  result = copy_text(e, 156 + form);
  return true;
}

struct TextArgs {
  std::string source;
  int form = 3;
  BatchOptions batch;
};

class TextWorker : public BatchWorker {
 public:
  TextWorker(int form, bool single) : form_(form), single_(single) {
    host_.echo_logs = verbose();
    e_->host = &host_;
  }
  std::atomic<bool>& stop_request() override { return e_->loop.stop_request; }

  BatchOut run(const StreamItem& item) override {
    BatchOut r;
    std::string err;
    if (!export_one(*e_, host_, item.text, form_, r.text, err)) {
      r.error = (single_ ? "" : "line " + std::to_string(item.line) + ": ") + err;
      r.failed = true;
    }
    std::lock_guard<std::mutex> hold(host_.mutex);
    host_.logs.clear();
    host_.callbacks.clear();
    return r;
  }

 private:
  int form_;
  bool single_;
  std::unique_ptr<Engine> e_ = std::make_unique<Engine>();
  RecordingHost host_;
};

void text_options(CLI::App& app, TextArgs& a) {
  app.add_option("PUZZLE", a.source, "a puzzle or grid, a file of puzzle lines, or - for standard input")
      ->required();
  app.add_option_function<std::string>(
         "--form",
         [&a](const std::string& v) {
           if (v != "1" && v != "2" && v != "3") throw CLI::ValidationError("--form must be 1, 2 or 3");
           a.form = v[0] - '0';
         },
         "1 the puzzle line, 2 the pencil-mark grid, 3 both (default)")
      ->type_name("1|2|3");
  add_batch_options(app, a.batch);
}

int cmd_export_text(TextArgs& a) {
  auto stream = std::make_shared<PuzzleStream>();
  std::string err;
  if (!stream->open(a.source, err)) return text_fail(err);
  // A list: the texts one after the other, grids set off by a blank line.
  if (a.form != 1) a.batch.separator = "\r\n";
  const bool bar = !a.batch.quiet && a.batch.progress != 0;
  const int64_t total = bar ? count_list_lines(stream->file(), a.batch.shard_k, a.batch.shard_n) : -1;
  const int form = a.form;
  const bool single = stream->single();
  BatchStats st;
  return run_batch("export-text", stream_source(stream, a.batch), total, a.batch,
                   [form, single] { return std::make_unique<TextWorker>(form, single); }, st);
}

const CliCommand reg{"export-text", "PUZZLE|FILE|- [--form 1|2|3] [--threads N] [--shard K/N]",
                     "print the puzzle line (1), the pencil-mark grid (2) or both (3, default)",
                     text_options, cmd_export_text};

}  // namespace

}  // namespace kelvo::cli
