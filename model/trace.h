// The engine's developer trace: lines that say what a search or a pass is
// doing, for whoever debugs it. They go through the Host like every other
// engine line, marked LOG_TRACE: the window leaves them out of its log (and
// prints them on its standard output only when asked to trace), kelvo-cli
// shows them with --verbose, the tests can read them.
#pragma once

namespace kelvo {

struct Engine;

// Log level flag of a trace line (combined with a LOG_ colour).
constexpr int LOG_TRACE = 0x2000;

// One trace line, printf-style; a newline is added when the text has none.
void sim_trace(Engine& e, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace kelvo
