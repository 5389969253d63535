// The solver subsystem's share of the engine: the methods cross references and
// the classifier's working state.
#pragma once

#include "solver/catalogue.h"
#include "solver/classify.h"
#include "solver/method_tree.h"

namespace kelvo {

struct Engine;

struct SolverState {
  MethodXref xref;
  // The three method trees of the solver window and the one shown.
  MethodTree xtree[NARRANGE];
  int tree_sel = 0;
  ClassState cls;
};

}  // namespace kelvo
