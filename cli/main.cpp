// kelvo-cli: the headless front end on the Kelvo core.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/registry.h"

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
  std::fprintf(stderr, "usage: kelvo-cli COMMAND [ARGS]\n\ncommands:\n");
  for (const CliCommand* c : registry())
    std::fprintf(stderr, "  %-8s %-36s %s\n", c->name, c->usage, c->help);
}

}  // namespace kelvo::cli

int main(int argc, char** argv) {
  using namespace kelvo::cli;
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "help")) {
    usage();
    return argc < 2 ? 2 : 0;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const CliCommand* c : cli_commands())
    if (!std::strcmp(c->name, argv[1])) return c->fn(args);
  std::fprintf(stderr, "kelvo-cli: unknown command '%s'\n", argv[1]);
  usage();
  return 2;
}
