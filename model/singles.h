// The singles sweep: one round of naked and hidden singles over the cube with
// contradiction and solved detection, and the peer clearing of placed digits.
#pragma once

namespace kelvo {

struct Engine;

// One round; mask bit j enables assignments from family j (1 rows, 2 columns,
// 4 cells, 8 boxes). Mask 0 only clears the peers of placed digits. Returns 1
// when something was assigned or cleared; sets g_error and g_game_done.
int clear_candidates(Engine& e, int mask);
// Clears the peers of every true candidate; returns how many were cleared.
int fix_ones_3d(Engine& e);
// Clears the live candidates sharing a set with candidate n; returns the count.
int clear_rncb(Engine& e, int n);
// Writes a state (2 live, otherwise 0) to every candidate sharing a set with n, then value into n.
void place_rncb(Engine& e, int n, int value);

}  // namespace kelvo
