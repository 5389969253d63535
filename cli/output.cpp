#include "cli/output.h"

#include <cerrno>
#include <cstring>

namespace kelvo::cli {

namespace {

std::FILE* g_out = nullptr;
bool g_verbose = false;

}  // namespace

void start_output() {
  // The engine writes nothing of its own to standard output: its lines reach
  // the host, which shows them on standard error with --verbose.
  g_out = stdout;
  // One write per line: a line is never torn between two writes, so a reader
  // of a pipe never sees half of one, even when the program is killed while
  // the pipe is full.
  std::setvbuf(g_out, nullptr, _IOLBF, size_t(1) << 16);
}

std::FILE* out() { return g_out ? g_out : stdout; }

int finish_output(int status) {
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
