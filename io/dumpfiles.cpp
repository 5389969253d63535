// The dump files "xdump.txt" (traces and chains) and "solver.txt" (solver
// trace) in the home directory, and chain recording.
//
// Each file is emptied on its first use after start-up and appended to
// afterwards. It is opened and closed for every write, so nothing is lost if
// the program ends without closing it. Like a puzzle file it is written only
// when it is a regular file: a link planted under its name is not followed and
// a pipe or device is not written to.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "control/engine.h"
#include "io/export.h"

namespace kelvo {

namespace {

// Opens the dump file for appending without following a link and without
// blocking on a pipe; only a regular file is written. The first use after
// start-up empties it.
FILE* open_dump(const std::string& path, bool fresh) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (!fresh && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* f = ::fdopen(fd, "a");
  if (!f) ::close(fd);
  return f;
}

int append_to(Engine& e, const char* file, bool& fresh, const char* text, int nl,
              const char* fail) {
  const std::string path = e.files.suddirname + "/" + file;
  FILE* f = open_dump(path, fresh);
  if (!f) {
    sim_log(e, fail, LOG_ERROR);
    return 0;
  }
  fresh = true;
  bool ok = true;
  if (text) ok = std::fputs(text, f) >= 0;
  if (nl) ok = std::fputc('\n', f) != EOF && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) sim_log(e, fail, LOG_ERROR);
  return ok ? 1 : 0;
}

}  // namespace

int dump_string(Engine& e, const char* text, int nl) {
  return append_to(e, "xdump.txt", e.xport.dump_fresh, text, nl, "Can't open dumpfile\n");
}

int solver_string(Engine& e, const char* text, int nl) {
  return append_to(e, "solver.txt", e.xport.solver_fresh, text, nl, "Can't open solver file\n");
}

void chain_display(Engine& e) {
  ExportState& x = e.xport;
  if (!x.chaining) {
    x.chaining = true;
    x.chain.clear();
    sim_log(e, "Chaining on\n", LOG_SUCCESS);
    return;
  }
  x.chaining = false;
  sim_log(e, "Chaining off\n", LOG_SUCCESS);
  if (x.chain.empty()) return;
  if (dump_string(e, x.chain.c_str(), 1)) sim_log(e, "Chain saved in xdump.txt\n", LOG_SUCCESS);
  x.chain.clear();
}

void chain_add_candidate(Engine& e, int n, char sign, char bracket) {
  ExportState& x = e.xport;
  if (!x.chaining || n < 0 || n >= NCAND) return;
  char buf[32];
  const int d = n % 9 + 1, r = n / 81 + 1, c = n % 81 / 9 + 1;
  if (bracket)
    std::snprintf(buf, sizeof buf, "[%c(%d)r%dc%d]", bracket, d, r, c);
  else
    std::snprintf(buf, sizeof buf, "(%d)r%dc%d", d, r, c);
  if (sign && !x.chain.empty()) x.chain += sign;
  x.chain += buf;
}

void chain_add_char(Engine& e, char ch) {
  static constexpr char kSeparators[] = ":[]{}=-+_*&!@#$%^|<>,.;";
  ExportState& x = e.xport;
  if (!x.chaining || ch == '\0') return;
  for (const char* p = kSeparators; *p; ++p)
    if (*p == ch) {
      x.chain += ch;
      return;
    }
}

}  // namespace kelvo
