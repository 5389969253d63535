// The solver subsystem's share of the engine: the methods cross references,
// the classifier's working state, the solver window's settings and the
// ribbon searches' state.
#pragma once

#include <memory>

#include "solver/catalogue.h"
#include "solver/classify.h"
#include "solver/method_tree.h"
#include "solver/solver_settings.h"

namespace kelvo {

struct Engine;
struct TrainState;  // solver/train.h: search grid, truth lists, search memory, step state

struct SolverState {
  SolverState();
  ~SolverState();
  SolverState(const SolverState&) = delete;
  SolverState& operator=(const SolverState&) = delete;

  MethodXref xref;
  // The three method trees of the solver window and the one shown.
  MethodTree xtree[NARRANGE];
  int tree_sel = 0;
  ClassState cls;
  // What the solver window edits.
  SolverSettings set;
  // The master solve's and ribbon searches' state (allocated with the engine;
  // its big pools grow on first use).
  std::unique_ptr<TrainState> tr;
  // Threads the full ribbon search may use, the engine thread included (1: it alone).
  int search_threads = 1;
  // false: every size's targets are searched one by one on the engine thread,
  // the loop the records and the threads must agree with.
  bool search_records = true;
  // Set while a solve or find runs (train_running).
  bool train_running = false;
};

}  // namespace kelvo
