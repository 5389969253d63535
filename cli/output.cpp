#include "cli/output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kelvo::cli {

namespace {

std::FILE* g_out = nullptr;
bool g_verbose = false;

}  // namespace

void start_output() {
  std::fflush(stdout);
  const int fd = dup(STDOUT_FILENO);
  // Standard output now shows on standard error; when that is closed too, nowhere.
  if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0 && null != STDOUT_FILENO) {
      dup2(null, STDOUT_FILENO);
      close(null);
    }
  }
  if (fd >= 0) g_out = fdopen(fd, "w");
  if (!g_out) {
    // Standard output was closed: a stream that takes no writes makes the
    // first line fail, and finish_output report it.
    if (fd >= 0) close(fd);
    g_out = std::fopen("/dev/null", "r");
  }
}

std::FILE* out() { return g_out ? g_out : stdout; }

int finish_output(int status) {
  std::fflush(stdout);  // the engine's lines, on stderr
  if (!g_out) return status;
  errno = 0;
  bool failed = std::fflush(g_out) != 0;
  int err = errno;
  failed |= std::ferror(g_out) != 0;
  if (std::fclose(g_out) != 0) {
    failed = true;
    if (!err) err = errno;
  }
  g_out = nullptr;
  if (!failed) return status;
  std::fprintf(stderr, "kelvo-cli: cannot write the output%s%s\n", err ? ": " : "",
               err ? std::strerror(err) : "");
  return status ? status : 1;
}

bool verbose() { return g_verbose; }
void set_verbose(bool on) { g_verbose = on; }

}  // namespace kelvo::cli
