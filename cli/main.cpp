// kelvo-cli: the headless front end on the Kelvo core.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/registry.h"
#include "model/cpu_check.h"

namespace kelvo::cli {

static std::vector<const CliCommand*>& registry() {
  static std::vector<const CliCommand*> all;
  return all;
}

CliCommand::CliCommand(const char* n, const char* u, const char* h, CliFn f)
    : name(n), usage(u), help(h), fn(f) {
  registry().push_back(this);
}

const std::vector<const CliCommand*>& cli_commands() { return registry(); }

static void usage() {
  std::fprintf(stderr,
               "usage: kelvo-cli [--verbose] COMMAND [ARGS]\n"
               "  --verbose  also print the engine's log lines on stderr\n\ncommands:\n");
  for (const CliCommand* c : registry())
    std::fprintf(stderr, "  %-8s %-36s %s\n", c->name, c->usage, c->help);
}

}  // namespace kelvo::cli

int main(int argc, char** argv) {
  using namespace kelvo::cli;
  const char* missing = "";
  if (!kelvo::cpu_supports_build(missing)) {
    std::fprintf(stderr, "kelvo-cli: this build needs a processor with %s; build again with -DKELVO_ARCH=OFF\n",
                 missing);
    return 2;
  }
  int first = 1;
  if (argc > 1 && !std::strcmp(argv[1], "--verbose")) {
    set_verbose(true);
    first = 2;
  }
  if (argc <= first || !std::strcmp(argv[first], "--help") || !std::strcmp(argv[first], "help")) {
    usage();
    return argc <= first ? 2 : 0;
  }
  const char* name = argv[first];
  std::vector<std::string> args(argv + first + 1, argv + argc);
  for (const CliCommand* c : cli_commands())
    if (!std::strcmp(c->name, name)) {
      start_output();
      return finish_output(c->fn(args));
    }
  std::fprintf(stderr, "kelvo-cli: unknown command '%s'\n", name);
  usage();
  return 2;
}
