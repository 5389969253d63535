// kelvo-cli morph: one grid morph of a puzzle and of logic pasted over it.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/input.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "control/puzzle_load.h"
#include "io/export.h"
#include "logic/edit_buffer.h"
#include "logic/morph.h"

namespace kelvo::cli {

namespace {

// Every failure here exits with status 2.
int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli morph: %s\n", msg.c_str());
  return 2;
}

// A row or column number 1..9, as 0..8; -1 otherwise.
int line_number(const std::string& s) {
  // Only a single character counts, so "5" gives 4 while "0" and "10" give -1.
  return s.size() == 1 && s[0] >= '1' && s[0] <= '9' ? s[0] - '1' : -1;
}

// Collects the truth and link sets of the current path over all NREAL sets, prints the truths'
// tokens before the links', and wraps them in braces. The size test puts no blank after "{", and a
// path with no sets gives "{}".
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

struct MorphArgs {
  std::vector<std::string> pos;
  int kind = 0;  // 1 transpose, 2 rows, 3 columns
  // Row or column numbers, 0-based, set by --rows or --cols.
  int a = -1, b = -1;
  // Set when a second morph option arrives, so that cmd_morph can refuse it.
  bool twice = false;
};

void morph_options(CLI::App& app, MorphArgs& m) {
  app.add_option("PUZZLE", m.pos, "a puzzle (or a file, or -) and, if wanted, a set list")
      ->required()
      ->expected(1, 2)
      ->type_name("PUZZLE [SETS]");
  // The comma operator tests the old kind before overwriting it, so a morph option given earlier
  // marks twice.
  app.add_flag_callback("--transpose", [&m] { m.twice |= m.kind != 0, m.kind = 1; }, "transpose the grid");
  for (int kind : {2, 3}) {
    const std::string name = kind == 2 ? "--rows" : "--cols";
    app.add_option_function<std::vector<std::string>>(
           name,
           [&m, kind, name](const std::vector<std::string>& v) {
             m.twice |= m.kind != 0;
             m.kind = kind;
             // expected(2) gives two values; if either is not 1..9 it becomes -1 and the option is
             // rejected.
             m.a = v.size() == 2 ? line_number(v[0]) : -1;
             m.b = v.size() == 2 ? line_number(v[1]) : -1;
             if (m.a < 0 || m.b < 0) throw CLI::ValidationError(name, "needs two numbers 1..9");
           },
           kind == 2 ? "swap rows A and B" : "swap columns A and B")
        ->expected(2)
        ->type_name("A B");
  }
}

int cmd_morph(MorphArgs& m) {
  const std::vector<std::string>& pos = m.pos;
  const int kind = m.kind, a = m.a, b = m.b;
  if (m.twice) return fail("give one morph only");
  if (!kind || pos.empty() || pos.size() > 2)
    return fail("usage: morph PUZZLE [SETS] (--transpose | --rows A B | --cols A B)");
  // Standard input can feed only one of the two arguments.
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
  // gr_startup runs after the grid is loaded and before any sets are pasted over it.
  gr_startup(*e);
  if (pos.size() == 2) {
    // A paste that fails, or that leaves no path, is reported with the trimmed log, or with "no
    // sets read" if the log is empty.
    if (!ascii_sets_text(*e, sets.c_str()) || e->loop.g_pathcount == 0) {
      std::string log = host.log_text();
      while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
      return fail(log.empty() ? "no sets read" : log);
    }
  }

  // Transpose is followed by do_translate; a row or column swap passes -1 for the pair it leaves
  // alone.
  if (kind == 1) {
    transpose_cells(*e);
    do_translate(*e);
  } else if (kind == 2) {
    morph_rows_cols(*e, a, b, -1, -1);
  } else {
    morph_rows_cols(*e, -1, -1, a, b);
  }
  // Runs after every kind of morph, before the puzzle line and the set list are built.
  move_cube_to_sud(*e);
  std::fprintf(out(), "%s\n", puzzle_line(*e).c_str());
  if (pos.size() == 2) std::fprintf(out(), "%s\n", set_list(*e).c_str());
  return 0;
}

const CliCommand reg{"morph", "PUZZLE [SETS] (--transpose|--rows A B|--cols A B)",
                     "transpose, or swap two rows or columns (of two bands or stacks: the "
                     "bands or stacks); print the puzzle line and the moved sets",
                     morph_options, cmd_morph};

}  // namespace

}  // namespace kelvo::cli
