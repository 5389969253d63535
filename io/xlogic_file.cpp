#include "io/xlogic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io/binio.h"

namespace kelvo {

namespace {

constexpr int kHead = 8;
constexpr int kMaxMethods = 256;

// Reads at most n bytes of a regular file (a link to one is fine) without
// blocking on a pipe or a device; -1 when it is none or cannot be read, -2
// when it is missing.
long read_regular(const std::string& path, uint8_t* buf, size_t n, bool& longer) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? -2 : -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  longer = static_cast<size_t>(st.st_size) > n;
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, buf + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      ::close(fd);
      return -1;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  ::close(fd);
  return static_cast<long>(got);
}

}  // namespace

XlogicRead read_xlogic_file(const std::string& path, int16_t* const tables[4]) {
  uint8_t buf[XLOGIC_FILE_BYTES];
  bool longer = false;
  const long got = read_regular(path, buf, sizeof buf, longer);
  if (got == -2) return XlogicRead::missing;
  if (got < kHead + 2 || longer) return XlogicRead::not_settings;
  const int32_t count = get_i32(buf, 0);
  if (count < 0 || count > kMaxMethods || get_i32(buf, 4) != 0) return XlogicRead::not_settings;
  for (int t = 0; t < 4; ++t)
    for (int p = 0; p < 256; ++p) {
      const long off = kHead + 2L * (256L * t + p);
      if (off + 2 <= got) tables[t][p] = get_i16(buf, static_cast<int>(off));
    }
  return XlogicRead::ok;
}

std::string xlogic_refusal(const std::string& path) {
  return path + " is not a logic settings file";
}

}  // namespace kelvo
