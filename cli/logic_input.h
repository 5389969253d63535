// What the logic commands of kelvo-cli print: candidates by name.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {
struct Engine;
}

namespace kelvo::cli {

// " 3r1c5 3r3c5": the live candidates whose kzbit has the bit.
std::string candidates_with(const Engine& e, uint8_t bit);

}  // namespace kelvo::cli
