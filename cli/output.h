// Where kelvo-cli writes. A command's documented output goes to out(), the
// real standard output; from start_output() on, anything else the engine
// writes to standard output (traces, warnings) lands on standard error, so a
// script reading the output sees only the documented lines.
#pragma once

#include <cstdio>

namespace kelvo::cli {

// Moves the engine's standard output to standard error; out() keeps the real one.
void start_output();
// The documented output stream.
std::FILE* out();
// Flushes and closes the output. A failed write or close (a full disk, a
// closed pipe) is reported on stderr and turns a status of 0 into 1.
int finish_output(int status);

// Engine log lines echoed to stderr (kelvo-cli --verbose).
bool verbose();
void set_verbose(bool on);

}  // namespace kelvo::cli
