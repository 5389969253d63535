// mm_classify: the top of the classification cascade, the rank, singles,
// locked candidates and pairs, and the rules for rank 2 and above.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "display/grid.h"
#include "logic/cover_groups.h"
#include "logic/edit_buffer.h"
#include "model/cube.h"
#include "model/defaults_record.h"
#include "solver/catalogue.h"
#include "solver/class_internal.h"

namespace kelvo {

const char* const fish_name[7] = {"X-Wing",   "Swordfish", "Jellyfish", "Starfish",
                                  "Whale",    "Leviathan", "Greatfish"};
const char* const subset_name[5] = {"Pair", "Triple", "Quad", "Penta Set", "Hexa Set"};
// The last two subset sizes share one hidden id.
const int hidden_id[5] = {101, 103, 105, 107, 107};

// Row picks one of seven id rows and s is clamped to the columns 0 to 6, so a size outside that
// range reads an end column: s = 9 reads column 6 and s = -1 reads column 0. The last columns of
// each row repeat ids, so the largest sizes share a method id.
int fish_id(FishRow row, int s) {
  static const int ids[7][7] = {
      {110, 111, 112, 113, 114, 115, 115}, {117, 118, 119, 120, 121, 122, 122},
      {130, 131, 132, 133, 134, 134, 134}, {135, 136, 137, 138, 139, 139, 139},
      {142, 143, 144, 145, 146, 147, 147}, {149, 150, 151, 152, 153, 154, 154},
      {156, 157, 158, 159, 160, 161, 161}};
  return ids[row][std::clamp(s, 0, 6)];
}

// Overwrites both the method id and the class text. vsnprintf cuts the text at CLASSIC_SIZE - 1
// characters and always ends it with a terminator, so class_append can find the end again.
void class_set(Engine& e, int id, const char* fmt, ...) {
  ClassState& c = e.solv.cls;
  c.ID = id;
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(c.classic, sizeof c.classic, fmt, ap);
  va_end(ap);
}

// Writes from the current terminator and uses only the room that is left. When classic is already
// full (n = 199), the room is 1 and only the terminator is rewritten.
void class_append(Engine& e, const char* text) {
  ClassState& c = e.solv.cls;
  const size_t n = std::strlen(c.classic);
  std::snprintf(c.classic + n, sizeof c.classic - n, "%s", text);
}

void class_trace(Engine& e, const char* name) {
  if (e.solv.cls.trace) sim_logf(e, LOG_PLAIN, "%s\n", name);
}

// Returns an empty text for a slot outside the vector and for a slot that was grown but never
// named.
const char* path_class(const Engine& e, int pathno) {
  const auto& v = e.solv.cls.pclass;
  return pathno >= 0 && pathno < static_cast<int>(v.size()) ? v[pathno].c_str() : "";
}

// Slots outside 0..NPATHSLOT-1 are ignored. Growing the vector to pathno + 1 gives the skipped
// slots empty names, and a null name is stored as empty.
void set_class_name(Engine& e, int pathno, const char* name) {
  if (pathno < 0 || pathno >= NPATHSLOT) return;
  auto& v = e.solv.cls.pclass;
  if (static_cast<int>(v.size()) <= pathno) v.resize(pathno + 1);
  v[pathno] = name ? name : "";
}

int classify_stored_path(Engine& e, int pathno, int options) {
  // The statistics read e.perm, so another path's analysis would name this path wrongly.
  // MC_DISPLAY is stripped so that a search's call writes no trace or ALS report and leaves the
  // display's ALS marks alone.
  if (pathno < 0 || pathno >= NPATHSLOT || e.perm.last_path != pathno) return 0;
  return mm_classify(e, pathno, 99, options & ~MC_DISPLAY);
}

// ---- rank ----

int get_rank_cover(Engine& e, SudPath& p, int mode) {
  ClassState& c = e.solv.cls;
  // overlap ends as 1 only when the exact cover search found no cover.
  c.overlap = 0;
  if (p.nsets > 25) return -1;
  // More than 25 truths gives an unknown rank. A bare single, or a path whose nanal equals its
  // truth count, ranks 0 without any search.
  if ((p.nsets == 1 && c.nset == 1 && c.tsize[0] == 1) || p.nanal == p.nsets) return 0;
  const int r = p.nanal - p.nsets;
  if (p.nsets < 2) return r;
  const int k = DLX_cover_sp(e, p, r);
  // The rank is the cover count less the truth count: with 4 truths and a cover of 6 sets, the
  // rank is 2.
  if (k > 0) return k - p.nsets;
  c.overlap = 1;
  if (mode == 0) {
    uint16_t links[CLASS_MAXL];
    for (int j = 0; j < c.nlet; ++j) links[j] = static_cast<uint16_t>(c.lsp[j]);
    const int easy = PB_cover_easy(e, p, c.CMASK, links, c.nlet, 0, std::max(r, 0));
    if (easy > 0) return easy - p.nsets;
    // Without a cover, the estimate r stands when it is at most 8, and a negative result also
    // gives -1. Mode 1 skips straight to -1.
    if (easy == 0) return r <= 8 ? r : -1;
  }
  return -1;
}

// ---- singles ----

namespace {

// Scans the cell's nine cube bytes and reports the first digit in CUBE_TRUE state, 0-based. digit
// is written only when one is found.
bool solved_cell(const Engine& e, int cell, int* digit = nullptr) {
  for (int d = 0; d < 9; ++d)
    if ((e.cube.G99[9 * cell + d] & CUBE_STATE) == CUBE_TRUE) {
      if (digit) *digit = d;
      return true;
    }
  return false;
}

}  // namespace

// Flag 0 takes truth 0 as it stands, while a nonzero flag looks for the first truth of size 1. The
// tests run from the most specific name down: last digit, full house by row, column and box, then
// the number of houses where the candidate is alone.
int class_single(Engine& e, int flag) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_single");
  int t = 0;
  if (flag)
    while (t < c.nset && c.tsize[t] != 1) ++t;
  if (t >= c.nset || c.tsize[t] != 1) {
    sim_log(e, "singset\n", LOG_ERROR);
    return 0;
  }
  int cand = -1;
  m_foreach(c.T[t], [&](int n) { cand = cand_of(e, n); });
  // A candidate number packs 81 * row + 9 * column + digit: candidate 100 is row 1, column 2,
  // digit 1.
  const int r = cand / 81, col = cand % 81 / 9, d = cand % 9;
  int placed = 0;
  for (int cell = 0; cell < 81; ++cell) {
    int v;
    if (solved_cell(e, cell, &v) && v == d) ++placed;
  }
  // Eight cells already hold the digit, so this single places the ninth.
  if (placed == 8) {
    class_set(e, 4, "Single, Last Digit");
    return 1;
  }
  auto solved_in = [&](auto cell_of) {
    int k = 0;
    for (int m = 0; m < 9; ++m) k += solved_cell(e, cell_of(m));
    return k;
  };
  // Box index, row-major: row 4, column 7 gives 3 * 1 + 2 = 5.
  const int box = 3 * (r / 3) + col / 3;
  if (solved_in([&](int m) { return 9 * r + m; }) == 8) {
    class_set(e, 5, "Single, Full House, Row");
    return 1;
  }
  if (solved_in([&](int m) { return 9 * m + col; }) == 8) {
    class_set(e, 5, "Single, Full House, Column");
    return 1;
  }
  if (solved_in([&](int m) {
        // The m-th cell of the box, row-major: box 5 with m = 4 gives 9 * (3 + 1) + 6 + 1 = 43.
        return 9 * (3 * (box / 3) + m / 3) + 3 * (box % 3) + m % 3;
      }) == 8) {
    class_set(e, 5, "Single, Full House, Box");
    return 1;
  }
  int alone = 0, which = -1;
  for (int f = 0; f < 4; ++f)
    if (set_live(e, bu_candset(cand, f), nullptr) == 1) {
      ++alone;
      which = f;
    }
  static const char* const one[4] = {"Single, Hidden, Row", "Single, Hidden, Column",
                                     "Single, Naked", "Single, Hidden, Box"};
  switch (alone) {
    case 1:
      // A naked single gets id 3 and a hidden single id 2. A candidate alone in several houses at
      // once gets id 6.
      class_set(e, which == 2 ? 3 : 2, "%s", one[which]);
      break;
    case 2:
      class_set(e, 6, "Single, Two House");
      break;
    case 3:
      class_set(e, 6, "Single, Three House");
      break;
    case 4:
      class_set(e, 6, "Single, Last");
      break;
    default:
      class_set(e, 6, "Single");
  }
  return 1;
}

// ---- rank 2 and above ----

// A rank-2 chain by its overlaps: three-way, reduced, or any other.
static void name_rank2_chain(Engine& e, bool reduced) {
  // The three-way overlap is tested first, so it wins over a reduced chain.
  if (e.solv.cls.max_killet == 3)
    class_set(e, 196, "Chain, 3-Way Overlap");
  else if (reduced)
    class_set(e, 198, "Chain, Reduced");
  else
    class_set(e, 251, "Other Chains");
}

int class_rank2(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_rank2");
  const int u1 = c.ulink[1], u2 = c.ulink[2], u3 = c.ulink[3], u4 = c.ulink[4];
  // reduced needs the rank to reach min_killet and triplets to be nonzero.
  const bool reduced = c.rank >= c.min_killet && c.triplets;
  if (u2 == c.nset) {
    if (class_r2_kraken(e)) return 1;
    name_rank2_chain(e, reduced);
    return 1;
  }
  // When nn equals the truth count, the ALS name is taken only if a best cover exists, its form is
  // at least 4, the logic is reduced and class_rank1_als_nn_pro accepts. Otherwise the generic
  // all-cell name stands.
  if (c.nn == c.nset) {
    class_trace(e, "class_rank2_als");
    als_cover_search(e, 7);
    if (best_als_cover(e) >= 0 && c.alsform >= 4 && reduced && class_rank1_als_nn_pro(e))
      return 1;
    class_set(e, 251, "All Cell Rank 2 Logic");
    return 1;
  }
  if (class_kraken_set(e)) return 1;
  class_trace(e, "class_r2vector");
  // Only the low 26 bits of the method vector take part in these shape matches.
  const uint32_t v26 = c.vector & 0x3FFFFFF;
  if (reduced && v26 == 0x14902e0) {
    class_set(e, 200, "Branched Chain, reduced");
    // Dual End needs exactly rank + nset + 2 links: with rank 2 and 5 truths, that is 9.
    if (c.nlet == c.rank + c.nset + 2 && c.nkill >= 2 && c.nlsat == 0) class_append(e, ", Dual End");
    return 1;
  }
  if (!reduced && v26 == 0x16d0090) {
    class_set(e, 196, "Chain, 3-Way Overlap");
    return 1;
  }
  // Chain shapes: one branch (a truth with three neighbours), two branches,
  // or more.
  class_trace(e, "class_r2chain");
  // Example: 6 truths with u2 = 5 and u3 = 1 is one branch. more_b also holds for u3 = 1 and u4 =
  // 1, since 1 + 2 = 3.
  const bool one_b = c.nset == u2 + 1 && u3 == 1;
  const bool two_b = u1 == 0 && ((c.nset == u2 + 2 && u3 == 2) ||
                                 (c.nset == u2 + 1 && u3 == 0 && u4 == 1));
  const bool more_b = u3 > 2 || u3 + 2 * u4 > 2;
  if (one_b || two_b || more_b) {
    class_trace(e, one_b ? "class_r2chain_1b" : two_b ? "class_r2chain_2b" : "class_r2chain_nb");
    name_rank2_chain(e, reduced);
    // Only this branch marks the class as a chain; the earlier rank-2 names leave CF_CHAIN clear.
    c.CF |= CF_CHAIN;
    return 1;
  }
  if (class_r2_kraken(e)) return 1;
  if (reduced)
    class_set(e, 248, "Rank 2 Logic, reduced");
  else
    class_set(e, 251, "Rank 2 Logic,");
  return 1;
}

int class_rankn(Engine& e) {
  ClassState& c = e.solv.cls;
  class_trace(e, "class_rankn");
  // Rank 2 never comes here from classify_path. This case takes rank -1, and rank 1 when
  // class_rank1 declined.
  if (c.rank < 3) {
    class_set(e, 252, "Unknown Logic!");
    return 1;
  }
  if (c.rank == 3 && c.max_killet == 4) {
    class_set(e, 197, "Chain, 4-Way Overlap");
  } else if (c.rank == 3 && c.max_killet == 3) {
    if (c.min_killet <= 3 && c.triplets)
      class_set(e, 196, "Chain, 3-Way Overlap");
    else
      class_set(e, 251, "Rank %d Logic", c.rank);
  } else if (c.rank >= c.min_killet && c.triplets) {
    class_set(e, 248, "Rank %d Logic, reduced", c.rank);
  } else {
    class_set(e, 251, "Rank %d Logic", c.rank);
  }
  return 1;
}

// ---- the cascade ----

namespace {

// The path's old results are cleared before any early return, so a refused path keeps no earlier
// classification. store then copies the results into the path on each classified exit.
int classify_path(Engine& e, int pathno, int maxrank, int options) {
  ClassState& c = e.solv.cls;
  if (pathno < 0 || pathno >= NPATHSLOT) return 0;
  SudPath& p = e.ebuf.sudpath[pathno];
  // 1.
  if (p.nsets > MAXANALPATH) return 0;
  // 2.
  p.score = 0;
  p.id = 0;
  p.ssize = 0;
  p.cf = 0;
  p.flags &= ~(PF_RANKED | PF_CLASSIFIED);
  // Clears the slot's name only when the vector already reaches it; shorter vectors read as empty
  // anyway.
  if (pathno < static_cast<int>(c.pclass.size())) c.pclass[pathno].clear();
  c.rank = -1;
  c.ID = 0;
  c.CF = 0;
  c.classic[0] = 0;
  c.doneflag = 0;
  c.alsbest = -1;
  c.als_nals = c.alstype = c.alsform = 0;
  c.alsmask = -1;
  e.als.doneflag = 0;
  ++c.stamp;
  c.trace = (options & MC_DISPLAY) && c.trace_option && c.display_logs;
  // The ALS report explains the cells the display highlights, so it follows
  // the highlight option.
  c.als_report = (options & MC_DISPLAY) && (e.cs.g_dispmode & DM_ALS) && c.display_logs;
  // With the path display off, the result is 1 but the path is left unclassified, with the fields
  // reset above.
  if (c.nopath) return 1;
  auto store = [&](int result) {
    p.cslot = static_cast<int16_t>(c.alsbest);
    // A single digit bit in n_bits, for example 0x10, marks logic on one digit only.
    if (c.nset > 0 && c.n_bits && std::popcount(static_cast<unsigned>(c.n_bits)) == 1)
      c.CF |= CF_ONLYDIGIT;
    p.flags |= PF_CLASSIFIED;
    p.cf = c.CF;
    p.id = static_cast<int16_t>(c.ID);
    if (p.nsets > 2) p.ssize = static_cast<int16_t>(p.ssize - c.bi_val);
    set_class_name(e, pathno, c.classic);
    return result;
  };
  // 3.
  if (e.loop.g_assign >= 81 || e.perm.g_assign >= 81) {
    class_set(e, 0, "Solution");
    return store(1);
  }
  // 4.
  if (p.nsets <= 0) {
    class_set(e, 0, "----");
    return store(1);
  }
  // An analysis with no eliminations and no assignments is named but not stored through store, so
  // the path is not marked classified and the result is 0.
  if (e.perm.g_kill == 0 && e.perm.g_live == 0) {
    class_set(e, 0, "----");
    set_class_name(e, pathno, c.classic);
    return 0;
  }
  // 5.
  if (p.aurcause & 1) {
    class_set(e, 0, "AUR Elimination");
    return store(1);
  }
  if (p.aurcause & 2) {
    class_set(e, 0, "AUR Assignment");
    return store(1);
  }
  // 6.
  get_gstats(e, pathno);
  if (m_meets(c.KMASK, c.CMASK)) {
    class_trace(e, "cannibal");
    class_set(e, 249, "Cannibalized Logic");
    return store(1);
  }
  // 7.
  c.CF = CF_CLASSIFIED | CF_NORMAL;
  // 8.
  if (c.nset == 1 && c.nlet == 0 && c.tsize[0] == 1) {
    class_set(e, 0, "Single, Bare");
    return store(1);
  }
  // 9.
  if (c.tripsets > 0) {
    bool singles = true;
    for (int i = 0; i < c.nset; ++i) singles = singles && c.tsize[i] == 1;
    if (c.nset == 4 && c.nlet == 0 && singles) {
      class_set(e, 0, "Single, Last Digit");
      return store(1);
    }
    if (c.nn > 0 || c.ln > 0 || c.nset > 8) {
      class_set(e, 251, "Overlap Truths");
      return 0;
    }
    c.rank = get_rank_cover(e, p, c.rank0_mode ? 1 : 0);
    get_kill_stats(e);
    make_vector(e);
    class_onedigit(e);
    return store(1);
  }
  // 10.
  if (c.uncovered) {
    class_set(e, 250, "Uncovered Candidates");
    c.CF = CF_NORMAL | CF_UNCOVERED;
    return store(1);
  }
  // 11.
  get_kill_stats(e);
  c.rank = get_rank_cover(e, p, c.rank0_mode ? 1 : 0);
  // An unknown rank of -1 is refused only in rank-0 mode; otherwise it passes the maxrank test.
  // PF_RANKED is set only past both tests.
  if (c.rank0_mode && c.rank == -1) return 0;
  if (c.rank > maxrank) return 0;
  p.rank = static_cast<int16_t>(c.rank);
  p.flags |= PF_RANKED;
  make_vector(e);
  // Floored at 0: nlsat 3 and nspan 1 give a lock of 2.
  c.lock = std::max(c.nlsat - c.nspan, 0);
  // 12.
  if (c.nset == 1) {
    if (c.tsize[0] == 1) {
      class_single(e, 0);
    } else if (set_family(c.ssp[0]) != 2 && c.nspan == 1) {
      class_trace(e, "class_lockcan");
      // A single truth of family 3 with one span is named pointing, and any other family except 2
      // is named claiming.
      if (set_family(c.ssp[0]) == 3)
        class_set(e, 8, "Locked candidates, pointing");
      else
        class_set(e, 9, "Locked candidates, claiming");
    } else {
      class_set(e, 0, "Single Set Logic!");
    }
    return store(1);
  }
  // 13.
  if (c.Ps[1] == c.nset) {
    // Flag 1 makes class_single look for the first truth of size 1.
    class_single(e, 1);
    return store(1);
  }
  // 14.
  if (c.nn == 0 && c.ln == 0) {
    class_onedigit(e);
    return store(1);
  }
  // 15.
  if (c.nset == 2 && c.sameset) {
    // Two naked cells make a naked pair. Otherwise the house is taken from whichever of nr and nc
    // is 2, with box as the fallback, unless more than two spans make it locked.
    if (c.nn == 2) {
      class_set(e, 100, c.nspan > 2 ? "Naked Pair, Locked" : "Naked Pair");
    } else if (c.nspan > 2) {
      class_set(e, 101, "Hidden Pair, Locked");
    } else {
      class_set(e, 101, c.nr == 2   ? "Hidden Pair, Row"
                        : c.nc == 2 ? "Hidden Pair, Column"
                                    : "Hidden Pair, Box");
    }
    return store(1);
  }
  // 16.
  if (c.rank != 0) {
    // When class_rank1 declines, rank 1 falls to class_rankn, which names it Unknown Logic.
    if (c.rank == 1 && class_rank1(e)) return store(1);
    if (c.rank == 2)
      class_rank2(e);
    else
      class_rankn(e);
    return store(1);
  }
  // 17.
  class_rank0(e);
  return store(1);
}

}  // namespace

int mm_classify(Engine& e, int pathno, int maxrank, int options) {
  // The cover searches of the rank stop at a stop request. Called from the
  // display, the classification runs as an operation of its own, as the
  // display's analysis does: the idle state would read as a stop. Inside a
  // running search the search's stop state is left alone.
  const int before = e.loop.exitflag.load();
  // A display call made while exitflag is 1 clears the flag for the cover searches and puts back 1
  // afterwards; every other call leaves the flag as it finds it.
  const bool own = (options & MC_DISPLAY) && before != 0;
  if (own) e.loop.exitflag = 0;
  // The display's call shows the ALS cells of its result afresh.
  if (options & MC_DISPLAY) clear_als_marks(e);
  // Reset on every call, so store's cslot never carries the ALS cover of an earlier path.
  e.solv.cls.alsbest = -1;
  const int r = classify_path(e, pathno, maxrank, options);
  if (own) e.loop.exitflag = before;
  // Only logic named after its ALS or AHS shows the cover's cells.
  if ((options & MC_DISPLAY) && (e.cs.g_dispmode & DM_ALS) &&
      (e.solv.cls.CF & (CF_ALS | CF_AHS)))
    highlight_als_rc(e);
  return r;
}

namespace {

// FNV-1a over what decides the display's classification and its logs: the
// path, its sets, the analysis results, the grid and the two log options.
uint64_t display_signature(const Engine& e, int n) {
  // These are the 64-bit FNV-1a offset basis and prime.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* data, size_t len) {
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < len; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  const SudPath& p = e.ebuf.sudpath[n];
  // Counts are clamped to the list capacities, so mix never reads past the arrays. Hashing the
  // counts in opts also keeps two lists with the same bytes but different lengths apart.
  const int nt = std::clamp<int>(p.nsets, 0, MAXLISTSETS);
  const int nl = std::clamp<int>(p.nlsets, 0, MAXLISTSETS);
  const PermState& s = e.perm;
  const int nk = std::clamp(s.g_kill, 0, MAXKILL), nv = std::clamp(s.g_live, 0, MAXLIVE);
  const int opts[] = {n, nt, nl, nk, nv, static_cast<int>(e.cs.g_dispmode & DM_ALS),
                      e.solv.cls.trace_option ? 1 : 0};
  mix(opts, sizeof opts);
  if (nt) mix(&e.ebuf.ssd[p.ssets], sizeof(uint16_t) * nt);
  if (nl) mix(&e.ebuf.lsd[p.lsets], sizeof(uint16_t) * nl);
  mix(s.killlist, sizeof(int16_t) * nk);
  mix(s.livelist, sizeof(int16_t) * nv);
  mix(e.cube.G99, sizeof e.cube.G99);
  return h;
}

}  // namespace

// A path that is out of range, or analysed by another path, leaves no name and no owner. Illegal,
// limited or bad-assumption paths are not classified, and only the illegal one gets a text.
void classify_display_path(Engine& e) {
  GridState& G = e.grid;
  G.path_name_of = -1;
  G.path_name[0] = 0;
  clear_als_marks(e);
  const int n = e.cs.g_pathno;
  if (e.loop.g_pathcount <= 0 || n < 0 || n >= e.loop.g_pathcount || n >= NPATHSLOT) return;
  if (e.perm.last_path != n) return;
  const SudPath& p = e.ebuf.sudpath[n];
  G.path_name_of = n;
  if (p.flags & PF_ILLEGAL) {
    std::snprintf(G.path_name, sizeof G.path_name, "%s", "Illegal Logic");
    return;
  }
  if (p.flags & (PF_LIMIT | PF_BADASSUME)) return;
  // "Show Logic Classes" traces the classification in the log. Every frame
  // names the shown path again; the trace and the ALS report are written
  // once for each new piece of logic, not again for a mere redraw.
  ClassState& c = e.solv.cls;
  // The trace option is read again on every frame, so changing the setting takes effect at the
  // next draw.
  c.trace_option = dfs_u16(e, DFS_DISPLAY) & DISP_LOGIC_CLASSES;
  const uint64_t sig = display_signature(e, n);
  c.display_logs = sig != c.shown_sig;
  c.shown_sig = sig;
  mm_classify(e, n, 99, MC_DISPLAY);
  // Restored so that every other display call may log again; only a redraw with an unchanged
  // signature stays silent.
  c.display_logs = true;
  // The status texts show the class text of the path the display classified.
  std::snprintf(G.path_name, sizeof G.path_name, "%s", e.solv.cls.classic);
}

}  // namespace kelvo
