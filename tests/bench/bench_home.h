// The benchmarks run from build/tests; the home directory (kelvo-cli, fonts) is build/home.
#pragma once

#include <unistd.h>

#include <string>

namespace kelvo::bench {

inline std::string home_dir() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string p(buf);
  return p.substr(0, p.rfind('/')) + "/../home";
}

}  // namespace kelvo::bench
