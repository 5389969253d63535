// Rating a puzzle on the solver's scale: the size (truth count) of the
// hardest step of a step-by-step solution found with the stepped ribbon
// search. The puzzle maker compares this figure with its level.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

constexpr int RATE_HIST = 32;  // histogram slots: sizes 0..31, 31 and more in the last

// Rates puzzle (81 characters, '1'..'9' given, anything else empty) whose
// solution is sol (81 characters; nullptr: the engine's backtracker finds it).
// 0 for a puzzle without a unique solution, one solved or contradicted by
// singles, a stop request, or no logic up to 30 truths. Uses the engine's
// search grid and cube; the edit buffer is left alone.
double tr_rate_puzzle(Engine& e, const char* puzzle, const char* sol);

// Average of the n largest step sizes of a histogram of RATE_HIST counters
// (counter k = steps of k truths; counter 0 ignored); with fewer than n
// steps, the average over all of them; 0 when there are none.
double get_score(const int* histogram, int n);

}  // namespace kelvo
