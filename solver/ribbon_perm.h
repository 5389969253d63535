// The full ribbon search as a pure function of the search grid: it reads the
// TrainState's tables and parameters and writes only its own scratch, so
// several searches (one per target) can run side by side on worker threads.
// What a search finds goes to a sink: the engine's sink stores it at once,
// a worker's sink records it for the engine to store later in target order.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "logic/perm.h"

namespace kelvo {

struct TrainState;

constexpr int TR_LEVELS = 64;  // truth levels a search keeps (TR_MAXQ)

// The work one search of a truths may spend before it ends, in work units:
// one per search node and one per partial placement a node scans, builds or
// weighs. Work is charged to the level it belongs to, so a search grown to
// more truths knows what each smaller size's own search has spent at every
// point. About two seconds of one core of the reference machine; a count, so
// every result is the same on any machine, under any load and thread count.
constexpr int64_t PERM_WORK_BUDGET = 250000000;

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
  int64_t work = 0;        // work units spent (see PERM_WORK_BUDGET)
  bool max_perms = false;  // the placement store ran full ("max perms!")
  bool cut = false;        // ended before its tree was done (store, stop or limit)
  int depth = 0;           // the truth count it grew to
  // Bit s - 1: the own search of size s would have spent its work budget
  // here. The finds of such a size are all its own search makes, since it
  // ends at the same point.
  uint64_t spent_sizes = 0;
  bool spent(int size) const { return size >= 1 && size <= TR_LEVELS && (spent_sizes >> (size - 1) & 1); }
  void reset_counters() {
    nodes = tries = maxmaxp = maxmaxz = maxsperm = work = 0;
    max_perms = cut = false;
    spent_sizes = 0;
  }
};

class PermSink {
 public:
  virtual ~PermSink() = default;
  // Polled at every search node; true ends the search.
  virtual bool stop() = 0;
  // Whether a find of `size` truths is wanted (asked before its proof is
  // enumerated); a search of exactly a truths asks only for size a.
  virtual bool wants(int /*size*/) { return true; }
  // A find of a truths for target t (its truths and proof in S); limit is the
  // number of results still wanted. True ends the search.
  virtual bool find(const PermScratch& S, int t, int a, uint32_t bits, int& limit) = 0;
};

// The records the size loops keep of the full search (solver/train_targets.cpp):
// one find, with its truths and what they prove.
struct PermFind {
  int qsets[TR_LEVELS] = {};
  uint32_t bits = 0;
  Mask320 KILL{}, LIVE{};
  int64_t p_perm = 0;
};

// What one target's search met, for the sizes from..to.
struct TargetRecord {
  int from = 0, to = -1;
  std::vector<std::vector<PermFind>> finds;  // per size, in the order met
  std::vector<uint8_t> full;                 // the size had more finds than kept
  bool cut = false;                          // the search ended before its tree did
  bool plain = false;  // the target's tree grows too fast: one size per record
  bool covers(int a) const { return a >= from && a <= to; }
  bool more(int a) const { return cut || full[a - from]; }
};

// The parameters a full search depends on.
struct PermKey {
  int v[13] = {};
  uint64_t compiled = 0;
  bool operator==(const PermKey& o) const {
    return compiled == o.compiled && std::memcmp(v, o.v, sizeof v) == 0;
  }
};

// The records of one grid and parameter set.
struct PermRecords {
  uint32_t stamp = 0;
  PermKey key;
  std::vector<TargetRecord> rec;  // per open candidate
};

// The search for open candidate t with exactly a truths; returns the number of finds.
// With report_from below a, the search grows up to a truths and also reports
// the logic of every size from report_from on: the levels below a are the
// same as in the search of that size, so its finds come in the same order.
// With growth above 0 the levels past report_from may cost at most growth
// times the nodes of the levels before it (plus a few thousand): past that
// the search gives up its deepest level, one at a time; S.depth tells how
// deep it went to the end, and the finds of greater sizes are incomplete,
// except for those whose own work budget ended them (S.spent).
// Every size's search ends when it has spent T.perm_budget.
int ribbon_perm_search(const TrainState& T, PermScratch& S, int t, int a, int& limit, PermSink& sink,
                       int report_from = 0, int growth = 0);

// What the truths S.qsets[0..a-1] prove with every placement counted: sets
// S.KILL, S.LIVE, S.p_perm and returns the solver bits.
uint32_t tr_report(const TrainState& T, PermScratch& S, int t, int a);

}  // namespace kelvo
