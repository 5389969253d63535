// Helpers shared by the puzzle-file modules (not part of the public interface).
#pragma once

#include <cstring>
#include <string>

#include "io/case_record.h"
#include "io/sud_open.h"

namespace kelvo {

struct Engine;

// Remembers the version and logs a wrong one; the data are used regardless.
void check_version(Engine& e, const SudHeader& h);
// Reads and checks the file header: a short header or a negative count is
// refused as an invalid file, a count above 2000 with the file-limit message.
// An empty file is an empty puzzle file.
bool read_checked_header(Engine& e, BinFile& f, SudHeader& h);
// Opens a puzzle file for reading, or for a read-modify-write under its lock.
// A refusal is logged: with open_failed when the file is missing or cannot be
// opened (nullptr: a message with the file and the reason), with its own
// message for a link, a non-regular file or a lock held elsewhere.
bool open_for_read(Engine& e, BinFile& f, const std::string& path, const char* open_failed);
bool lock_for_update(Engine& e, SudLock& lock, const std::string& path, bool create,
                     const char* open_failed);
// Logs a failed write, flush, sync, close or rename of a puzzle file.
void log_write_failure(Engine& e, const std::string& path, int err);
// Rewrites the count and current-case fields in place, keeping the version.
bool write_header_fields(BinFile& f, int count, int current);

// Copies a case name into a SUD_NAMESIZE buffer, cut to 91 characters.
inline void set_case_name(char* name, const char* text) {
  size_t n = strnlen(text, CASE_NAME_MAX);
  std::memcpy(name, text, n);
  name[n] = 0;
}

}  // namespace kelvo
