// The chaotic logic search and the edit-buffer steps around it.
//
// Placeholders until the search arrives: each does nothing.
#pragma once

namespace kelvo {

struct Engine;

void find_permutations(Engine& e);
void search_done(Engine& e);
void clear_dead_candidates(Engine& e);
void preset_virtual_node(Engine& e);

}  // namespace kelvo
