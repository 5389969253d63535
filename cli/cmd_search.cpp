// kelvo-cli search: one loop of the chaotic logic search over a puzzle, and
// the paths it stored.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cli/input.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "control/puzzle_load.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "logic/search.h"

namespace kelvo::cli {

namespace {

int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli search: %s\n", msg.c_str());
  return 2;
}

bool number(const std::string& s, long lo, long hi, long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtol(s.c_str(), &end, 10);
  return *end == 0 && v >= lo && v <= hi;
}

// A set id by name ("N11", "R35") or number.
bool set_id(const std::string& s, int& id) {
  long v;
  if (number(s, 0, NREAL - 1, v)) {
    id = static_cast<int>(v);
    return true;
  }
  for (int k = 0; k < NREAL; ++k)
    if (s == s2xs(k) || s == s2xs_out(k)) {
      id = k;
      return true;
    }
  return false;
}

std::string names(const Engine& e, const SudPath& p, uint8_t which) {
  std::string out;
  for (int c = 0; c < NCAND; ++c)
    if (p.kill[c] == which) {
      if (!out.empty()) out += ' ';
      out += p2xp_out(e, c, 0);
    }
  return out.empty() ? "-" : out;
}

int cmd_search(const std::vector<std::string>& args) {
  std::string puzzle_arg;
  int mode = 3;
  bool nodes = false;
  long length = -1, time = -1, size = -1;
  int first = -1, last = -1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](long lo, long hi, long& v) {
      return i + 1 < args.size() && number(args[++i], lo, hi, v);
    };
    if (a == "--scan") {
      mode = 1;
    } else if (a == "--trace") {
      mode = 2;
    } else if (a == "--both") {
      mode = 3;
    } else if (a == "--nodes") {
      nodes = true;
    } else if (a == "--length") {
      if (!value(1, 200, length)) return fail("--length takes a number of sets 1..200");
    } else if (a == "--time") {
      if (!value(1, 60000, time)) return fail("--time takes milliseconds 1..60000");
    } else if (a == "--size") {
      if (!value(1, 99999, size)) return fail("--size takes permutations 1..99999");
    } else if (a == "--range") {
      if (i + 2 >= args.size() || !set_id(args[i + 1], first) || !set_id(args[i + 2], last))
        return fail("--range takes two set names or ids");
      i += 2;
    } else if (a.rfind("--", 0) == 0) {
      return fail("unknown option '" + a + "'");
    } else if (puzzle_arg.empty()) {
      puzzle_arg = a;
    } else {
      return fail("one puzzle only");
    }
  }
  if (puzzle_arg.empty()) return fail("usage: search PUZZLE [options]");
  std::string puzzle, err;
  if (!one_puzzle(puzzle_arg, puzzle, err)) return fail(err);

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = verbose();
  e->host = &host;
  if (!load_grid(*e, puzzle, err)) return fail(err);
  if (perm_refused(*e)) return fail("too many candidates for set logic");
  CaseSettings& c = e->cs;
  if (nodes) c.ck_values |= CK_NODES;
  if (length > 0) c.ck_values |= CK_LENGTH1, c.e_slim1 = static_cast<int16_t>(length);
  if (time > 0) c.ck_values |= CK_TIME1, c.e_tlim1 = static_cast<int16_t>(time);
  if (size > 0) c.ck_values |= CK_SIZE1, c.e_plim1 = static_cast<int32_t>(size);
  if (first >= 0) {
    c.g_seto = static_cast<int16_t>(first);
    c.g_setn = static_cast<int16_t>(last);
    c.ck_values &= ~CK_ALLSETS;
  }
  e->loop.p_mscan = mode;
  gr_startup(*e);
  find_permutations(*e);

  const int n = e->loop.g_pathcount;
  std::fprintf(out(), "finds: %d\n", n);
  for (int k = 0; k < n; ++k) {
    const SudPath& p = e->ebuf.sudpath[k];
    std::string sets;
    const uint8_t* t = path_truths(e->ebuf, k);
    for (int id = 0; id < NREAL; ++id)
      if (bu_test(t, id)) sets += (sets.empty() ? "" : " ") + std::string(s2xs_out(id));
    std::fprintf(out(), "%d | {%s} | %s | %s\n", k + 1, sets.c_str(), names(*e, p, 1).c_str(),
                 names(*e, p, 4).c_str());
  }
  return 0;
}

const CliCommand reg{"search",
                     "PUZZLE [--scan|--trace|--both] [--nodes] [--length N] [--time MS] "
                     "[--size P] [--range FIRST LAST]",
                     "run one loop of the chaotic logic search and list the paths it stored",
                     cmd_search};

}  // namespace

}  // namespace kelvo::cli
