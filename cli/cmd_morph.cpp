// kelvo-cli morph: one grid morph of a puzzle and of logic pasted over it.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/input.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "control/puzzle_load.h"
#include "io/export.h"
#include "logic/edit_buffer.h"
#include "logic/morph.h"

namespace kelvo::cli {

namespace {

int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli morph: %s\n", msg.c_str());
  return 2;
}

// A row or column number 1..9, as 0..8; -1 otherwise.
int line_number(const std::string& s) {
  return s.size() == 1 && s[0] >= '1' && s[0] <= '9' ? s[0] - '1' : -1;
}

std::string set_list(Engine& e) {
  EditBuffer& b = e.ebuf;
  const int p = e.cs.g_pathno;
  std::vector<int> truths, links;
  for (int s = 0; s < NREAL; ++s) {
    if (bu_test(path_truths(b, p), s)) truths.push_back(s);
    if (bu_test(path_links(b, p), s)) links.push_back(s);
  }
  std::string out = "{";
  for (const std::string& t : set_tokens(truths, false, false))
    out += (out.size() > 1 ? " " : "") + t;
  for (const std::string& t : set_tokens(links, true, false))
    out += (out.size() > 1 ? " " : "") + t;
  return out + "}";
}

int cmd_morph(const std::vector<std::string>& args) {
  std::vector<std::string> pos;
  int kind = 0;  // 1 transpose, 2 rows, 3 columns
  int a = -1, b = -1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& x = args[i];
    if (x == "--transpose" || x == "--rows" || x == "--cols") {
      if (kind) return fail("give one morph only");
      kind = x == "--transpose" ? 1 : x == "--rows" ? 2 : 3;
      if (kind == 1) continue;
      if (i + 2 >= args.size()) return fail(x + " needs two numbers 1..9");
      a = line_number(args[i + 1]);
      b = line_number(args[i + 2]);
      if (a < 0 || b < 0) return fail(x + " needs two numbers 1..9");
      i += 2;
    } else if (x.rfind("--", 0) == 0) {
      return fail("unknown option '" + x + "'");
    } else {
      pos.push_back(x);
    }
  }
  if (!kind || pos.empty() || pos.size() > 2)
    return fail("usage: morph PUZZLE [SETS] (--transpose | --rows A B | --cols A B)");
  if (pos.size() == 2 && pos[0] == "-" && pos[1] == "-")
    return fail("only one argument can be read from '-'");
  std::string puzzle, sets, err;
  if (!one_puzzle(pos[0], puzzle, err)) return fail(err);
  if (pos.size() == 2 && !text_source(pos[1], sets, err)) return fail(err);

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = verbose();
  host.answer_yes = true;  // keep sets without candidates, as the paste question allows
  e->host = &host;
  if (!load_grid(*e, puzzle, err)) return fail(err);
  gr_startup(*e);
  if (pos.size() == 2) {
    if (!ascii_sets_text(*e, sets.c_str()) || e->loop.g_pathcount == 0) {
      std::string log = host.log_text();
      while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
      return fail(log.empty() ? "no sets read" : log);
    }
  }

  if (kind == 1) {
    transpose_cells(*e);
    do_translate(*e);
  } else if (kind == 2) {
    morph_rows_cols(*e, a, b, -1, -1);
  } else {
    morph_rows_cols(*e, -1, -1, a, b);
  }
  move_cube_to_sud(*e);
  std::fprintf(out(), "%s\n", puzzle_line(*e).c_str());
  if (pos.size() == 2) std::fprintf(out(), "%s\n", set_list(*e).c_str());
  return 0;
}

const CliCommand reg{"morph", "PUZZLE [SETS] (--transpose|--rows A B|--cols A B)",
                     "transpose, or swap two rows or columns (of two bands or stacks: the "
                     "bands or stacks); print the puzzle line and the moved sets",
                     cmd_morph};

}  // namespace

}  // namespace kelvo::cli
