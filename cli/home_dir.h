// The directory of the running kelvo-cli: its home directory, with gfonts/.
#pragma once

#include <string>

namespace kelvo::cli {

std::string exe_dir();

}  // namespace kelvo::cli
