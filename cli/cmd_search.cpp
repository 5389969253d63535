// kelvo-cli search: one loop of the chaotic logic search over a puzzle, and
// the paths it stored.
#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cli/input.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "control/puzzle_load.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "logic/search.h"

namespace kelvo::cli {

namespace {

// --time is capped at 60000 ms. --memory is given in MiB between 3 and 640, with 320 by default.
constexpr long kMaxTime = 60000;
constexpr long kMinMemory = 3, kMaxMemory = 640, kDefaultMemory = 320;

// The growth ring for a store of at most mib MiB: a power of two slots, at
// least a chunk of the store, at most all of it.
uint32_t ring_mask_for(long mib) {
  // Halves from MAXPERMS while the slots would exceed mib MiB, but never below CHUNK, so a small
  // --memory can still yield a chunk larger than asked. The shift happens in int64 to avoid
  // overflow. The returned mask, slots - 1, is a bit mask of slot indexes.
  uint32_t slots = MAXPERMS;
  while (slots > PermStore::CHUNK && int64_t(slots) * int64_t(sizeof(Mask320)) > int64_t(mib) << 20) slots >>= 1;
  return slots - 1;
}

// Exits with status 2, where render exits with 1.
int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli search: %s\n", msg.c_str());
  return 2;
}

// The empty string is refused first: strtol on "" yields 0 with *end == 0, which would otherwise
// pass. Trailing characters or values outside lo..hi fail.
bool number(const std::string& s, long lo, long hi, long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtol(s.c_str(), &end, 10);
  return *end == 0 && v >= lo && v <= hi;
}

// A set id by name ("N11", "R35") or number.
bool set_id(const std::string& s, int& id) {
  // A number in range is taken as the id before names are tried. Otherwise both name forms of
  // every id are compared.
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

// Joins with spaces the names of candidates whose kill entry equals which, or gives "-" when there
// are none; the listing calls it with 1 and 4.
std::string names(const Engine& e, const SudPath& p, uint8_t which) {
  std::string out;
  for (int c = 0; c < NCAND; ++c)
    if (p.kill[c] == which) {
      if (!out.empty()) out += ' ';
      out += p2xp_out(e, c, 0);
    }
  return out.empty() ? "-" : out;
}

// A value of -1 means the option was not given. mode 3 is scan and trace; first and last stay -1
// without --range.
struct SearchArgs {
  std::string puzzle;
  int mode = 3;
  bool nodes = false;
  long length = -1, time = -1, size = -1, memory = kDefaultMemory;
  int first = -1, last = -1;
};

void search_options(CLI::App& app, SearchArgs& a) {
  app.add_option("PUZZLE", a.puzzle, "a puzzle, a file holding one, or - for standard input")->required();
  // Each flag just assigns mode, so the last of --scan, --trace and --both given wins.
  app.add_flag_callback("--scan", [&a] { a.mode = 1; }, "scan only");
  app.add_flag_callback("--trace", [&a] { a.mode = 2; }, "trace only");
  app.add_flag_callback("--both", [&a] { a.mode = 3; }, "scan and trace (default)");
  app.add_flag("--nodes", a.nodes, "grow from candidates too");
  add_number(app, "--length", a.length, 1, 200, "at most N sets in a growth");
  add_number(app, "--time", a.time, 1, kMaxTime, "milliseconds for the whole search", "MS");
  add_number(app, "--size", a.size, 1, 99999, "at most P permutations in a generation", "P");
  add_number(app, "--memory", a.memory, kMinMemory, kMaxMemory,
             "MiB for the growth store (default " + std::to_string(kDefaultMemory) + ")", "MIB");
  app.add_option_function<std::vector<std::string>>(
         "--range",
         [&a](const std::vector<std::string>& v) {
           // The first id may be stored before the second one fails. The throw makes CLI reject
           // the whole option.
           if (v.size() != 2 || !set_id(v[0], a.first) || !set_id(v[1], a.last))
             throw CLI::ValidationError("--range", "takes two set names or ids");
         },
         "search from set FIRST to set LAST")
      ->expected(2)
      ->type_name("FIRST LAST");
}

int cmd_search(SearchArgs& a) {
  const int mode = a.mode;
  const bool nodes = a.nodes;
  const long length = a.length, time = a.time, size = a.size;
  const int first = a.first, last = a.last;
  std::string puzzle, err;
  if (!one_puzzle(a.puzzle, puzzle, err)) return fail(err);

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = verbose();
  e->host = &host;
  if (!load_grid(*e, puzzle, err)) return fail(err);
  // Puzzles with too many candidates are refused before any setting is touched.
  if (perm_refused(*e)) return fail("too many candidates for set logic");
  CaseSettings& c = e->cs;
  if (nodes) c.ck_values |= CK_NODES;
  // The comma operator sets the flag and the limit together, only when --length was given.
  if (length > 0) c.ck_values |= CK_LENGTH1, c.e_slim1 = static_cast<int16_t>(length);
  // A growth's own limit is a 16-bit field of the case settings; the whole
  // search ends at --time through the engine's stop request.
  if (time > 0) c.ck_values |= CK_TIME1, c.e_tlim1 = static_cast<int16_t>(std::min<long>(time, INT16_MAX));
  if (size > 0) c.ck_values |= CK_SIZE1, c.e_plim1 = static_cast<int32_t>(size);
  // --range always sets both ends, so last is valid whenever first is; leaving CK_ALLSETS off
  // limits the search to that span.
  if (first >= 0) {
    c.g_seto = static_cast<int16_t>(first);
    c.g_setn = static_cast<int16_t>(last);
    c.ck_values &= ~CK_ALLSETS;
  }
  e->srch.ring_mask = ring_mask_for(a.memory);
  // p_mscan takes 1 for scan, 2 for trace or 3 for both.
  e->loop.p_mscan = mode;
  std::mutex m;
  std::condition_variable cv;
  bool over = false;
  std::thread timer;
  if (time > 0)
    timer = std::thread([&] {
      std::unique_lock<std::mutex> hold(m);
      if (!cv.wait_for(hold, std::chrono::milliseconds(time), [&] { return over; }))
        e->loop.stop_request = true;
    });
  // The search runs on this thread while the timer thread waits.
  gr_startup(*e);
  find_permutations(*e);
  {
    // over is set under the lock, so the timer's predicate sees it; the notify follows after the
    // lock is released.
    std::lock_guard<std::mutex> hold(m);
    over = true;
  }
  cv.notify_all();
  // The join must come before e is used or destroyed, since the timer lambda refers to it.
  if (timer.joinable()) timer.join();
  // ring_full counts growths cut short by a full store. The MiB shown is recomputed from the mask:
  // (mask + 1) slots times the slot size.
  if (e->srch.ring_full)
    std::fprintf(stderr,
                 "kelvo-cli search: %lld growths ended when the growth store reached its memory limit of %lld MiB "
                 "(--memory)\n",
                 static_cast<long long>(e->srch.ring_full),
                 static_cast<long long>((int64_t(e->srch.ring_mask) + 1) * sizeof(Mask320) >> 20));

  const int n = e->loop.g_pathcount;
  std::fprintf(out(), "finds: %d\n", n);
  // Each path prints its 1-based number, the names of its truth sets in id order, then the
  // candidates whose kill entry is 1 and those whose entry is 4.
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
                     "[--size P] [--memory MIB] [--range FIRST LAST]",
                     "run one loop of the chaotic logic search and list the paths it stored",
                     search_options, cmd_search};

}  // namespace

}  // namespace kelvo::cli
