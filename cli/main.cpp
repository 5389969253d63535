// kelvo-cli: the headless front end on the Kelvo core.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/registry.h"
#include "model/cpu_check.h"

namespace kelvo::cli {

// The vector is a function-local static, so it is built on first use. CliCommand objects defined
// at namespace scope in other files call add() during static initialization, and a vector at
// namespace scope might not be constructed yet when that happens.
static std::vector<const CliCommand*>& registry() {
  static std::vector<const CliCommand*> all;
  return all;
}

// Called by every CliCommand constructor. Registration order follows static initialization, and
// usage() lists the commands in that order.
void CliCommand::add() { registry().push_back(this); }

const std::vector<const CliCommand*>& cli_commands() { return registry(); }

static void usage() {
  std::fprintf(stderr,
               "usage: kelvo-cli [--verbose] COMMAND [ARGS]\n"
               "  --verbose  also print the engine's log lines on stderr\n\ncommands:\n");
  // Each line shows the name padded to 8 columns and the usage padded to 36, then the help text.
  for (const CliCommand* c : registry())
    std::fprintf(stderr, "  %-8s %-36s %s\n", c->name, c->usage, c->help);
  std::fprintf(stderr,
               "\n'kelvo-cli COMMAND --help' prints a command's options.\n"
               "\nbig lists (rate, count, solve, find, export-text; make --count):\n"
               "  the list is read line by line and the results come out in input order as each is\n"
               "  ready; a line of more than 64 KiB is reported and skipped. A progress bar shows on a\n"
               "  terminal (--progress forces it, --quiet drops it and the summary). Ctrl-C stops\n"
               "  cleanly: every line written is whole; the exit status is 130 (143 for SIGTERM).\n"
               "  all cores of one machine:\n"
               "    kelvo-cli rate list.txt --threads $(nproc) > rated.tsv\n"
               "  across machines with GNU parallel (blocks of lines, output in input order):\n"
               "    parallel --pipe --keep-order -j2 kelvo-cli rate - --threads 1 < list.txt > rated.tsv\n"
               "    parallel --pipe --keep-order --sshlogin 8/host1,8/host2 kelvo-cli rate - --threads 1 \\\n"
               "      < list.txt > rated.tsv\n"
               "  a Slurm job array (--array=1-N; with --array=0-(N-1) give\n"
               "  --shard $((SLURM_ARRAY_TASK_ID + 1))/$SLURM_ARRAY_TASK_COUNT):\n"
               "    kelvo-cli rate list.txt --shard $SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT \\\n"
               "      > part.$SLURM_ARRAY_TASK_ID.tsv\n"
               "  --shard K/N takes the lines whose number is K modulo N; the N parts together hold every\n"
               "  line once: join them with cat (--format jsonl keeps each line's number).\n");
}

}  // namespace kelvo::cli

int main(int argc, char** argv) {
  using namespace kelvo::cli;
  // cpu_supports_build sets missing to the feature that is absent. The check runs before anything
  // else, so no command starts on a processor the message says the build cannot use.
  const char* missing = "";
  if (!kelvo::cpu_supports_build(missing)) {
    std::fprintf(stderr, "kelvo-cli: this build needs a processor with %s; build again with -DKELVO_ARCH=OFF\n",
                 missing);
    return 2;
  }
  // --verbose is recognized only as the very first argument; when it is there, the command name is
  // argv[2].
  int first = 1;
  if (argc > 1 && !std::strcmp(argv[1], "--verbose")) {
    set_verbose(true);
    first = 2;
  }
  // With no command given the usage goes out with status 2; an explicit --help or help gives
  // status 0.
  if (argc <= first || !std::strcmp(argv[first], "--help") || !std::strcmp(argv[first], "help")) {
    usage();
    return argc <= first ? 2 : 0;
  }
  const char* name = argv[first];
  // Everything after the command name becomes the command's arguments. Its option parser sees
  // neither the program name nor the command name.
  std::vector<std::string> args(argv + first + 1, argv + argc);
  for (const CliCommand* c : cli_commands())
    if (!std::strcmp(c->name, name)) {
      // start_output must come before the command and finish_output after it, so that a failed
      // final flush or close still changes the exit status.
      start_output();
      return finish_output(c->main(args));
    }
  std::fprintf(stderr, "kelvo-cli: unknown command '%s'\n", name);
  usage();
  return 2;
}
