// Naming the finds of the chaotic search (installed into SearchState::name_find).
#pragma once

namespace kelvo {

struct Engine;

// Analyses stored path pathno as its truths and classifies it.
void search_name_find(Engine& e, int pathno);

}  // namespace kelvo
