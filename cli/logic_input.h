// What the logic commands of kelvo-cli share: loading a puzzle as the paste
// reader does, and naming candidates.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {
struct Engine;
}

namespace kelvo::cli {

// Loads a puzzle or pencil-mark grid exactly as written, the peers of placed
// digits cleared; false with a message in err.
bool load_grid(Engine& e, const std::string& text, std::string& err);
// " 3r1c5 3r3c5": the live candidates whose kzbit has the bit.
std::string candidates_with(const Engine& e, uint8_t bit);

}  // namespace kelvo::cli
