// Whether the processor runs the instructions this build was compiled for
// (the x86-64 level chosen at configure time; see KELVO_ARCH).
#pragma once

namespace kelvo {

// True when the running processor has every instruction set the build
// assumes; otherwise false and `missing` names what it lacks.
bool cpu_supports_build(const char*& missing);

}  // namespace kelvo
