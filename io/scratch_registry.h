// The scratch files this process is writing, for the signal handler that
// removes them (see scratch.h). Internal to the scratch-file code.
#pragma once

#include <string>

namespace kelvo {

// Lists path; returns its slot, or -1 when the registry is full (the file is
// then left to the next rewrite's stale-file sweep).
int scratch_register(const std::string& path);
// Takes a slot off the list; -1 is ignored.
void scratch_unregister(int slot);
// Removes every listed file; async-signal-safe.
void scratch_unlink_all();

}  // namespace kelvo
