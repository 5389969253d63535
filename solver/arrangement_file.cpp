#include "solver/arrangement_file.h"

#include "control/engine.h"
#include "io/binio.h"

namespace kelvo {

namespace {

int16_t* table(Engine& e, int t) {
  int16_t* const tables[4] = {e.defs.mor_def, e.defs.mor_set, e.defs.mor_usr1, e.defs.mor_usr2};
  return tables[t];
}

}  // namespace

void default_arrangements(Engine& e) {
  for (int t = 0; t < 4; ++t)
    for (int p = 0; p < 256; ++p) table(e, t)[p] = static_cast<int16_t>(64 * p + 1);
}

int read_arrangements(Engine& e, const std::string& path) {
  BinFile f(path, "rb");
  if (!f) {
    default_arrangements(e);
    return 0;
  }
  // Entry 23 of the user arrangements marks a file too short to reach it.
  e.defs.mor_usr1[23] = 1234;
  e.defs.mor_usr2[23] = 1234;
  uint8_t buf[XLOGIC_BYTES];
  const size_t got = f.read(buf, sizeof buf);
  for (int t = 0; t < 4; ++t)
    for (int p = 0; p < 256; ++p) {
      const size_t off = 8 + 2 * (256 * static_cast<size_t>(t) + p);
      if (off + 2 <= got) table(e, t)[p] = get_i16(buf, static_cast<int>(off));
    }
  return 1;
}

}  // namespace kelvo
