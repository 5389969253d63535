// The defaults record (808 bytes, "kelvo.dfs") and the logic settings tables ("xlogic.set").
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

constexpr int DFS_SIZE = 808;

struct DefaultsState {
  uint8_t dfss[DFS_SIZE] = {};  // the record as stored; option words at fixed offsets
  char imagedir[200] = "./images/";
  int32_t g_playmode = 0;
  int16_t mor_def[256] = {};
  int16_t mor_set[256] = {};
  int16_t mor_usr1[256] = {};
  int16_t mor_usr2[256] = {};
  int32_t meth_total = 0;
};

// Little-endian access to the option words of the defaults record.
uint16_t dfs_u16(const Engine& e, int offset);
void dfs_set_u16(Engine& e, int offset, uint16_t v);
int32_t dfs_i32(const Engine& e, int offset);
void dfs_set_i32(Engine& e, int offset, int32_t v);

}  // namespace kelvo
