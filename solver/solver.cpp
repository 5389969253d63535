#include "solver/solver.h"

#include "control/engine.h"
#include "solver/train.h"

namespace kelvo {

TrainState& train(Engine& e) { return *e.solv.tr; }

void frate_malloc(Engine&) {}
int tr_master_solve(Engine&, int) { return 0; }
void fixall_ae(Engine&) {}

}  // namespace kelvo
