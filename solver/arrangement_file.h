// The logic settings file ("xlogic.set", 2056 bytes, little-endian) read from
// a path of the caller's choice: meth_total (int32, not used), a reserved
// int32, then mor_def, mor_set, mor_usr1 and mor_usr2, 256 uint16 each. The
// home directory's file is read and written with the defaults (io/defaults.h).
#pragma once

#include <string>

namespace kelvo {

struct Engine;

constexpr int XLOGIC_BYTES = 8 + 4 * 2 * 256;

// Every entry p of the four arrangements becomes 64 p + 1 (catalogue order,
// all checked), the arrangements of a missing file.
void default_arrangements(Engine& e);
// 1 when the file was read, 0 when it could not be opened (the arrangements
// then take their defaults), -1 when it is not a logic settings file (a
// directory, an empty file, a text: nothing changes). A short file leaves the
// entries it does not hold.
int read_arrangements(Engine& e, const std::string& path);

}  // namespace kelvo
