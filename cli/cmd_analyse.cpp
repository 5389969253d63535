// kelvo-cli analyse: the permutation analysis of logic pasted over a puzzle,
// as the grid would show it.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/input.h"
#include "cli/logic_input.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "control/puzzle_load.h"
#include "model/singles.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "solver/classify.h"

namespace kelvo::cli {

namespace {

// Prints the message under the command's name and returns status 2, the status of every early exit
// of cmd_analyse.
int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli analyse: %s\n", msg.c_str());
  return 2;
}

// Flags are tested in a fixed order, so a path with both PF_LIMIT and PF_ILLEGAL reports "limit";
// only a path with none of the three flags and at least one set is "ok".
const char* status_of(const SudPath& p) {
  if (p.flags & PF_LIMIT) return "limit";
  if (p.flags & PF_BADASSUME) return "bad-assumption";
  if (p.flags & PF_ILLEGAL) return "illegal";
  if (p.nsets <= 0) return "no-truths";
  return "ok";
}

struct AnalyseArgs {
  std::string puzzle, sets;
  bool strong = false;
};

void analyse_options(CLI::App& app, AnalyseArgs& a) {
  app.add_option("PUZZLE", a.puzzle, "a puzzle, a file holding one, or - for standard input")->required();
  app.add_option("SETS", a.sets, "the logic as a set list, a file, or -")->required();
  app.add_flag("--strong-links", a.strong, "strong links");
}

int cmd_analyse(AnalyseArgs& a) {
  const bool strong = a.strong;
  // Standard input can be read only once, so at most one of the two arguments may be "-".
  if (a.puzzle == "-" && a.sets == "-") return fail("only one argument can be read from '-'");
  std::string puzzle, sets, err;
  if (!one_puzzle(a.puzzle, puzzle, err) || !text_source(a.sets, sets, err)) return fail(err);

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = verbose();
  host.answer_yes = true;  // keep sets without candidates, as the paste question allows
  e->host = &host;
  if (!load_grid(*e, puzzle, err)) return fail(err);
  if (strong) e->cs.a_options |= OPT_STRONG;

  gr_startup(*e);
  // A copy of the cube before the sets are read, so that the comparison below can tell whether the
  // paste changed it.
  uint8_t before[NCAND];
  std::memcpy(before, e->cube.G99, NCAND);
  // On failure the host's log becomes the message, with trailing newlines and spaces trimmed; an
  // empty log gives "no sets read".
  if (!ascii_sets_text(*e, sets.c_str()) || e->loop.g_pathcount == 0) {
    std::string log = host.log_text();
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
    return fail(log.empty() ? "no sets read" : log);
  }
  if (std::memcmp(before, e->cube.G99, NCAND)) loadall(*e);  // the paste set AUR marks
  perm_display_path(*e);

  // The reported path is the one at g_pathno, after perm_display_path has run.
  const SudPath& p = e->ebuf.sudpath[e->cs.g_pathno];
  const std::string status = status_of(p);
  // Every field below depends on this: without "ok", permutations and method print 0, the lists
  // print empty and rank prints -1.
  const bool ok = status == "ok";
  std::fprintf(out(), "status: %s\n", status.c_str());
  std::fprintf(out(), "permutations: %d\n", ok ? p.nperm : 0);
  std::fprintf(out(), "eliminations:%s\n", ok ? candidates_with(*e, KZ_ELIM).c_str() : "");
  std::fprintf(out(), "assignments:%s\n", ok ? candidates_with(*e, KZ_ASSIGN).c_str() : "");
  std::string rank0;
  if (ok) {
    const EditBuffer& b = e->ebuf;
    // At most MAXLISTSETS link sets are read; the low 9 bits of each lsd entry are the set id, and
    // ids at or beyond NSETID are skipped.
    for (int i = 0; i < p.nlsets && i < MAXLISTSETS; ++i) {
      const int id = b.lsd[p.lsets + i] & 0x1FF;
      if (id < NSETID && (b.Lflag[id] & LF_RANK0)) {
        rank0 += ' ';
        rank0 += s2xsl_out(id);
      }
    }
  }
  std::fprintf(out(), "rank0-links:%s\n", rank0.c_str());
  const char* cls = p.flags & PF_ILLEGAL ? "Illegal Logic" : "----";
  if (ok) {
    // Fills e->solv.cls, from which the class and the method id printed below are read.
    mm_classify(*e, e->cs.g_pathno, 99, MC_DISPLAY);
    cls = e->solv.cls.classic;
  }
  std::fprintf(out(), "rank: %d\n", ok && (p.flags & PF_RANKED) ? p.rank : -1);
  std::fprintf(out(), "method: %d\n", ok ? e->solv.cls.ID : 0);
  std::fprintf(out(), "class: %s\n", cls);
  return 0;
}

const CliCommand reg{"analyse", "PUZZLE SETS [--strong-links]",
                     "analyse logic pasted over a puzzle: status, permutations, eliminations, "
                     "assignments, rank-0 links, rank, method id and class",
                     analyse_options, cmd_analyse};

}  // namespace

}  // namespace kelvo::cli
