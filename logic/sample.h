// A sample for the methods library: the grid reduced to the logic of the
// current path ("Save Logic as Pattern"), saved as a case of its own while the
// grid itself is put back afterwards.
#pragma once

#include <cstdint>

#include "model/cube.h"

namespace kelvo {

struct Engine;

enum SampleKind : int {
  SAMPLE_PATTERN = 0,   // the pattern with the candidates its logic eliminates
  SAMPLE_NO_ELIMS = 1,  // the pattern alone
};

struct SampleBackup {
  uint8_t G99[NCAND];
};

// Reduces G99 to the current path's pattern: values stay, every live
// candidate outside the path's truths and links is cleared, and with
// SAMPLE_NO_ELIMS the candidates the logic eliminates go as well. The grid as
// it was goes to backup. False, with nothing changed, when the current path
// has no truths or the grid is too big for set logic.
bool prepare_sample(Engine& e, int kind, SampleBackup& backup);
void restore_sample(Engine& e, const SampleBackup& backup);

}  // namespace kelvo
