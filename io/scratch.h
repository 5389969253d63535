// Crash-safe rewrite of a file: the new contents go to a scratch file in the
// target's own directory, which then replaces the target in one rename. At
// every moment either the old or the new file is complete under the target's
// name.
//
// Each rewrite gets a scratch file of its own ("___temp.tmp." and a random
// suffix, created exclusively), so that rewrites of different files in one
// directory never write into each other's scratch file and a link planted
// under the scratch name is never followed. The new file keeps the target's
// permission bits.
//
// Nothing is left behind: while it is written a scratch file is locked
// (flock) and listed in a small process-wide registry, whose paths a signal
// handler (install_scratch_cleanup) removes when the program is interrupted.
// A scratch file that a killed program left anyway is removed by the next
// rewrite in its directory: one of this program's names, not locked by a
// writer, and not touched for a few seconds.
#pragma once

#include <string>

#include "io/binio.h"

namespace kelvo {

constexpr const char* SCRATCH_NAME = "___temp.tmp";

class ScratchFile {
 public:
  explicit ScratchFile(const std::string& target, const char* scratch_name = SCRATCH_NAME);
  ~ScratchFile();  // removes the scratch file unless committed
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  explicit operator bool() const { return static_cast<bool>(file_); }
  BinFile& file() { return file_; }
  const std::string& path() const { return scratch_; }

  // Flushes, syncs and renames the scratch file over the target; on failure
  // removes the scratch file and leaves the target as it was.
  bool commit();
  void abort();
  // errno of the first failure (creating, writing, syncing, closing or
  // renaming), 0 when none.
  int error() const { return err_ ? err_ : file_.error(); }

 private:
  std::string target_;
  std::string scratch_;
  BinFile file_;
  bool committed_ = false;
  int err_ = 0;
  int slot_ = -1;  // in the registry the signal handler empties
};

// Removes the scratch files a killed writer left in dir: names of
// prefix + "." + six letters or digits, regular files that no writer holds
// locked and that are at least SCRATCH_STALE_SECONDS old. Returns how many.
constexpr int SCRATCH_STALE_SECONDS = 2;
int remove_stale_scratch(const std::string& dir, const char* prefix = SCRATCH_NAME);

// Makes SIGINT, SIGTERM and SIGHUP remove the scratch files being written
// before the program ends as the signal would end it. For command-line use;
// the window program has its own shutdown.
void install_scratch_cleanup();

}  // namespace kelvo
