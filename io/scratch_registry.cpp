// The registry of scratch files being written, the signal handler that
// removes them, and the sweep of scratch files a killed writer left.
//
// The registry is the one piece of process-wide mutable state in the file
// code: a signal handler can reach nothing else. Its slots are claimed and
// released with atomic stores; the handler reads only slots marked ready and
// calls only unlink, which is async-signal-safe.
#include "io/scratch_registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <string>

#include "io/scratch.h"

namespace kelvo {

namespace {

constexpr int kSlots = 32;
constexpr int kPathMax = 4096;
enum : int { FREE = 0, CLAIMED = 1, READY = 2 };

struct Slot {
  std::atomic<int> state{FREE};
  char path[kPathMax];
};

Slot g_scratch[kSlots];
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free words");

void on_signal(int sig) {
  scratch_unlink_all();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

bool scratch_suffix(const char* s) {
  for (int k = 0; k < 6; ++k)
    if (!((s[k] >= 'a' && s[k] <= 'z') || (s[k] >= '0' && s[k] <= '9'))) return false;
  return s[6] == 0;
}

}  // namespace

int scratch_register(const std::string& path) {
  if (path.empty() || path.size() >= kPathMax) return -1;
  for (int k = 0; k < kSlots; ++k) {
    int expect = FREE;
    if (!g_scratch[k].state.compare_exchange_strong(expect, CLAIMED)) continue;
    std::memcpy(g_scratch[k].path, path.c_str(), path.size() + 1);
    g_scratch[k].state.store(READY);
    return k;
  }
  return -1;
}

void scratch_unregister(int slot) {
  if (slot >= 0 && slot < kSlots) g_scratch[slot].state.store(FREE);
}

void scratch_unlink_all() {
  for (Slot& s : g_scratch)
    if (s.state.load() == READY) ::unlink(s.path);
}

void install_scratch_cleanup() {
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal the caller's parent ignores (nohup, a background job) stays ignored.
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
}

int remove_stale_scratch(const std::string& dir, const char* prefix) {
  const std::string pre = std::string(prefix) + ".";
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return 0;
  const time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* ent = ::readdir(d)) {
    const char* name = ent->d_name;
    if (std::strncmp(name, pre.c_str(), pre.size()) != 0 || !scratch_suffix(name + pre.size()))
      continue;
    const std::string path = dir + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {}, again {};
    // A writer holds its scratch file locked; a fresh one may not be locked yet.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        now - st.st_mtime >= SCRATCH_STALE_SECONDS && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &again) == 0 && again.st_ino == st.st_ino &&
        again.st_dev == st.st_dev && ::unlink(path.c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(d);
  return removed;
}

}  // namespace kelvo
