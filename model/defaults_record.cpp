/*
 * Reads and writes the record's 16- and 32-bit option words byte by byte in little-endian order,
 * so the stored layout holds whatever the host's byte order and wherever the offset falls.
 */
#include "model/defaults_record.h"

#include "control/engine.h"

namespace kelvo {

uint16_t dfs_u16(const Engine& e, int offset) {
  const uint8_t* p = e.defs.dfss + offset;
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void dfs_set_u16(Engine& e, int offset, uint16_t v) {
  uint8_t* p = e.defs.dfss + offset;
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

int32_t dfs_i32(const Engine& e, int offset) {
  const uint8_t* p = e.defs.dfss + offset;
  // The top byte is widened to unsigned before the shift by 24 so that bytes 01 00 00 80 give
  // 0x80000001, read back as a negative int32.
  return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void dfs_set_i32(Engine& e, int offset, int32_t v) {
  uint8_t* p = e.defs.dfss + offset;
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

}  // namespace kelvo
