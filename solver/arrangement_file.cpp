/*
 * Sets the four method arrangement tables, either to defaults (entry p of each becomes 64 p + 1,
 * so entry 3 is 193) or from a settings file through read_xlogic_file.
 */
#include "solver/arrangement_file.h"

#include "control/engine.h"
#include "io/binio.h"
#include "io/xlogic_file.h"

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
  int16_t* const tables[4] = {table(e, 0), table(e, 1), table(e, 2), table(e, 3)};
  // Entry 23 of the user arrangements marks a file too short to reach it.
  const int16_t keep[2] = {e.defs.mor_usr1[23], e.defs.mor_usr2[23]};
  e.defs.mor_usr1[23] = 1234;
  e.defs.mor_usr2[23] = 1234;
  switch (read_xlogic_file(path, tables)) {
    case XlogicRead::ok:
      return 1;
    case XlogicRead::not_settings:
      // A file rejected as not settings gets the two probe entries back, so nothing changes; any
      // other failure resets all four tables.
      e.defs.mor_usr1[23] = keep[0];
      e.defs.mor_usr2[23] = keep[1];
      return -1;
    case XlogicRead::missing:
    default:
      default_arrangements(e);
      return 0;
  }
}

}  // namespace kelvo
