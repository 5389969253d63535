// Path signatures and the rejection of duplicate and superset paths.
//
// The searches insert every path they find, so the test compares 64-bit
// signatures first and reads the 42-byte bitmaps only when the signatures
// allow equality or inclusion. A signature is monotone: a subset of truths
// gives a subset of signature bits.
#include <cstring>

#include "control/engine.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

uint16_t word(const uint8_t* b, int i) {
  return static_cast<uint16_t>(b[2 * i] | (b[2 * i + 1] << 8));
}

}  // namespace

uint64_t path_signature(const uint8_t* truths) {
  uint64_t sig = 0;
  uint32_t prev = 0;
  for (int i = 0; i < BUSIZE / 2; ++i) {
    const uint32_t w = word(truths, i);
    if (w) sig |= uint64_t{1} << i;
    if (((prev >> 8) | (w << 8)) & 0xFFFF) sig |= uint64_t{1} << (21 + i);
    if (((prev >> 12) | (w << 4)) & 0xFFFF) sig |= uint64_t{1} << (42 + i);
    prev = w;
  }
  return sig;
}

int path_duplicate(Engine& e, int n, int nt) {
  EditBuffer& b = e.ebuf;
  const uint8_t* fresh = path_truths(b, n);
  const uint64_t sig = b.path_code[n];
  for (int j = n - 1; j >= 0; --j) {
    const SudPath& q = b.sudpath[j];
    // A path without truths holds no logic another one could contain.
    if (q.nsets > nt || q.nsets <= 0) continue;
    const uint8_t* old = path_truths(b, j);
    if (q.nsets == nt) {
      if (b.path_code[j] == sig && std::memcmp(old, fresh, BUSIZE) == 0) return 1;
    } else if ((b.path_code[j] & ~sig) == 0) {
      bool subset = true;
      for (int i = 0; i < BUSIZE && subset; ++i) subset = (old[i] & ~fresh[i]) == 0;
      if (subset) return 2;
    }
  }
  return 0;
}

}  // namespace kelvo
