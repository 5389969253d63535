/*
 * Opens puzzle files so that only a regular file under the given name is used, and takes an
 * exclusive flock for a read-modify-write. open_regular does the refusing open and maps errno to a
 * SudOpen result through open_error. open_sud_read hands the descriptor to a BinFile.
 * SudLock::acquire repeats four steps until one wait_ms deadline: open (optionally create), poll a
 * non-blocking flock, confirm the name still names the locked inode, and retry on a mismatch.
 * discard_created undoes a creation that received no bytes, and sud_open_message turns refused
 * results into log lines.
 */
#include "io/sud_open.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace kelvo {

namespace {

// O_NOFOLLOW makes open fail with ELOOP on a final symbolic link, hence symlink; EISDIR, ENXIO and
// ENODEV count as not_regular; any other errno is failed.
SudOpen open_error(int err) {
  switch (err) {
    case ENOENT:
      return SudOpen::missing;
    case ELOOP:
      return SudOpen::symlink;
    case EISDIR:
    case ENXIO:
    case ENODEV:
      return SudOpen::not_regular;
    default:
      return SudOpen::failed;
  }
}

// Opens without following a final link and without blocking on a pipe or a
// device; the descriptor is kept only for a regular file.
SudOpen open_regular(const std::string& path, int flags, int& fd, struct stat& st) {
  // O_NONBLOCK keeps the open itself from blocking on a FIFO or device; the 0666 mode only matters
  // with O_CREAT and is reduced by the umask.
  fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return open_error(errno);
  const bool stat_ok = ::fstat(fd, &st) == 0;
  // fstat on the descriptor, not stat on the name, checks the very file that was opened; an fstat
  // failure gives failed, a non-regular file not_regular, and fd is -1 in both cases.
  if (!stat_ok || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return stat_ok ? SudOpen::not_regular : SudOpen::failed;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return SudOpen::ok;
}

}  // namespace

SudOpen open_sud_read(const std::string& path, BinFile& f) {
  int fd;
  struct stat st {};
  SudOpen r = open_regular(path, O_RDONLY, fd, st);
  if (r != SudOpen::ok) return r;
  return f.adopt(fd, "rb") ? SudOpen::ok : SudOpen::failed;
}

SudOpen SudLock::acquire(const std::string& path, bool create, int wait_ms) {
  using clock = std::chrono::steady_clock;
  // Releases any earlier lock and clears created_, so discard_created only acts on a file made by
  // this call.
  close();
  path_ = path;
  created_ = false;
  // One deadline for the whole call: create races, lock polling and inode-mismatch reopenings all
  // share wait_ms. With wait_ms 0, a held lock gives busy after a single try.
  const auto deadline = clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    int fd;
    struct stat st {};
    bool made = false;
    SudOpen r = open_regular(path, O_RDWR, fd, st);
    if (r == SudOpen::missing && create) {
      // O_EXCL makes the create fail with EEXIST if another process made the name between the two
      // opens; errno is still that of the open when it returns here.
      r = open_regular(path, O_RDWR | O_CREAT | O_EXCL, fd, st);
      // Made by someone else meanwhile: open that one.
      if (r == SudOpen::failed && errno == EEXIST && clock::now() < deadline) continue;
      made = r == SudOpen::ok;
    }
    if (r != SudOpen::ok) return r;
    for (;;) {
      // LOCK_NB returns at once: EINTR retries immediately, EWOULDBLOCK is polled every 20 ms
      // until the deadline, then busy; any other error is failed.
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK || clock::now() >= deadline) {
        // errno is saved before close, which may overwrite it.
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? SudOpen::busy : SudOpen::failed;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // While this waited, the holder may have renamed a new file over the name
    // or removed it; then the lock belongs to a file nobody reads any more.
    struct stat now {};
    // lstat rather than stat, so a link now placed at the name does not match; st_ino and st_dev
    // together identify the file. On a mismatch the descriptor is closed and the loop reopens
    // whatever the name now holds, unless the deadline passed.
    if (::lstat(path.c_str(), &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev) {
      // created_ is set only on success, so discard_created never unlinks a file this object does
      // not hold.
      created_ = made;
      return file_.adopt(fd, "r+b") ? SudOpen::ok : SudOpen::failed;
    }
    ::close(fd);
    if (clock::now() >= deadline) return SudOpen::busy;
  }
}

// Unlinks only when the held file is still zero bytes and the name still points at it, so a file
// another process wrote into or replaced stays; created_ is cleared in every case, making a second
// call a no-op.
void SudLock::discard_created() {
  if (!created_ || !file_) return;
  struct stat mine {}, now {};
  if (::fstat(fileno(file_.get()), &mine) == 0 && mine.st_size == 0 &&
      ::lstat(path_.c_str(), &now) == 0 && now.st_ino == mine.st_ino && now.st_dev == mine.st_dev)
    ::unlink(path_.c_str());
  created_ = false;
}

std::string sud_open_message(SudOpen r, const std::string& path) {
  switch (r) {
    case SudOpen::symlink:
      return "The puzzle file is a symbolic link; it is not used: " + path + "\n";
    case SudOpen::not_regular:
      return "The puzzle file is not a regular file; it is not used: " + path + "\n";
    case SudOpen::busy:
      return "The puzzle file is in use by another program; try again: " + path + "\n";
    // ok, missing and failed give an empty string; the caller supplies its own message.
    default:
      return {};
  }
}

}  // namespace kelvo
