/*
 * Declares the options shared by kelvo-cli commands on CLI11 and runs the parse for one command.
 * parse_decimal is the single number check behind add_number and --shard, and it supplies their
 * range messages. The callbacks of add_format and add_batch_options write straight into the
 * caller's Format or BatchOptions, so those objects must outlive app.parse. parse_options builds a
 * fresh App on each call and turns help requests and parse errors into exit statuses.
 */
#include "cli/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "cli/output.h"
#include "cli/registry.h"

namespace kelvo::cli {

bool parse_decimal(const std::string& text, long long lo, long long hi, long long& v) {
  // Only an optional sign and digits are allowed, so strtoll's leading blanks and other prefixes
  // are refused and "010" reads as 10. The 19-digit cap keeps the length bounded; a 19-digit value
  // above LLONG_MAX still fails through errno.
  size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (text.size() <= i || text.size() > i + 19) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  // strtoll reports overflow only by setting errno, so errno is cleared first.
  errno = 0;
  char* end = nullptr;
  v = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && *end == 0 && v >= lo && v <= hi;
}

CLI::Option* add_format(CLI::App& app, Format& f, bool with_text) {
  return app
      .add_option_function<std::string>(
          "--format",
          [&f, with_text](const std::string& s) {
            if (s == "tsv")
              f = Format::tsv;
            else if (s == "jsonl")
              f = Format::jsonl;
            else if (s == "text" && with_text)
              f = Format::text;
            else
              throw CLI::ValidationError("--format", std::string("takes ") +
                                                         (with_text ? "text, tsv or jsonl" : "tsv or jsonl") +
                                                         ", not '" + s + "'");
          },
          with_text ? "output form: text (default), tsv or jsonl" : "output form: tsv (default) or jsonl")
      ->type_name(with_text ? "text|tsv|jsonl" : "tsv|jsonl");
}

// hardware_concurrency may return 0 when it cannot tell; clamp turns that into 1 and caps the
// result at 64, the upper bound of --threads.
int default_threads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u)); }

void add_batch_options(CLI::App& app, BatchOptions& o) {
  o.threads = default_threads();
  add_number(app, "--threads", o.threads, 1, 64, "workers, each with an engine (default: one per core)");
  app.add_option_function<std::string>(
         "--shard",
         [&o](const std::string& s) {
           // "3/8" gives k 3 and n 8. "3", "0/8", "9/8" and "3/x" are all refused with the range
           // message.
           const size_t slash = s.find('/');
           long long k = 0, n = 0;
           if (slash == std::string::npos || !parse_decimal(s.substr(0, slash), 1, 1000000, k) ||
               !parse_decimal(s.substr(slash + 1), 1, 1000000, n) || k > n)
             throw CLI::ValidationError("--shard", "takes K/N with 1 <= K <= N <= 1000000, not '" + s + "'");
           o.shard_k = static_cast<int>(k);
           o.shard_n = static_cast<int>(n);
         },
         "only the lines whose number is K modulo N (K from 1 to N)")
      ->type_name("K/N");
  app.add_flag_callback("--progress", [&o] { o.progress = 1; }, "show the progress bar on stderr");
  app.add_flag_callback("--quiet", [&o] { o.quiet = true; }, "no progress bar and no summary");
}

int parse_options(const CliCommand& c, const std::function<void(CLI::App&)>& setup,
                  const std::vector<std::string>& args) {
  CLI::App app{c.help, std::string("kelvo-cli ") + c.name};
  app.footer(std::string("usage: kelvo-cli ") + c.name + " " + c.usage);
  setup(app);
  // CLI11's parse overload for a vector of strings takes the arguments in reverse order, so they
  // are reversed before the call.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // Help goes to the documented output, not stderr, and counts as success.
    std::fputs(app.help().c_str(), out());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "kelvo-cli %s: %s\nusage: kelvo-cli %s %s\n", c.name, e.what(), c.name, c.usage);
    return 2;
  }
  // -1 tells CliCommand::main to run the command on the parsed values.
  return -1;
}

}  // namespace kelvo::cli
