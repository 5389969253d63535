// kelvo-cli export-text: the texts "Copy Puzzle to Clipboard", "Copy Pencil
// Mark (PM) Grid" and "Copy PM Grid and Puzzle" give, for a puzzle or a
// pencil-mark grid read as the paste command reads it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/input.h"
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

// The engine's diagnostics go to standard output; they are kept out of the text.
class QuietStdout {
 public:
  QuietStdout() {
    std::fflush(stdout);
    saved_ = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      close(null);
    }
  }
  ~QuietStdout() { release(); }
  void release() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
    saved_ = -1;
  }

 private:
  int saved_ = -1;
};

int cmd_export_text(const std::vector<std::string>& args) {
  std::string source;
  int form = 3;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--form") {
      if (i + 1 >= args.size()) return text_fail("--form needs 1, 2 or 3");
      const std::string& v = args[++i];
      if (v != "1" && v != "2" && v != "3") return text_fail("--form must be 1, 2 or 3");
      form = v[0] - '0';
    } else if (source.empty()) {
      source = args[i];
    } else {
      return text_fail("unexpected argument '" + args[i] + "'");
    }
  }
  if (source.empty()) return text_fail("usage: kelvo-cli export-text PUZZLE|FILE|- [--form 1|2|3]");
  std::string text, err;
  if (!puzzle_source(source, text, err)) return text_fail(err);
  // A puzzle line shorter than the paste reader takes is still a puzzle.
  if (text.size() <= 81 && text.size() >= 81 - 1) text += "\r\n";

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  e->host = &host;
  e->paste.pastebuf = text;
  QuietStdout quiet;
  ascii_multiple(*e);
  bool loaded = false;
  for (uint8_t b : e->cube.G99) loaded |= b != 0;
  if (!loaded) {
    quiet.release();
    std::string why = host.log_text();
    while (!why.empty() && why.back() == '\n') why.pop_back();
    return text_fail("not a puzzle or grid: " + why);
  }
  // A plain puzzle gets its pencil marks: no candidate a given already rules out.
  if (!paste::plan_parts(text.c_str()).have_grid) {
    loadall(*e);
    clear_candidates(*e, 0);
  }
  loadall(*e);
  const std::string out = copy_text(*e, 156 + form);
  quiet.release();
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

const CliCommand reg{"export-text", "PUZZLE|FILE|- [--form 1|2|3]",
                     "print the puzzle line (1), the pencil-mark grid (2) or both (3, default)",
                     cmd_export_text};

}  // namespace

}  // namespace kelvo::cli
