// kelvo-cli fill: truths pasted over a puzzle in edit mode A; the automatic
// linking keeps the links the results need, as the grid would show them.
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
#include "logic/cover.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo::cli {

namespace {

// Writes the message to stderr after the command name and returns 2, which cmd_fill hands straight
// back as its exit status for every argument, read, load or paste error.
int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli fill: %s\n", msg.c_str());
  return 2;
}

// The tests run in a fixed order, so a path flagged both PF_ILLEGAL and PF_BADASSUME reports
// "illegal", and PF_LIMIT beats both; "none" needs neither nkill nor nlive to be positive.
const char* status_of(const SudPath& p) {
  if (p.flags & PF_LIMIT) return "limit";
  if (p.flags & PF_ILLEGAL) return "illegal";
  if (p.flags & PF_BADASSUME) return "bad-assumption";
  if (p.nkill <= 0 && p.nlive <= 0) return "none";
  return "ok";
}

struct FillArgs {
  std::string puzzle, truths;
};

void fill_options(CLI::App& app, FillArgs& a) {
  app.add_option("PUZZLE", a.puzzle, "a puzzle, a file holding one, or - for standard input")->required();
  app.add_option("TRUTHS", a.truths, "the truths as a set list, a file, or -")->required();
}

int cmd_fill(FillArgs& a) {
  // Standard input can be read only once, so the puzzle and the truths cannot both come from it.
  if (a.puzzle == "-" && a.truths == "-") return fail("only one argument can be read from '-'");
  std::string puzzle, truths, err;
  // The truths are not read when the puzzle fails; err then holds the message of whichever read
  // failed.
  if (!one_puzzle(a.puzzle, puzzle, err) || !text_source(a.truths, truths, err)) return fail(err);

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = verbose();
  // Any question the engine puts to the host during the paste is answered yes.
  host.answer_yes = true;
  e->host = &host;
  if (!load_grid(*e, puzzle, err)) return fail(err);
  // The truths go over the grid that load_grid has just placed, so the grid must be loaded first.
  if (!paste_truths(*e, host, truths, err)) return fail(err);
  perm_display_path(*e);

  const EditBuffer& b = e->ebuf;
  // Every field printed below comes from the path numbered by e->cs.g_pathno.
  const SudPath& p = b.sudpath[e->cs.g_pathno];
  const std::string status = status_of(p);
  const bool ok = status == "ok";
  std::string links;
  // The count is capped by MAXLISTSETS as well as nlsets, and each link is masked to its low nine
  // bits before it is formatted.
  for (int i = 0; i < p.nlsets && i < MAXLISTSETS; ++i) {
    links += ' ';
    links += s2xsl_out(b.lsd[p.lsets + i] & 0x1FF);
  }
  std::fprintf(out(), "status: %s\n", status.c_str());
  std::fprintf(out(), "links:%s\n", links.c_str());
  // Eliminations and assignments are listed only for an "ok" path; otherwise the label is printed
  // with nothing after it.
  std::fprintf(out(), "eliminations:%s\n", ok ? candidates_with(*e, KZ_ELIM).c_str() : "");
  std::fprintf(out(), "assignments:%s\n", ok ? candidates_with(*e, KZ_ASSIGN).c_str() : "");
  // Rank is link sets minus truth sets and is printed for every status: for example, 5 links over
  // 4 truths print "rank: 1".
  std::fprintf(out(), "rank: %d\n", p.nlsets - p.nsets);
  return 0;
}

const CliCommand reg{"fill", "PUZZLE TRUTHS",
                     "truths over a puzzle in edit mode A: the links the results need, "
                     "eliminations, assignments, rank",
                     fill_options, cmd_fill};

}  // namespace

}  // namespace kelvo::cli
