// Crash-safe rewrite of a file: the new contents go to a scratch file in the
// target's own directory, which then replaces the target in one rename. At
// every moment either the old or the new file is complete under the target's
// name.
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

 private:
  std::string target_;
  std::string scratch_;
  BinFile file_;
  bool committed_ = false;
};

}  // namespace kelvo
