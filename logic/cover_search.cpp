// The depth-first cover-group search: every group of at most L candidate links
// whose masks (XMASK) together hold every truth candidate (TMASK).
//
// The search branches on the most constrained uncovered truth candidates:
// those in exactly one not-yet-chosen link, else exactly two, else three or
// more, and tries every link holding one of them. A node is its chosen-link
// set alone (its union and level follow from it), so a node reached again in
// another order is skipped: the groups found are the same, the work is not
// repeated for every order of the same links. A node whose open candidates
// need more links than the limit leaves, even at the widest link's count, is
// not expanded.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "control/engine.h"
#include "model/stop.h"
#include "logic/cover_groups.h"
#include "model/trace.h"

namespace kelvo {

namespace {

// Nodes remembered for the revisit check; past this the search goes on without it.
constexpr size_t MAXSEEN = size_t{1} << 19;

template <int W>
struct Bits {
  uint64_t w[W];
  bool operator==(const Bits& o) const { return std::memcmp(w, o.w, sizeof w) == 0; }
};

template <int W>
struct BitsHash {
  size_t operator()(const Bits<W>& b) const {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (uint64_t x : b.w) h = (h ^ x) * 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 31));
  }
};

template <int W>
struct Frame {
  Bits<W> chosen;  // links chosen before this branch
  Mask320 cover;   // their union
  int16_t link;    // the link this branch adds
  int16_t level;   // links chosen before it
};

// Log texts of one width: the size refusal and the push limit.
struct WidthTexts {
  const char* over;
};

template <int W>
bool bits_test(const Bits<W>& b, int i) {
  return (b.w[i >> 6] >> (i & 63)) & 1;
}

template <int W>
class Search {
 public:
  Search(Engine& e, int limit, int n) : e_(e), g_(e.cgroups), limit_(limit), n_(n) {}

  int run(const WidthTexts& t) {
    g_.nsols = 0;
    g_.npush = 0;
    int fewest = PB_NONE;
    Frame<W> root{};
    if (!expand(root.chosen, root.cover, 0)) return fail(t);
    while (!stack_.empty()) {
      Frame<W> f = stack_.back();
      stack_.pop_back();
      if (f.level >= limit_) continue;
      f.chosen.w[f.link >> 6] |= uint64_t{1} << (f.link & 63);
      m_or(f.cover, g_.XMASK[f.link]);
      const int level = f.level + 1;
      if (seen_.size() < MAXSEEN && !seen_.insert(f.chosen).second) continue;
      if (m_subset(g_.TMASK, f.cover)) {
        if (store(f.chosen)) {
          ++g_.nsols;
          if (level < fewest) fewest = level;
          if (g_.pb_nsol >= PB_STOREFULL || g_.nsols >= n_) break;
        }
        continue;
      }
      if (!expand(f.chosen, f.cover, level)) return fail(t);
    }
    return fewest;
  }

 private:
  int fail(const WidthTexts& t) {
    if (g_.npush >= g_.push_limit) {
      sim_log(e_, t.over, LOG_ERROR);
      if (W == 1)
        sim_trace(e_, "PBC2:limit  xpush=%lld of %d\n", static_cast<long long>(g_.npush),
                    static_cast<int>(PB_MAXPUSH));
    }
    return -1;
  }

  // Pushes the branches of a node; false on the push limit or a stop request.
  bool expand(const Bits<W>& chosen, const Mask320& cover, int level) {
    if (stop_requested(e_)) return false;
    if (level >= limit_) return true;  // its branches would all be skipped
    Mask320 open = g_.TMASK;
    m_andnot(open, cover);
    // Saturating counts 1, 2, 3+ of the open candidates over the unchosen links.
    Mask320 one = {}, two = {}, three = {};
    const int m = g_.nclet;
    int widest = 0;  // most open candidates one unchosen link holds
    for (int l = 0; l < m; ++l) {
      if (bits_test(chosen, l)) continue;
      Mask320 x = m_and_of(g_.XMASK[l], open);
      widest = std::max(widest, m_count(x));
      for (int i = 0; i < MASKWORDS; ++i) {
        three.w[i] |= two.w[i] & x.w[i];
        two.w[i] |= one.w[i] & x.w[i];
        one.w[i] |= x.w[i];
      }
    }
    // An open candidate no unchosen link holds: no group below this node.
    if (!m_subset(open, one)) return true;
    // Nor when even the widest links could not close it within the limit.
    const int nopen = m_count(open);
    if (widest == 0) return true;
    if ((nopen + widest - 1) / widest > limit_ - level) return true;
    Mask320 cls = one;
    m_andnot(cls, two);
    if (!m_any(cls)) {
      cls = two;
      m_andnot(cls, three);
      if (!m_any(cls)) cls = three;
    }
    // Pushed in descending order so the lowest link is tried first.
    for (int l = m - 1; l >= 0; --l) {
      if (bits_test(chosen, l) || !m_meets(g_.XMASK[l], cls)) continue;
      if (++g_.npush >= g_.push_limit) return false;
      stack_.push_back(
          Frame<W>{chosen, cover, static_cast<int16_t>(l), static_cast<int16_t>(level)});
    }
    return true;
  }

  // Adds a new group; false when the store holds it already.
  bool store(const Bits<W>& chosen) {
    CoverBits b{};
    for (int i = 0; i < W; ++i) b.w[i] = chosen.w[i];
    for (int i = 0; i < g_.pb_nsol; ++i)
      if (std::memcmp(&g_.groups[i], &b, sizeof b) == 0) return false;
    g_.groups.resize(g_.pb_nsol);
    g_.groups.push_back(b);
    ++g_.pb_nsol;
    return true;
  }

  Engine& e_;
  CoverGroupState& g_;
  const int limit_;
  const int64_t n_;
  std::vector<Frame<W>> stack_;
  std::unordered_set<Bits<W>, BitsHash<W>> seen_;
};

}  // namespace

int PB_cover_search(Engine& e, int limit, int n) {
  CoverGroupState& g = e.cgroups;
  if (g.nclet <= 0 || g.nclet > PB_MAXWIDTH || limit <= 0 || n <= 0) return PB_NONE;
  if (g.pb_nsol >= PB_STOREFULL) return PB_NONE;
  if (g.nclet <= 64) return Search<1>(e, limit, n).run({"PBC2: over limit\n"});
  if (g.nclet <= 128) return Search<2>(e, limit, n).run({"PBC4: over limit \n"});
  return Search<4>(e, limit, n).run({"PBC8:limit\n"});
}

}  // namespace kelvo
