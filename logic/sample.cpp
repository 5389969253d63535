/*
 * Cuts the grid down to the live candidates covered by the current path's truths and links so the
 * result can be saved as a sample. prepare_sample copies all of G99 into the backup before it
 * clears any cell, and restore_sample copies that backup back, so both calls must use the same
 * backup.
 */
#include "logic/sample.h"

#include <bitset>
#include <cstring>

#include "control/engine.h"
#include "logic/cover_run.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo {

bool prepare_sample(Engine& e, int kind, SampleBackup& backup) {
  const int n = e.cs.g_pathno;
  if (!cover_path_ok(e, n)) return false;
  // The display's analysis: the path's lists decoded and its eliminations marked.
  perm_display_path(e);
  const PermState& s = e.perm;
  if (s.g_overflow) return false;
  const CoverLists l = cover_lists(e, e.ebuf.sudpath[n]);
  if (l.nt == 0) return false;

  std::bitset<NCAND> pattern;
  auto take = [&](int id) {
    if (id < 0 || id >= NSETID) return;
    m_foreach(s.SET[id], [&](int k) { pattern.set(static_cast<size_t>(s.r_index[k])); });
  };
  // The low nine bits of each truth or link are taken as a set id. take skips ids outside [0,
  // NSETID).
  for (int i = 0; i < l.nt; ++i) take(l.truths[i] & 0x1FF);
  for (int i = 0; i < l.nl; ++i) take(l.links[i] & 0x1FF);

  std::memcpy(backup.G99, e.cube.G99, NCAND);
  for (int c = 0; c < NCAND; ++c) {
    uint8_t& g = e.cube.G99[c];
    if ((g & CUBE_STATE) != CUBE_LIVE) continue;
    const bool eliminated = s.kzbit[c] & KZ_ELIM;
    // Cells that are not live are left as they are. A live cell loses its state bits when it is
    // outside the pattern, or, with SAMPLE_NO_ELIMS, when the logic eliminates it.
    if (!pattern[c] || (kind == SAMPLE_NO_ELIMS && eliminated))
      g = static_cast<uint8_t>(g & ~CUBE_STATE);
  }
  return true;
}

void restore_sample(Engine& e, const SampleBackup& backup) {
  std::memcpy(e.cube.G99, backup.G99, NCAND);
}

}  // namespace kelvo
