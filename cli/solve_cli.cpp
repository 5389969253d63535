#include "cli/solve_cli.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "cli/input.h"
#include "cli/output.h"
#include "control/puzzle_load.h"
#include "io/defaults.h"
#include "solver/catalogue.h"

namespace kelvo::cli {

bool parse_solve_options(const std::vector<std::string>& args, const std::vector<std::string>& flags,
                         SolveOptions& o, std::string& err) {
  std::vector<std::string> pos;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--mode") {
      if (i + 1 >= args.size()) {
        err = "--mode needs native, perm, step or rank";
        return false;
      }
      const std::string& m = args[++i];
      if (m == "native")
        o.mode = NRC_NATIVE;
      else if (m == "perm")
        o.mode = NRC_PERM;
      else if (m == "step")
        o.mode = NRC_STEP;
      else if (m == "rank")
        o.mode = NRC_RANK;
      else {
        err = "unknown mode '" + m + "' (native, perm, step or rank)";
        return false;
      }
    } else if (a == "--threads") {
      char* end = nullptr;
      const long n = i + 1 < args.size() ? std::strtol(args[i + 1].c_str(), &end, 10) : 0;
      if (i + 1 >= args.size() || args[i + 1].empty() || *end || n < 1 || n > 64) {
        err = "--threads must be a number from 1 to 64";
        return false;
      }
      o.threads = static_cast<int>(n);
      ++i;
    } else if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
      if (a == "--more") o.opts |= SO_MORE;
      if (a == "--bigger") o.opts |= SO_BIGGER;
      if (a == "--tougher") o.opts |= SO_TOUGHER;
    } else if (a.rfind("--", 0) == 0) {
      err = "unknown option '" + a + "'";
      return false;
    } else {
      pos.push_back(a);
    }
  }
  if (pos.size() != 1) {
    err = "one PUZZLE is needed";
    return false;
  }
  return one_puzzle(pos[0], o.puzzle, err);
}

std::unique_ptr<Engine> solve_engine(const SolveOptions& o, RecordingHost& host, std::string& err) {
  auto e = std::make_unique<Engine>();
  host.echo_logs = verbose();
  e->host = &host;
  init_defaults(*e);
  load_cross_reference(*e);
  if (!load_grid(*e, o.puzzle, err)) return nullptr;
  SolverSettings& s = e->solv.set;
  s.nrctz_flag = o.mode;
  // The mode-dependent boxes mean "Tougher", "More" and "Bigger" only in the native mode.
  s.t_opts = o.mode == NRC_NATIVE ? o.opts : (o.opts & SO_AUTO);
  // The paths found are the same for every thread count; only the time differs.
  e->solv.search_threads =
      o.threads > 0 ? o.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  e->loop.exitflag = 0;  // an operation runs: the stop request is down
  return e;
}

}  // namespace kelvo::cli
