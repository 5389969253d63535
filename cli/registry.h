// kelvo-cli commands register themselves here: one file per command family,
//   static const CliCommand reg{"cases", "FILE.sud", "print the name list", cmd_cases};
// A command returns the process exit status; errors go to stderr with a non-zero status.
#pragma once

#include <string>
#include <vector>

namespace kelvo::cli {

using CliFn = int (*)(const std::vector<std::string>& args);

struct CliCommand {
  CliCommand(const char* name, const char* usage, const char* help, CliFn fn);
  const char* name;
  const char* usage;
  const char* help;
  CliFn fn;
};

const std::vector<const CliCommand*>& cli_commands();

}  // namespace kelvo::cli
