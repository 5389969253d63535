// Reading the logic settings file ("xlogic.set", 2056 bytes, little-endian):
// meth_total (int32, not used when read), a reserved int32 (zero), then the
// four method arrangements mor_def, mor_set, mor_usr1 and mor_usr2, 256 int16
// each. The home directory's file and one named by the user (kelvo-cli
// methods --settings) are read the same way.
//
// Only a regular file is read, and only one that can be a settings file: at
// least its 8-byte head and one entry, at most 2056 bytes, a method count of
// 0..256 and a zero reserved word. Anything else (a directory, a pipe, an
// empty file, a text) is refused whole, with nothing changed.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

constexpr int XLOGIC_FILE_BYTES = 8 + 4 * 2 * 256;

enum class XlogicRead { ok, missing, not_settings };

// Reads the entries the file holds into the four tables (256 entries each);
// entries a short file does not hold keep their values.
XlogicRead read_xlogic_file(const std::string& path, int16_t* const tables[4]);

// The message for a refused file: "PATH is not a logic settings file".
std::string xlogic_refusal(const std::string& path);

}  // namespace kelvo
