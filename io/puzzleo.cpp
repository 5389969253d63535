// The original givens kept with a case (`puzzleo`) and the URL check.
#include <strings.h>

#include <cstring>

#include "control/engine.h"

namespace kelvo {

namespace {
constexpr int32_t POW10[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Digit of column c in a row word; a damaged (negative) word has none.
int row_digit(int32_t row, int c) { return row < 0 ? 0 : (row / POW10[c]) % 10; }
}  // namespace

void save_puzzleo(Engine& e) {
  for (int r = 0; r < 9; ++r) {
    int32_t v = 0;
    for (int c = 0; c < 9; ++c) {
      const uint8_t* cell = e.cube.G99 + 81 * r + 9 * c;
      for (int d = 0; d < 9; ++d)
        if (cell[d] == 1) {
          v += (d + 1) * POW10[c];
          break;
        }
    }
    e.cs.puzzleo[r] = v;
  }
}

void restore_puzzleo(Engine& e) {
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      uint8_t* cell = e.cube.G99 + 81 * r + 9 * c;
      int digit = row_digit(e.cs.puzzleo[r], c);
      for (int d = 0; d < 9; ++d) cell[d] = digit ? (d + 1 == digit ? 1 : 0) : 2;
    }
}

int get_puzzleo(const Engine& e, char* out) {
  int lost = 0;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      int digit = row_digit(e.cs.puzzleo[r], c);
      out[9 * r + c] = static_cast<char>('0' + digit);
      if (digit && !(e.cube.G99[81 * r + 9 * c + digit - 1] & 1)) ++lost;
    }
  out[81] = 0;
  return lost;
}

namespace {

// ASCII only, whatever the locale.
bool digit(char ch) { return ch >= '0' && ch <= '9'; }
bool alnum(char ch) { return digit(ch) || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool hex(char ch) { return digit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }
bool url_char(char ch) { return alnum(ch) || (ch && std::strchr("-._~:/?#@&+,=%", ch)); }
bool host_char(char ch) { return alnum(ch) || ch == '-' || ch == '.' || ch == '_'; }

// [userinfo@]host[:port], the host starting with a letter or digit.
bool valid_authority(const char* a, size_t n) {
  const char* at = static_cast<const char*>(memrchr(a, '@', n));
  const size_t host = at ? static_cast<size_t>(at - a) + 1 : 0;
  if (!alnum(a[0]) || host >= n || !alnum(a[host])) return false;
  size_t k = host;
  while (k < n && host_char(a[k])) ++k;
  if (k < n && a[k] == ':') {
    const size_t digits = ++k;
    while (k < n && digit(a[k])) ++k;
    if (k == digits || k - digits > 5) return false;
  }
  return k == n;
}

}  // namespace

// The URL goes to the desktop's browser launcher, which may pass it through a
// shell. Allowed: the characters of an RFC 3986 URL except those a shell acts
// on ($ ' ( ) ; * ! and the brackets); & ? # = ~ and % stay, as queries and
// fragments need them. The host begins with a letter or digit.
bool valid_url(const char* url) {
  size_t n = strnlen(url, 100);
  if (n > 99) return false;
  size_t skip;
  if (!strncasecmp(url, "http://", 7))
    skip = 7;
  else if (!strncasecmp(url, "https://", 8))
    skip = 8;
  else
    return false;
  for (size_t k = skip; k < n; ++k) {
    if (!url_char(url[k])) return false;
    if (url[k] == '%' && !(k + 2 < n && hex(url[k + 1]) && hex(url[k + 2]))) return false;
  }
  const size_t end = std::strcspn(url + skip, "/?#") + skip;
  return end > skip && valid_authority(url + skip, end - skip);
}

}  // namespace kelvo
