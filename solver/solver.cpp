#include "solver/solver.h"

namespace kelvo {

void frate_malloc(Engine&) {}
void tr_master_solve(Engine&, int) {}

}  // namespace kelvo
