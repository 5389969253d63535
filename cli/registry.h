// kelvo-cli commands register themselves here: one file per command family.
// A command declares its options for the one option parser (cli/options.h)
// and runs on the values read:
//   struct CasesArgs { std::string file; };
//   void cases_options(CLI::App& app, CasesArgs& a) { app.add_option("FILE.sud", a.file)->required(); }
//   int cmd_cases(CasesArgs& a) { ... }
//   static const CliCommand reg{"cases", "FILE.sud", "print the name list", cases_options, cmd_cases};
// A command returns the process exit status; errors go to stderr with a non-zero status.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace kelvo::cli {

struct CliCommand;

// Declares the options of command c on a fresh parser (setup) and reads args
// with it: -1 when the command is to run, else the exit status (0 after
// --help, 2 after a usage error, its message on stderr).
int parse_options(const CliCommand& c, const std::function<void(CLI::App&)>& setup,
                  const std::vector<std::string>& args);

struct CliCommand {
  using Main = std::function<int(const std::vector<std::string>& args)>;

  template <class Args>
  CliCommand(const char* n, const char* u, const char* h, void (*setup)(CLI::App&, Args&),
             int (*run)(Args&))
      : name(n), usage(u), help(h) {
    main = [this, setup, run](const std::vector<std::string>& args) {
      Args a;
      const int status = parse_options(*this, [&](CLI::App& app) { setup(app, a); }, args);
      return status >= 0 ? status : run(a);
    };
    add();
  }
  const char* name;
  const char* usage;
  const char* help;
  Main main;

 private:
  void add();
};

const std::vector<const CliCommand*>& cli_commands();

}  // namespace kelvo::cli
