/*
 * Implements BinFile's descriptor-level operations and ScratchFile, which writes a replacement for
 * a target file into a new, uniquely named file in the same directory. The constructor creates and
 * registers that file. commit syncs it, closes it and renames it over the target. abort, a failed
 * commit or destruction without a commit deletes it and frees its registry slot.
 */
#include "io/binio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "io/scratch.h"
#include "io/scratch_registry.h"

namespace kelvo {

bool BinFile::adopt(int fd, const char* mode) {
  close();
  // On failure the descriptor is closed here, so fd belongs to this call either way.
  f_ = ::fdopen(fd, mode);
  if (!f_) ::close(fd);
  return f_ != nullptr;
}

bool BinFile::close() {
  if (!f_) return true;
  bool ok = checked(std::fclose(f_) == 0);
  f_ = nullptr;
  return ok;
}

bool BinFile::sync() {
  if (!f_ || !flush()) return false;
  return checked(::fsync(fileno(f_)) == 0);
}

bool BinFile::write_through(long off, const void* buf, size_t n) {
  // Flushing first puts buffered stdio bytes on disk before the direct write, so the two paths
  // never land out of order; pwrite leaves the stream's file position unchanged.
  if (!flush()) return false;
  const auto* p = static_cast<const uint8_t*>(buf);
  while (n > 0) {
    ssize_t w = ::pwrite(fileno(f_), p, n, off);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write of zero bytes would loop forever, so it is reported as a full disk.
      if (w == 0) errno = ENOSPC;
      return checked(false);
    }
    p += w;
    off += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

long BinFile::size() const {
  struct stat st {};
  if (!f_ || ::fstat(fileno(f_), &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

// Flushing first keeps buffered bytes from being written after the cut and growing the file again.
bool BinFile::truncate(long n) { return flush() && checked(::ftruncate(fileno(f_), n) == 0); }

namespace {

// A name for a new scratch file: the prefix and six characters that differ
// from call to call and from process to process.
std::string scratch_candidate(const std::filesystem::path& dir, const char* prefix) {
  static std::atomic<uint64_t> counter{0};
  uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  x ^= static_cast<uint64_t>(::getpid()) << 32;
  x += 0x9E3779B97F4A7C15ull * ++counter;
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  static const char abc[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = std::string(prefix) + ".";
  // Takes six base-36 digits of x, lowest digit first.
  for (int k = 0; k < 6; ++k, x /= 36) name += abc[x % 36];
  return (dir.empty() ? std::filesystem::path(name) : dir / name).string();
}

}  // namespace

ScratchFile::ScratchFile(const std::string& target, const char* scratch_name) : target_(target) {
  const std::filesystem::path dir = std::filesystem::path(target).parent_path();
  remove_stale_scratch(dir.empty() ? "." : dir.string(), scratch_name);
  int fd = -1;
  // O_EXCL makes an existing name fail with EEXIST, which tries another name, up to 100 times; any
  // other error stops at once.
  for (int tries = 0; tries < 100 && fd < 0; ++tries) {
    scratch_ = scratch_candidate(dir, scratch_name);
    fd = ::open(scratch_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    err_ = errno;
    scratch_.clear();
    return;
  }
  ::flock(fd, LOCK_EX | LOCK_NB);  // a fresh file: marks it as being written
  slot_ = scratch_register(scratch_);
  // The replacement keeps the permission bits of the file it replaces.
  struct stat st {};
  // stat follows the target; only a regular file's permission bits are copied, otherwise the 0666
  // mode as narrowed by the umask stays.
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
  if (!file_.adopt(fd, "wb")) {
    err_ = errno;
    std::remove(scratch_.c_str());
    scratch_unregister(slot_);
    slot_ = -1;
    scratch_.clear();
  }
}

ScratchFile::~ScratchFile() {
  if (!committed_ && file_) abort();
}

void ScratchFile::abort() {
  file_.close();
  if (!scratch_.empty()) std::remove(scratch_.c_str());
  scratch_unregister(slot_);
  slot_ = -1;
}

bool ScratchFile::commit() {
  if (!file_) return false;
  bool ok = file_.sync();
  // close runs even when sync failed, and both results count.
  ok = file_.close() && ok;
  if (ok && std::rename(scratch_.c_str(), target_.c_str()) != 0) {
    err_ = errno;
    ok = false;
  }
  if (!ok) {
    std::remove(scratch_.c_str());
    scratch_unregister(slot_);
    slot_ = -1;
    return false;
  }
  scratch_unregister(slot_);
  slot_ = -1;
  committed_ = true;
  return true;
}

}  // namespace kelvo
