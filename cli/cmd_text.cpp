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

#include "cli/input.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "model/singles.h"
#include "io/export.h"
#include "io/paste.h"
#include "io/paste_lines.h"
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
  ascii_multiple_lines(e);
  bool loaded = false;
  for (uint8_t b : e.cube.G99) loaded |= b != 0;
  if (!loaded) {
    err = host.log_text();
    while (!err.empty() && err.back() == '\n') err.pop_back();
    err = "not a puzzle or grid: " + err;
    return false;
  }
  // A plain puzzle gets its pencil marks: no candidate a given already rules out.
  if (!paste::plan_parts(text.c_str(), true).have_grid) {
    loadall(e);
    clear_candidates(e, 0);
  }
  loadall(e);
  result = copy_text(e, 156 + form);
  return true;
}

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
  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = verbose();
  e->host = &host;
  const std::vector<PuzzleText> puzzles = split_puzzles(text);
  if (puzzles.size() == 1) {
    std::string result;
    if (!export_one(*e, host, puzzles[0].text, form, result, err)) return text_fail(err);
    std::fwrite(result.data(), 1, result.size(), out());
    return 0;
  }
  // A list: the texts one after the other, grids set off by a blank line.
  int status = 0;
  bool first = true;
  for (const PuzzleText& p : puzzles) {
    std::string result;
    if (!export_one(*e, host, p.text, form, result, err)) {
      text_fail("line " + std::to_string(p.line) + ": " + err);
      status = 1;
      continue;
    }
    if (!first && form != 1) std::fputs("\r\n", out());
    first = false;
    std::fwrite(result.data(), 1, result.size(), out());
  }
  return status;
}

const CliCommand reg{"export-text", "PUZZLE|FILE|- [--form 1|2|3]",
                     "print the puzzle line (1), the pencil-mark grid (2) or both (3, default)",
                     cmd_export_text};

}  // namespace

}  // namespace kelvo::cli
