// A slow, plainly correct reference for the permutation analysis: it
// enumerates the permutations of a piece of logic by brute force over
// candidate indices, with no compact numbering, masks or exact cover.
//
// A permutation is a set of true candidates, all of them truth candidates,
// with exactly one in every truth and at most one in every link (exactly one
// in a link made only of truth candidates when links may be strong).
#pragma once

#include <algorithm>
#include <set>
#include <vector>

namespace kelvo::test {

struct RefLogic {
  std::vector<std::vector<int>> truths;  // live candidates of each truth
  std::vector<std::vector<int>> links;   // live candidates of each link
  bool strong = false;
};

struct RefResult {
  long count = 0;
  std::set<int> eliminations;  // candidate indices
  std::set<int> assignments;
  std::vector<int> rank0;  // indices into links
};

namespace ref_detail {

inline bool contains(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

inline int hits(const std::vector<int>& set, const std::vector<char>& on) {
  int k = 0;
  for (int c : set) k += on[c];
  return k;
}

// Truth i onward: a truth already hit keeps its one candidate, an empty one
// takes each of its candidates in turn. At most one per set is checked on the
// way (it only gets worse), everything exactly at the end.
template <class F>
void walk(const RefLogic& L, size_t i, std::vector<char>& on, F& found) {
  for (const auto& t : L.truths)
    if (hits(t, on) > 1) return;
  for (const auto& l : L.links)
    if (hits(l, on) > 1) return;
  if (i == L.truths.size()) {
    for (const auto& t : L.truths)
      if (hits(t, on) != 1) return;
    if (L.strong) {
      std::set<int> all;
      for (const auto& t : L.truths) all.insert(t.begin(), t.end());
      for (const auto& l : L.links) {
        bool inside = !l.empty();
        for (int c : l) inside = inside && all.count(c);
        if (inside && hits(l, on) != 1) return;
      }
    }
    found(on);
    return;
  }
  if (hits(L.truths[i], on) == 1) {
    walk(L, i + 1, on, found);
    return;
  }
  for (int c : L.truths[i]) {
    on[c] = 1;
    walk(L, i + 1, on, found);
    on[c] = 0;
  }
}

}  // namespace ref_detail

inline RefResult ref_analyse(const RefLogic& L) {
  using ref_detail::contains;
  RefResult r;
  std::set<int> truth_cands, link_cands;
  for (const auto& t : L.truths) truth_cands.insert(t.begin(), t.end());
  for (const auto& l : L.links) link_cands.insert(l.begin(), l.end());

  std::vector<std::vector<char>> perms;
  std::vector<char> on(729, 0);
  auto found = [&](const std::vector<char>& p) { perms.push_back(p); };
  ref_detail::walk(L, 0, on, found);
  r.count = static_cast<long>(perms.size());
  if (perms.empty()) return r;

  for (int c : truth_cands) {
    bool ever = false, always = true;
    for (const auto& p : perms) {
      ever = ever || p[c];
      always = always && p[c];
    }
    if (!ever) r.eliminations.insert(c);
    if (always) r.assignments.insert(c);
  }
  // A link candidate outside the truths dies when every permutation makes
  // another candidate of one of its links true.
  for (int c : link_cands) {
    if (truth_cands.count(c)) continue;
    bool dies = true;
    for (const auto& p : perms) {
      bool seen = false;
      for (const auto& l : L.links)
        if (contains(l, c))
          for (int x : l) seen = seen || (x != c && p[x]);
      dies = dies && seen;
    }
    if (dies) r.eliminations.insert(c);
  }
  for (size_t i = 0; i < L.links.size(); ++i) {
    bool every = true;
    for (const auto& p : perms) every = every && ref_detail::hits(L.links[i], p) > 0;
    if (every) r.rank0.push_back(static_cast<int>(i));
  }
  return r;
}

}  // namespace kelvo::test
