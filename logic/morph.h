// Grid morphs: transposing the grid and swapping rows, columns, bands and
// stacks by dragging.
//
// Placeholder until the morphs arrive: the drag does nothing.
#pragma once

namespace kelvo {

struct Engine;

// Starts (on 1) or ends (on 0) a morph drag at the cursor.
void morph_drag(Engine& e, int on);

}  // namespace kelvo
