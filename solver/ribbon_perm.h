// The full ribbon search as a pure function of the search grid: it reads the
// TrainState's tables and parameters and writes only its own scratch, so
// several searches (one per target) can run side by side on worker threads.
// What a search finds goes to a sink: the engine's sink stores it at once,
// a worker's sink records it for the engine to store later in target order.
#pragma once

#include <cstdint>
#include <vector>

#include "logic/perm.h"

namespace kelvo {

struct TrainState;

constexpr int TR_LEVELS = 64;  // truth levels a search keeps (TR_MAXQ)

// Search memory and results of one searching thread; allocated once, reused.
struct PermScratch {
  std::vector<Mask320> P0;  // per placement: the candidates it excludes
  std::vector<Mask320> B;   // per placement: excluded or chosen (blocked for the next truth)
  std::vector<int16_t> list[TR_LEVELS];
  std::vector<int> avg;     // AVERAGE's per-set counts
  uint32_t appended[324] = {};  // == stamp: the set is already on the level's list
  uint32_t stamp = 0;
  // The last find: its truths and what they prove.
  int qsets[TR_LEVELS + 1] = {};
  Mask320 KILL = {}, LIVE = {};
  int64_t p_perm = 0;
  // Counters of the search in hand (merged into the TrainState by the caller).
  int64_t nodes = 0, tries = 0, maxmaxp = 0, maxmaxz = 0, maxsperm = 0;
  bool max_perms = false;  // the placement store ran full ("max perms!")
  void reset_counters() {
    nodes = tries = maxmaxp = maxmaxz = maxsperm = 0;
    max_perms = false;
  }
};

class PermSink {
 public:
  virtual ~PermSink() = default;
  // Polled at every search node; true ends the search.
  virtual bool stop() = 0;
  // A find of a truths for target t (its truths and proof in S); limit is the
  // number of results still wanted. True ends the search.
  virtual bool find(const PermScratch& S, int t, int a, uint32_t bits, int& limit) = 0;
};

// The search for open candidate t with exactly a truths; returns the number of finds.
int ribbon_perm_search(const TrainState& T, PermScratch& S, int t, int a, int& limit, PermSink& sink);

// What the truths S.qsets[0..a-1] prove with every placement counted: sets
// S.KILL, S.LIVE, S.p_perm and returns the solver bits.
uint32_t tr_report(const TrainState& T, PermScratch& S, int t, int a);

}  // namespace kelvo
