// Opening puzzle files, for reading and for a read-modify-write.
//
// Only a regular file is opened under a puzzle file's name: a symbolic link,
// a directory, a device or a pipe is refused, so that a write never lands in
// some other file and a read never hangs on a pipe or reads a device forever.
//
// A read-modify-write (saving, loading, which records the current case,
// inserting, deleting, pasting, importing) holds an exclusive advisory lock
// (flock) on the file from its first read to its last write, or to the rename
// of the rewritten file, so that two programs or two windows changing one
// file take turns instead of losing each other's cases. A rewrite renames a
// new file over the locked one; whoever waited on the old one sees the name
// point elsewhere and locks the new file instead.
#pragma once

#include <string>

#include "io/binio.h"

namespace kelvo {

enum class SudOpen { ok, missing, symlink, not_regular, busy, failed };

// Opens path read-only.
SudOpen open_sud_read(const std::string& path, BinFile& f);

// An exclusive lock on a puzzle file, held until the object goes or close().
class SudLock {
 public:
  SudLock() = default;
  ~SudLock() { close(); }
  SudLock(const SudLock&) = delete;
  SudLock& operator=(const SudLock&) = delete;

  // Opens path for update and locks it, waiting at most wait_ms for another
  // holder. With create, a missing file is made empty (an empty file is an
  // empty puzzle file); discard_created() removes it again.
  SudOpen acquire(const std::string& path, bool create, int wait_ms);
  BinFile& file() { return file_; }
  // Closes the file (checked) and so releases the lock.
  bool close() { return file_.close(); }
  // Removes the file this lock created, when nothing was written into it.
  void discard_created();

 private:
  std::string path_;
  BinFile file_;
  bool created_ = false;
};

// The log line of a refused open: a link, not a regular file, or locked by
// another program. Empty for the other results, whose messages belong to the
// operation.
std::string sud_open_message(SudOpen r, const std::string& path);

}  // namespace kelvo
