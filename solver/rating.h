// Rating a puzzle on the solver's scale: the size (truth count) of the
// hardest step of a step-by-step solution found with the stepped ribbon
// search. The puzzle maker compares this figure with its level.
#pragma once

#include <cstdint>

namespace kelvo {

struct Engine;

constexpr int RATE_HIST = 32;  // histogram slots: sizes 0..31, 31 and more in the last

// Why a rating ended. Only `rated` carries a value.
enum class RateEnd : uint8_t { rated, no_unique_solution, too_many_candidates, stopped };

// The value of a rated puzzle: 0 when singles solve it, else the size of its
// hardest step (1..30), or RATE_NO_STEP when some step needs more than 30
// truths.
constexpr int RATE_NO_STEP = 31;

struct Rating {
  RateEnd end = RateEnd::rated;
  double value = 0;  // meaningful only when end == RateEnd::rated
  bool rated() const { return end == RateEnd::rated; }
};

// The reason word of an unrated puzzle ("no-unique-solution",
// "too-many-candidates", "stopped"); "" for a rated one.
const char* rate_reason(RateEnd end);

// Rates puzzle (81 characters, '1'..'9' given, anything else empty) whose
// solution is sol (81 characters; nullptr: the engine's backtracker finds it).
// Uses the engine's search grid and cube; the edit buffer is left alone.
Rating tr_rate(Engine& e, const char* puzzle, const char* sol);

// The rated value, or -1 for a puzzle that could not be rated.
double tr_rate_puzzle(Engine& e, const char* puzzle, const char* sol);

// Average of the n largest step sizes of a histogram of RATE_HIST counters
// (counter k = steps of k truths; counter 0 ignored); with fewer than n
// steps, the average over all of them; 0 when there are none.
double get_score(const int* histogram, int n);

}  // namespace kelvo
