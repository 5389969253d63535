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
};

}  // namespace kelvo
