// The options of kelvo-cli commands, declared on CLI11's parser: every
// number is decimal (a leading 0 is no octal), range-checked, and refused
// with its range in the message.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "cli/batch.h"

namespace kelvo::cli {

// A decimal number from lo to hi; false otherwise.
bool parse_decimal(const std::string& text, long long lo, long long hi, long long& v);

// Option name (e.g. "--threads") taking a decimal number from lo to hi into v.
template <class T>
CLI::Option* add_number(CLI::App& app, const std::string& name, T& v, long long lo, long long hi,
                        const std::string& help, const std::string& type = "N") {
  return app
      .add_option_function<std::string>(
          name,
          [&v, name, lo, hi](const std::string& s) {
            long long n;
            if (!parse_decimal(s, lo, hi, n))
              throw CLI::ValidationError(name, "takes a decimal number from " + std::to_string(lo) +
                                                   " to " + std::to_string(hi) + ", not '" + s + "'");
            v = static_cast<T>(n);
          },
          help)
      ->type_name(type);
}

// The output forms of rate, solve and count.
enum class Format { text, tsv, jsonl };

// --format tsv|jsonl (and "text" where the command has a text form of its own).
CLI::Option* add_format(CLI::App& app, Format& f, bool with_text);

// --threads N, --shard K/N, --progress, --quiet; threads defaults to one per core.
void add_batch_options(CLI::App& app, BatchOptions& o);

// One worker per core.
int default_threads();

}  // namespace kelvo::cli
