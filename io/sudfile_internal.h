// Helpers shared by the puzzle-file modules (not part of the public interface).
#pragma once

#include <cstring>

#include "io/case_record.h"

namespace kelvo {

struct Engine;

// Remembers the version and logs a wrong one; the data are used regardless.
void check_version(Engine& e, const SudHeader& h);
// Reads the header of a file about to be changed; a short header or a count
// outside 0..2000 is refused with a log line.
bool read_checked_header(Engine& e, BinFile& f, SudHeader& h);
// Rewrites the count and current-case fields in place, keeping the version.
bool write_header_fields(BinFile& f, int count, int current);

// Copies a case name into a SUD_NAMESIZE buffer, cut to 91 characters.
inline void set_case_name(char* name, const char* text) {
  size_t n = strnlen(text, CASE_NAME_MAX);
  std::memcpy(name, text, n);
  name[n] = 0;
}

}  // namespace kelvo
