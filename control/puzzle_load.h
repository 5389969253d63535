// Loading a puzzle and pasting truths over it as the paste commands do, without
// the command loop: for kelvo-cli and the bench workloads.
#pragma once

#include <string>

namespace kelvo {

struct Engine;
class RecordingHost;

// Loads a puzzle or pencil-mark grid exactly as written, the peers of placed
// digits cleared; false with a message in err.
bool load_grid(Engine& e, const std::string& text, std::string& err);

// Pastes a set list of truths only over the loaded grid as path 0 and turns
// on edit mode A; false with the paste reader's complaint (from host's log)
// in err.
bool paste_truths(Engine& e, RecordingHost& host, const std::string& sets, std::string& err);

}  // namespace kelvo
