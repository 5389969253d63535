// One truth count over every target: the loop under the schedule and the
// ribbon modes.
//
// The full search is done once for several sizes. A search of a truths and
// one of more truths (same target, same parameters, same grid) walk the same
// tree up to level a - 1, so one search grown to a + LOOKAHEAD truths meets
// the logic of every size in between, each size's finds in the order its
// own search would meet them. That record is kept per target until the grid
// or the parameters change, and each size's loop stores its finds from it.
// Every search has the same work budget per size, and a record knows where
// each size's own search would have spent it, so a size ended by its budget
// is complete in the record. Where a record cannot tell what comes next (it
// stopped early on its store limit, or it kept no more finds of a size), the
// target is searched at that size alone, passing over the finds already
// stored, since a search's path does not depend on what becomes of its finds.
//
// The records of a size's targets may be made side by side on the search
// pool; the engine thread stores the finds target by target in the order a
// single thread would, so the stored paths, their order and every result do
// not depend on the number of threads.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

#include "control/engine.h"
#include "model/stop.h"
#include "solver/search_pool.h"
#include "solver/train.h"

namespace kelvo {

namespace {

constexpr int LOOKAHEAD = 7;  // sizes past the one asked that a record covers
// The deeper sizes may cost at most this many times the size asked for; a
// record that covers fewer sizes is made again for the next one.
constexpr int GROWTH = 2;
// The general phases find most logic at the first sizes, where searching
// deeper would be for nothing: their records start at this size, and their
// deeper levels may cost at most GENERAL_GROWTH times the size asked for.
constexpr int DEEP_FROM = 8;
constexpr int GENERAL_GROWTH = 1;

PermKey perm_key(const TrainState& T) {
  const TrParams& P = T.P;
  PermKey k;
  const int v[13] = {P.t_prob,  P.t_bars,  P.t_fish,  P.MAX_CAN, P.RLL_CAN, P.p_minim, P.p_limit,
                     P.AVERAGE, P.ADAPTER, P.USEGOLD, P.USE_RED, P.USE_POT, P.NO_SING};
  std::copy(std::begin(v), std::end(v), k.v);
  k.compiled = T.compiled_key;
  return k;
}

// Records every find of the sizes from..to, up to `cap` per size.
class RecordSink : public PermSink {
 public:
  RecordSink(TargetRecord& r, int cap, const std::atomic<bool>* abort) : r_(r), cap_(cap), abort_(abort) {}
  bool stop() override { return abort_ && abort_->load(std::memory_order_relaxed); }
  bool wants(int size) override {
    if (!r_.covers(size)) return false;
    if (static_cast<int>(r_.finds[size - r_.from].size()) < cap_) return true;
    r_.full[size - r_.from] = 1;
    return false;
  }
  bool find(const PermScratch& S, int, int size, uint32_t bits, int&) override {
    PermFind& f = r_.finds[size - r_.from].emplace_back();
    std::copy(S.qsets, S.qsets + size, f.qsets);
    f.bits = bits;
    f.KILL = S.KILL;
    f.LIVE = S.LIVE;
    f.p_perm = S.p_perm;
    // Once every size has its fill the search can end, as its own would.
    if (static_cast<int>(r_.finds[size - r_.from].size()) == cap_) ++filled_;
    return filled_ == r_.to - r_.from + 1;
  }

 private:
  TargetRecord& r_;
  int cap_;
  int filled_ = 0;
  const std::atomic<bool>* abort_;
};

// The engine thread's sink while it makes a record: the stop request reaches
// the workers through `abort`.
class EngineRecordSink : public RecordSink {
 public:
  EngineRecordSink(Engine& e, TargetRecord& r, int cap, std::atomic<bool>& abort)
      : RecordSink(r, cap, &abort), e_(e), abort_(abort) {}
  bool stop() override {
    if (stop_requested(e_)) abort_.store(true, std::memory_order_relaxed);
    return RecordSink::stop();
  }

 private:
  Engine& e_;
  std::atomic<bool>& abort_;
};

// A target searched at one size after its record: the first `skip` finds were stored already.
class ResumeSink : public PermSink {
 public:
  ResumeSink(Engine& e, int skip) : e_(e), skip_(skip) {}
  bool stop() override { return stop_requested(e_); }
  bool find(const PermScratch& S, int t, int a, uint32_t bits, int& limit) override {
    if (skip_ > 0) {
      --skip_;
      return false;
    }
    return tr_store_find(e_, S.qsets, a, S.KILL, S.LIVE, S.p_perm, t, bits, limit);
  }

 private:
  Engine& e_;
  int skip_;
};

struct Counters {
  int64_t nodes = 0, tries = 0, maxmaxp = 0, maxmaxz = 0, maxsperm = 0;
};

// Makes the record of target t for the sizes a..a + LOOKAHEAD, or for a
// alone when its tree grew too fast for that before.
void make_record(const TrainState& T, PermScratch& S, int t, int a, int cap, bool plain, TargetRecord& r,
                 PermSink& sink, Counters& c) {
  r = TargetRecord{};
  r.from = a;
  r.to = plain ? a : std::min(TR_MAXQ, a + LOOKAHEAD);
  r.plain = plain;
  r.finds.resize(r.to - r.from + 1);
  r.full.assign(r.to - r.from + 1, 0);
  S.reset_counters();
  int unlimited = 1 << 30;
  ribbon_perm_search(T, S, t, r.to, unlimited, sink, r.from, plain ? 0 : (T.P.t_rule >= 21 ? GENERAL_GROWTH : GROWTH));
  r.cut = S.cut;
  // A tree that grows too fast, or whose first size spends its whole budget:
  // one size per record from now on.
  if (!plain && (S.depth < r.from + 2 || S.cut || S.spent(r.from))) r.plain = true;
  // The sizes past the depth grown are known only where their budget ended them.
  int to = S.depth;
  while (to < r.to && S.spent(to + 1)) ++to;
  if (to < r.to) {
    r.to = to;
    r.finds.resize(r.to - r.from + 1);
    r.full.resize(r.to - r.from + 1);
  }
  c.nodes = S.nodes;
  c.tries = S.tries;
  c.maxmaxp = S.maxmaxp;
  c.maxmaxz = S.maxmaxz;
  c.maxsperm = S.maxsperm;
}

void merge_counters(TrainState& T, const Counters& c) {
  T.nodes += c.nodes;
  T.tries += c.tries;
  T.maxmaxp = std::max(T.maxmaxp, c.maxmaxp);
  T.maxmaxz = std::max(T.maxmaxz, c.maxmaxz);
  T.maxsperm = std::max(T.maxsperm, c.maxsperm);
}

PermRecords& records_for(TrainState& T) {
  auto& all = T.perm_records;
  if (!all.empty() && all.front()->stamp != T.grid_stamp) all.clear();
  const PermKey key = perm_key(T);
  for (auto& r : all)
    if (r->key == key) return *r;
  auto r = std::make_unique<PermRecords>();
  r->stamp = T.grid_stamp;
  r->key = key;
  r->rec.resize(T.q_inode);
  all.push_back(std::move(r));
  return *all.back();
}

// Stores target t's finds of size a as its own search would, searching it
// again past the record where the record cannot tell. Returns the finds met.
int store_finds(Engine& e, const TargetRecord& r, int t, int a, int limit) {
  TrainState& T = train(e);
  const int start_limit = limit;
  int found = 0;
  for (const PermFind& f : r.finds[a - r.from]) {
    ++found;
    if (tr_store_find(e, f.qsets, a, f.KILL, f.LIVE, f.p_perm, t, f.bits, limit) || limit <= 0) return found;
  }
  if (!r.more(a)) return found;
  PermScratch& S = T.perm;
  S.reset_counters();
  ResumeSink sink(e, found);
  found = ribbon_perm_search(T, S, t, a, limit, sink);
  tr_merge_search(e, S, t, a, start_limit, limit);
  return found;
}

TargetsEnd run_serial(Engine& e, int a, const TargetLoop& loop, bool& any) {
  TrainState& T = train(e);
  for (int t = 0; t < T.q_inode; ++t) {
    if (!m_test(T.TARGETS, t)) continue;
    if (stop_requested(e)) return TargetsEnd::stopped;
    if (run_solver(e, t, a, loop.limit()) > 0) any = true;
    if (loop.enough()) return TargetsEnd::enough;
  }
  return TargetsEnd::all;
}

// The records a size still needs, made by the workers and the engine thread.
struct Batch {
  const TrainState* T = nullptr;
  int a = 0, cap = 1;
  std::vector<int> targets;          // needing a record, in order
  std::vector<TargetRecord> rec;     // made here, moved to the cache when done
  std::vector<Counters> counters;
  std::vector<uint8_t> plain;
  std::unique_ptr<std::atomic<int>[]> state;  // 0 open, 1 taken, 2 done
  std::atomic<int> next{0};
  std::atomic<bool> abort{false};
  std::mutex m;
  std::condition_variable done;

  int take() {
    if (abort.load(std::memory_order_relaxed)) return -1;
    const int i = next.fetch_add(1);
    if (i >= static_cast<int>(targets.size())) return -1;
    state[i].store(1, std::memory_order_relaxed);
    return i;
  }
  void finish(int i) {
    {
      std::lock_guard<std::mutex> l(m);
      state[i].store(2, std::memory_order_release);
    }
    done.notify_all();
  }
};

}  // namespace

TargetsEnd run_targets(Engine& e, int a, const TargetLoop& loop, bool& any) {
  TrainState& T = train(e);
  // Records reach past the size asked in the schedule's phases of the full
  // search, which go through size after size while no target has logic (the
  // general ones from DEEP_FROM on); the ribbon modes stop at the first logic
  // and search size by size.
  const bool deep = (T.P.t_rule >= 10 && T.P.t_rule <= 15) || (T.P.t_rule >= 21 && T.P.t_rule <= 25 && a >= DEEP_FROM);
  const int threads = e.solv.search_threads;
  // The report lines tell each size's own search apart: those runs search size by size.
  if (T.P.SOLVER != 3 || T.P.t_report || !e.solv.search_records || (!deep && threads <= 1))
    return run_serial(e, a, loop, any);
  if (stop_requested(e)) return TargetsEnd::stopped;
  tr_compile(e);
  PermRecords& R = records_for(T);
  // Limits only fall while a size's loop stores paths: the first one bounds them all.
  const int cap = std::max(1, loop.limit());

  Batch b;
  b.T = &T;
  b.a = a;
  b.cap = cap;
  for (int t = 0; t < T.q_inode; ++t)
    if (m_test(T.TARGETS, t) && !R.rec[t].covers(a)) {
      b.targets.push_back(t);
      b.plain.push_back(R.rec[t].plain || !deep);
    }
  const int nb = static_cast<int>(b.targets.size());
  b.rec.resize(nb);
  b.counters.resize(nb);
  b.state = std::make_unique<std::atomic<int>[]>(nb);
  const bool parallel = threads > 1 && nb > 1;
  SearchPool* pool = nullptr;
  if (parallel) {
    if (!T.pool || T.pool->workers() != threads - 1) {
      T.pool.reset();
      T.pool = std::make_unique<SearchPool>(threads - 1);
      T.pool_scratch.clear();
      for (int i = 0; i < threads - 1; ++i) T.pool_scratch.push_back(std::make_unique<PermScratch>());
    }
    pool = T.pool.get();
    pool->begin([&b, &T](int slot) {
      PermScratch& S = *T.pool_scratch[slot];
      for (int i; (i = b.take()) >= 0;) {
        RecordSink sink(b.rec[i], b.cap, &b.abort);
        make_record(T, S, b.targets[i], b.a, b.cap, b.plain[i], b.rec[i], sink, b.counters[i]);
        b.finish(i);
      }
    });
  }
  auto close = [&](TargetsEnd end) {
    b.abort.store(true);
    if (pool) pool->end();
    return end;
  };
  // Makes the record of b.targets[i] (or waits for it), helping with the open ones.
  auto await = [&](int i) {
    while (b.state[i].load(std::memory_order_acquire) != 2) {
      if (stop_requested(e)) return false;
      const int k = b.take();
      if (k >= 0) {
        EngineRecordSink sink(e, b.rec[k], b.cap, b.abort);
        make_record(T, T.perm, b.targets[k], a, b.cap, b.plain[k], b.rec[k], sink, b.counters[k]);
        b.finish(k);
        continue;
      }
      std::unique_lock<std::mutex> l(b.m);
      b.done.wait_for(l, std::chrono::milliseconds(2),
                      [&] { return b.state[i].load(std::memory_order_acquire) == 2; });
    }
    return !b.abort.load() && !stop_requested(e);
  };

  int next_job = 0;
  for (int t = 0; t < T.q_inode; ++t) {
    if (!m_test(T.TARGETS, t)) continue;
    if (stop_requested(e)) return close(TargetsEnd::stopped);
    if (!R.rec[t].covers(a)) {
      const int i = next_job++;
      if (!await(i)) return close(TargetsEnd::stopped);
      merge_counters(T, b.counters[i]);
      R.rec[t] = std::move(b.rec[i]);
    }
    if (store_finds(e, R.rec[t], t, a, loop.limit()) > 0) any = true;
    if (loop.enough()) return close(TargetsEnd::enough);
  }
  return close(TargetsEnd::all);
}

}  // namespace kelvo
