/*
 * Finds the directory of the running executable through /proc/self/exe, falling back to "." when
 * the link cannot be read.
 */
#include "cli/home_dir.h"

#include <unistd.h>

namespace kelvo::cli {

std::string exe_dir() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string p(buf);
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
}

}  // namespace kelvo::cli
