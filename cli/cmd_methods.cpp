// kelvo-cli methods: the tree of a method arrangement, one item per line.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "io/xlogic_file.h"
#include "solver/arrangement_file.h"
#include "solver/catalogue.h"
#include "solver/method_tree.h"

namespace kelvo::cli {

namespace {

int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli methods: %s\n", msg.c_str());
  return 2;
}

int cmd_methods(const std::vector<std::string>& args) {
  int arr = 0;
  std::string settings;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "--arrangement" || a == "--settings") && i + 1 >= args.size())
      return fail("option '" + a + "' needs a value");
    if (a == "--arrangement") {
      const std::string v = args[++i];
      if (v == "user1")
        arr = 0;
      else if (v == "user2")
        arr = 1;
      else if (v == "default")
        arr = 2;
      else
        return fail("unknown arrangement '" + v + "' (user1, user2 or default)");
    } else if (a == "--settings") {
      settings = args[++i];
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = true;  // a damaged settings file is reported on stderr
  e->host = &host;
  if (settings.empty())
    default_arrangements(*e);
  else if (const int r = read_arrangements(*e, settings); r <= 0)
    return fail(r == 0 ? "cannot open settings file '" + settings + "'"
                       : xlogic_refusal("'" + settings + "'"));
  e->defs.meth_total = catalogue_meth_total();
  MethodTree t;
  load_tree(*e, t, e->defs.meth_total, arr);
  // The root and its categories start the line; each level below adds two blanks.
  for (int n : tree_order(t)) {
    const TreeItem& it = t.items[n];
    const int depth = tree_depth(t, n);
    std::fprintf(out(), "%*s%d %d %s\n", depth > 1 ? 2 * (depth - 1) : 0, "", it.state,
                 methname[it.cat].id, it.text.c_str());
  }
  return 0;
}

const CliCommand reg{"methods", "[--arrangement user1|user2|default] [--settings FILE]",
                     "print a method arrangement's tree: state, method id and name",
                     cmd_methods};

}  // namespace

}  // namespace kelvo::cli
