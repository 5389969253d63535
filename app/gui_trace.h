// The window's trace on its standard output: what the engine and the window
// are doing, line by line, for whoever debugs them or drives the window from
// a script. Quiet unless the environment asks for it (KELVO_TRACE set to
// anything but "" or "0").
#pragma once

namespace kelvo {

bool gui_trace();
// One trace line on standard output when tracing, printf-style, flushed.
void gui_tracef(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kelvo
