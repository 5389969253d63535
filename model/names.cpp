// Text names of sets and candidates, as shown in the log and written to the
// clipboard.
#include <cstdio>
#include <cstring>

#include "model/cube.h"
#include "control/engine.h"

namespace kelvo {

namespace {

constexpr int NAME_BUF = 16;

const char* set_name(char* buf, int id, bool link, bool out) {
  if (id & SET_LINK) link = true;
  id &= ~SET_LINK;
  if (id >= NSETS) {
    std::strcpy(buf, "***");
    return buf;
  }
  const int fam = id / 81, a = id % 81 / 9 + 1, b = id % 9 + 1;
  const char letter = __stype[fam + (link ? 5 : 0)];
  if (!out)
    std::snprintf(buf, NAME_BUF, "%c%d%d", letter, a, b);
  else if (fam == 2)
    std::snprintf(buf, NAME_BUF, "%d%c%d", a, letter, b);  // row, N, column
  else
    std::snprintf(buf, NAME_BUF, "%d%c%d", b, letter, a);  // digit, letter, house
  return buf;
}

bool is_cand(int n) { return n >= 0 && n < NCAND; }

// Flag 1 names a candidate by its compact analysis index: the candidate it
// stands for, or -1 when the current numbering has no such index.
int analysis_cand(const Engine& e, int n) {
  return n >= 0 && n < e.perm.g_inode && n < MAXCANS ? e.perm.r_index[n] : -1;
}

char ascii_digit(int v) { return static_cast<char>('0' + v); }

}  // namespace

const char* s2xs(int id) {
  thread_local char buf[NAME_BUF];
  return set_name(buf, id, false, false);
}

const char* s2xsl(int id) {
  thread_local char buf[NAME_BUF];
  return set_name(buf, id, true, false);
}

const char* s2xs_out(int id) {
  thread_local char buf[NAME_BUF];
  return set_name(buf, id, false, true);
}

const char* s2xsl_out(int id) {
  thread_local char buf[NAME_BUF];
  return set_name(buf, id, true, true);
}

const char* p2xp(const Engine& e, int n, int flags) {
  thread_local char buf[NAME_BUF];
  if (flags & P2XP_ANALYSIS) n = analysis_cand(e, n);
  if (!is_cand(n)) return std::strcpy(buf, "pxxx");
  const int r = n / 81 + 1, c = n % 81 / 9 + 1, d = n % 9 + 1;
  if (flags & P2XP_DIGITS)
    std::snprintf(buf, NAME_BUF, "%d%d%d", r, c, d);
  else
    std::snprintf(buf, NAME_BUF, "%c%d%d%d", (flags & P2XP_A) ? 'a' : 'p', r, c, d);
  return buf;
}

const char* p2xp_out(const Engine& e, int n, int flags) {
  thread_local char buf[NAME_BUF];
  if (flags & P2XP_ANALYSIS) n = analysis_cand(e, n);
  if (!is_cand(n)) return std::strcpy(buf, "pxxx");
  std::snprintf(buf, NAME_BUF, "%dr%dc%d", n % 9 + 1, n / 81 + 1, n % 81 / 9 + 1);
  return buf;
}

int p2xp_place(char* buf, int n, int ch, int mode) {
  if (mode == 2) {
    const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    buf[0] = letter ? static_cast<char>(ch) : '&';
    buf[1] = '.';
    return 2;
  }
  // Out-of-range candidates keep the field width so the grid stays aligned.
  const bool ok = is_cand(n);
  const char r = ok ? ascii_digit(n / 81 + 1) : 'x';
  const char c = ok ? ascii_digit(n % 81 / 9 + 1) : 'x';
  const char d = ok ? ascii_digit(n % 9 + 1) : 'x';
  if (mode == 1) {
    buf[0] = d;
    buf[1] = r;
    buf[2] = c;
    buf[3] = static_cast<char>(ch);
    return 4;
  }
  buf[0] = d;
  buf[1] = 'r';
  buf[2] = r;
  buf[3] = 'c';
  buf[4] = c;
  buf[5] = static_cast<char>(ch);
  return 6;
}

}  // namespace kelvo
