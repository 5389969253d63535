#include "logic/search.h"

namespace kelvo {

void find_permutations(Engine&) {}
void search_done(Engine&) {}
void clear_dead_candidates(Engine&) {}
void preset_virtual_node(Engine&) {}

}  // namespace kelvo
