// kelvo-cli methods: the tree of a method arrangement, one item per line.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "cli/registry.h"
#include "control/engine.h"
#include "solver/arrangement_file.h"
#include "solver/catalogue.h"
#include "solver/method_tree.h"

namespace kelvo::cli {

namespace {

// Every failure here exits with status 2.
int fail(const std::string& msg) {
  std::fprintf(stderr, "kelvo-cli methods: %s\n", msg.c_str());
  return 2;
}

struct MethodsArgs {
  // 0 is user1, 1 is user2 and 2 is default, as the --arrangement handler below sets it.
  int arr = 0;
  std::string settings;
};

void methods_options(CLI::App& app, MethodsArgs& a) {
  app.add_option_function<std::string>(
         "--arrangement",
         [&a](const std::string& v) {
           if (v == "user1")
             a.arr = 0;
           else if (v == "user2")
             a.arr = 1;
           else if (v == "default")
             a.arr = 2;
           else
             throw CLI::ValidationError("--arrangement", "unknown arrangement '" + v + "' (user1, user2 or default)");
         },
         "user1 (default), user2 or default")
      ->type_name("A");
  app.add_option("--settings", a.settings, "a settings file to read the arrangements from")->type_name("FILE");
}

int cmd_methods(MethodsArgs& a) {
  const int arr = a.arr;
  const std::string& settings = a.settings;

  auto e = std::make_unique<Engine>();
  RecordingHost host;
  host.echo_logs = true;  // a damaged settings file is reported on stderr
  e->host = &host;
  // Without --settings the built-in arrangements are loaded; a settings file that
  // read_arrangements cannot read ends the command.
  if (settings.empty())
    default_arrangements(*e);
  else if (!read_arrangements(*e, settings))
    return fail("cannot open settings file '" + settings + "'");
  // meth_total is set from the catalogue before load_tree, which receives it.
  e->defs.meth_total = catalogue_meth_total();
  MethodTree t;
  load_tree(*e, t, e->defs.meth_total, arr);
  // The root and its categories start the line; each level below adds two blanks.
  for (int n : tree_order(t)) {
    const TreeItem& it = t.items[n];
    const int depth = tree_depth(t, n);
    // The indent is two blanks per level below the first, so depth 3 gets 4 blanks and depths 0
    // and 1 get none. Each line then gives the item's state, its method id and its text.
    std::fprintf(out(), "%*s%d %d %s\n", depth > 1 ? 2 * (depth - 1) : 0, "", it.state,
                 methname[it.cat].id, it.text.c_str());
  }
  return 0;
}

const CliCommand reg{"methods", "[--arrangement user1|user2|default] [--settings FILE]",
                     "print a method arrangement's tree: state, method id and name",
                     methods_options, cmd_methods};

}  // namespace

}  // namespace kelvo::cli
