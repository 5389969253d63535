#include "io/binio.h"

#include <unistd.h>

#include <filesystem>

#include "io/scratch.h"

namespace kelvo {

bool BinFile::sync() {
  if (!f_ || std::fflush(f_) != 0) return false;
  return ::fsync(fileno(f_)) == 0;
}

ScratchFile::ScratchFile(const std::string& target, const char* scratch_name) : target_(target) {
  std::filesystem::path t(target);
  std::filesystem::path dir = t.parent_path();
  scratch_ = (dir.empty() ? std::filesystem::path(scratch_name) : dir / scratch_name).string();
  file_.open(scratch_, "wb");
}

ScratchFile::~ScratchFile() {
  if (!committed_ && file_) abort();
}

void ScratchFile::abort() {
  file_.close();
  std::remove(scratch_.c_str());
}

bool ScratchFile::commit() {
  if (!file_) return false;
  bool ok = file_.sync();
  ok = file_.close() && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(scratch_, target_, ec);
  if (!ok || ec) {
    std::remove(scratch_.c_str());
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace kelvo
