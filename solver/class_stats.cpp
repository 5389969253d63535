// The statistics of a path's shape that the classifier's rules read.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "io/export.h"
#include "logic/edit_buffer.h"
#include "model/cube.h"
#include "solver/class_internal.h"

namespace kelvo {

namespace {

constexpr int cap(int k) { return k < CLASS_HIST ? k : CLASS_HIST - 1; }

// The sets in compact form, digits first, then houses ("3R46"), one after another.
void family_tokens(const int16_t* ids, int n, bool link, std::string& out) {
  for (const std::string& t : set_tokens(std::vector<int>(ids, ids + n), link, false)) out += t;
}

}  // namespace

int cand_of(const Engine& e, int compact) { return e.perm.r_index[compact]; }

void get_gstats(Engine& e, int pathno) {
  ClassState& c = e.solv.cls;
  const PermState& s = e.perm;
  const EditBuffer& b = e.ebuf;
  const SudPath& p = b.sudpath[pathno];

  c.nset = c.nlet = 0;
  c.nr = c.nc = c.nn = c.nb = c.lr = c.lc = c.ln = c.lb = 0;
  for (int* h : {c.Ps, c.Ps_r, c.Ps_c, c.Ps_n, c.Ps_b, c.Pl, c.Pl_r, c.Pl_c, c.Pl_n, c.Pl_b,
                 c.ulink, c.blink, c.rlink, c.llink, c.qlink})
    std::memset(h, 0, sizeof(int) * CLASS_HIST);
  m_clear(c.CMASK);
  m_clear(c.LMASK);
  m_clear(c.KMASK);
  std::memset(c.nlink, 0, sizeof c.nlink);
  c.tripsets = 0;

  // Truths.
  const int nt = std::clamp<int>(p.nsets, 0, MAXLISTSETS);
  for (int i = 0; i < nt && c.nset < CLASS_MAXT; ++i) {
    const int t = b.ssd[p.ssets + i];
    if (t < 0 || t >= NREAL) {
      sim_log(e, "get_gstats:bad set\n", LOG_ERROR);
      continue;
    }
    const int k = c.nset++;
    c.ssp[k] = static_cast<int16_t>(t);
    c.T[k] = s.SET[t];
    c.tripsets += m_count(m_and_of(c.T[k], c.CMASK));
    m_or(c.CMASK, c.T[k]);
    const int sz = cap(m_count(c.T[k]));
    c.tsize[k] = sz;
    ++c.Ps[sz];
    int* fam_hist[4] = {c.Ps_r, c.Ps_c, c.Ps_n, c.Ps_b};
    int* fam_count[4] = {&c.nr, &c.nc, &c.nn, &c.nb};
    ++fam_hist[set_family(t)][sz];
    ++*fam_count[set_family(t)];
  }
  c.seto = c.nset ? c.ssp[0] : 0;
  c.maxsp = 0;
  c.minsp = c.nset ? 99 : 0;
  c.bi_loc = c.bi_val = 0;
  for (int i = 0; i < c.nset; ++i) {
    c.maxsp = std::max(c.maxsp, c.tsize[i]);
    c.minsp = std::min(c.minsp, c.tsize[i]);
    if (c.tsize[i] == 2) ++(set_family(c.ssp[i]) == 2 ? c.bi_val : c.bi_loc);
  }

  // Active links.
  const int nl = std::clamp<int>(p.nlsets, 0, MAXLISTSETS);
  for (int i = 0; i < nl && c.nlet < CLASS_MAXL; ++i) {
    const int id = b.lsd[p.lsets + i] & 0x1FF;
    if (id >= NREAL || !(b.Lflag[id] & LF_ACTIVE)) continue;
    c.lsp[c.nlet++] = static_cast<int16_t>(id);
  }
  if (c.nlet != p.nanal) sim_log(e, "nlspan!=nspan\n", LOG_ERROR);
  c.nspan = p.nanal;
  c.nlsat = p.nrank0;
  c.maxlp = 0;
  c.minlp = c.nlet ? 99 : 0;
  // Per link: truth candidates it holds and the truths it meets.
  uint64_t meets[CLASS_MAXL];
  for (int j = 0; j < c.nlet; ++j) {
    const int id = c.lsp[j];
    const Mask320& L = s.SET[id];
    m_or(c.LMASK, L);
    m_foreach(L, [&](int n) {
      if (n < MAXCANS && c.nlink[n] < 255) ++c.nlink[n];
    });
    const int k = cap(m_count(m_and_of(L, c.CMASK)));
    ++c.Pl[k];
    int* fam_hist[4] = {c.Pl_r, c.Pl_c, c.Pl_n, c.Pl_b};
    int* fam_count[4] = {&c.lr, &c.lc, &c.ln, &c.lb};
    ++fam_hist[set_family(id)][k];
    ++*fam_count[set_family(id)];
    c.maxlp = std::max(c.maxlp, k);
    c.minlp = std::min(c.minlp, k);
    meets[j] = 0;
    for (int i = 0; i < c.nset; ++i)
      if (m_meets(L, c.T[i])) meets[j] |= uint64_t{1} << i;
  }

  // Candidate statistics.
  c.r_bits = c.c_bits = c.n_bits = c.b_bits = 0;
  c.triplets = 0;
  c.uncovered = false;
  m_foreach(c.CMASK, [&](int n) {
    const int cand = s.r_index[n];
    const int r = cand / 81, col = cand % 81 / 9, d = cand % 9;
    c.r_bits |= 1 << r;
    c.c_bits |= 1 << col;
    c.n_bits |= 1 << d;
    c.b_bits |= 1 << (3 * (r / 3) + col / 3);
    if (c.nlink[n] == 0) c.uncovered = true;
    c.triplets = std::max(c.triplets, c.nlink[n] - 1);
  });
  c.o_r = std::popcount(static_cast<unsigned>(c.r_bits));
  c.o_c = std::popcount(static_cast<unsigned>(c.c_bits));
  c.o_b = std::popcount(static_cast<unsigned>(c.b_bits));
  c.ndigs = std::popcount(static_cast<unsigned>(c.n_bits));
  c.onerbc = c.o_r == 1 || c.o_c == 1 || c.o_b == 1;
  c.sameset = c.nset == c.nr || c.nset == c.nc || c.nset == c.nn || c.nset == c.nb;
  c.samelet = c.nlet == c.lr || c.nlet == c.lc || c.nlet == c.ln || c.nlet == c.lb;

  // Eliminations in compact numbering.
  c.nkill = s.g_kill;
  c.nlive = s.g_live;
  for (int k = 0; k < s.g_kill; ++k) {
    const int n = s.p_index[s.killlist[k]];
    if (n != NO_INDEX && n < MAXCANS) m_set(c.KMASK, n);
  }

  // Connections between truths, per truth:
  //   ulink  the other truths it shares a link with, plus one when a link
  //          through it holds an eliminated candidate and meets no other
  //          truth (a chain end or a fin, which the eliminations close);
  //   llink  the links through it (a loop's truths lie in two links each; a
  //          finned single-digit loop has one truth in three, the fin's box);
  //   qlink  its links that meet another truth (a finned loop keeps two per
  //          truth: the fin's link meets no other truth);
  //   rlink  its links that meet exactly one other truth (the inner truths
  //          of a chain have two, its ends one);
  //   blink  the pairs of its own candidates that share a link.
  for (int i = 0; i < c.nset; ++i) {
    const uint64_t self = uint64_t{1} << i;
    uint64_t nbr = 0;
    int endlink = 0, joined = 0, single = 0, all = 0, pairs = 0;
    for (int j = 0; j < c.nlet; ++j) {
      if (!(meets[j] & self)) continue;
      ++all;
      const uint64_t others = meets[j] & ~self;
      nbr |= others;
      if (others) ++joined;
      if (std::popcount(others) == 1) ++single;
      if (!others && m_meets(s.SET[c.lsp[j]], c.KMASK)) endlink = 1;
      const int m = m_count(m_and_of(s.SET[c.lsp[j]], c.T[i]));
      pairs += m * (m - 1) / 2;
    }
    ++c.ulink[cap(std::popcount(nbr) + endlink)];
    ++c.llink[cap(all)];
    ++c.rlink[cap(single)];
    ++c.qlink[cap(joined)];
    ++c.blink[cap(pairs)];
  }
}

void get_kill_stats(Engine& e) {
  ClassState& c = e.solv.cls;
  const PermState& s = e.perm;
  c.min_killet = c.max_killet = 0;
  c.kill_digit_mask = 0;
  bool first = true;
  for (int k = 0; k < s.g_kill; ++k) {
    const int cand = s.killlist[k];
    c.kill_digit_mask |= 1 << (cand % 9);
    const int n = s.p_index[cand];
    const int links = n != NO_INDEX && n < MAXCANS ? c.nlink[n] : 0;
    c.min_killet = first ? links : std::min(c.min_killet, links);
    c.max_killet = std::max(c.max_killet, links);
    first = false;
  }
}

void make_vector(Engine& e) {
  ClassState& c = e.solv.cls;
  auto m8 = [](int v) { return static_cast<uint32_t>(v) & 7; };
  auto c7 = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 7)); };
  c.vector = m8(c.ulink[1]) | m8(c.nset - c.ulink[2]) << 3 | m8(c.ulink[3]) << 6 |
             m8(c.ulink[4]) << 9 | m8(c.ulink[5]) << 12 | c7(c.rank) << 15 |
             c7(c.min_killet) << 18 | c7(c.max_killet) << 21 |
             static_cast<uint32_t>(std::clamp(c.triplets, 0, 3)) << 24;
  if (c.trace)
    sim_logf(e, LOG_PLAIN, "MV(%d,%d,%d,%d,%d,%d,%d,%d,%d)\n", c.rank, c.vector & 7,
             c.vector >> 3 & 7, c.vector >> 6 & 7, c.vector >> 9 & 7, c.vector >> 12 & 7,
             c.min_killet, c.max_killet, c.triplets);
}

void rcb_type(Engine& e, int pathno) {
  ClassState& c = e.solv.cls;
  std::string out;
  family_tokens(c.ssp, c.nset, false, out);
  out += '/';
  family_tokens(c.lsp, c.nlet, true, out);
  out += ' ';
  std::snprintf(c.RCB, sizeof c.RCB, "%s", out.c_str());
}

// ---- cached shape tests ----

int getshoots(Engine& e) {
  ClassState& c = e.solv.cls;
  if (c.doneflag & 0x20) return c.shoots;
  c.doneflag |= 0x20;
  class_trace(e, "getshoots");
  auto in_one_third = [](int bits) {
    return !(bits & ~0x007) || !(bits & ~0x038) || !(bits & ~0x1C0);
  };
  c.shoots = (in_one_third(c.r_bits) ? 1 : 0) | (in_one_third(c.c_bits) ? 2 : 0);
  return c.shoots;
}

// The Sue de Coq shape: with the candidates in one band (stack), exactly one
// box whose cell truths use two or more rows (columns), and every other box's
// cell truths in a single row (column).
int oneshoot(Engine& e) {
  ClassState& c = e.solv.cls;
  if (c.doneflag & 0x10) return c.oneshot;
  c.doneflag |= 0x10;
  class_trace(e, "oneshoot");
  const int s = getshoots(e);
  c.oneshot = 0;
  for (int axis = 0; axis < 2 && !c.oneshot; ++axis) {
    if (!(s >> axis & 1)) continue;
    int lines[9] = {};
    for (int i = 0; i < c.nset; ++i) {
      const int t = c.ssp[i];
      if (set_family(t) != 2) continue;
      const int r = t % 81 / 9, col = t % 9;
      lines[3 * (r / 3) + col / 3] |= 1 << (axis ? col : r);
    }
    int spread = 0, bad = 0;
    for (int bx = 0; bx < 9; ++bx) {
      const int n = std::popcount(static_cast<unsigned>(lines[bx]));
      if (n >= 2) ++spread;
      if (n > 3) ++bad;
    }
    c.oneshot = spread == 1 && !bad;
  }
  return c.oneshot;
}

// Fins: truth candidates that lie in exactly one link, a link that also holds
// an eliminated candidate seen by two or more links (the fin's box beside the
// covered body). Returns their number.
int get_fins(Engine& e) {
  ClassState& c = e.solv.cls;
  if (c.doneflag & 0x8) return c.fins;
  c.doneflag |= 0x8;
  class_trace(e, "get_fins");
  const PermState& s = e.perm;
  c.fins = 0;
  m_foreach(c.CMASK, [&](int n) {
    if (n >= MAXCANS || c.nlink[n] != 1) return;
    for (int j = 0; j < c.nlet; ++j) {
      const Mask320& L = s.SET[c.lsp[j]];
      if (!m_test(L, n)) continue;
      bool fin = false;
      m_foreach(m_and_of(L, c.KMASK), [&](int k) {
        if (k < MAXCANS && c.nlink[k] >= 2) fin = true;
      });
      if (fin) ++c.fins;
      break;
    }
  });
  return c.fins;
}

int kraken_end(Engine& e) {
  ClassState& c = e.solv.cls;
  if (c.doneflag & 0x4) return c.kend;
  c.doneflag |= 0x4;
  const PermState& s = e.perm;
  c.kend = 0;
  if (c.nset < 3 || c.rank <= 0 || c.nkill > 3) return 0;
  bool ok = true;
  m_foreach(c.KMASK, [&](int k) {
    if (!ok) return;
    if (k >= MAXCANS || c.nlink[k] != 2) {
      ok = false;
      return;
    }
    int joins = -1, free = -1;
    for (int j = 0; j < c.nlet; ++j) {
      const Mask320& L = s.SET[c.lsp[j]];
      if (!m_test(L, k)) continue;
      int met = 0;
      for (int i = 0; i < c.nset; ++i) met += m_meets(L, c.T[i]);
      (met >= 2 ? joins : free) = j;
    }
    if (joins < 0 || free < 0 ||
        m_meets(m_and_of(s.SET[c.lsp[joins]], c.CMASK), s.SET[c.lsp[free]]))
      ok = false;
  });
  c.kend = ok;
  return c.kend;
}

// Truth candidates the first eliminated candidate sees, minus 2 (0 when fewer).
int see3pp_nodes(Engine& e) {
  ClassState& c = e.solv.cls;
  const PermState& s = e.perm;
  if (s.g_kill <= 0) return 0;
  const int k = s.killlist[0];
  int seen = 0;
  m_foreach(c.CMASK, [&](int n) {
    const int cand = s.r_index[n];
    const int r = cand / 81, col = cand % 81 / 9, d = cand % 9;
    const int kr = k / 81, kc = k % 81 / 9, kd = k % 9;
    const bool same_cell = r == kr && col == kc;
    const bool house = r == kr || col == kc || (r / 3 == kr / 3 && col / 3 == kc / 3);
    if (cand != k && ((same_cell) || (d == kd && house))) ++seen;
  });
  return seen > 2 ? seen - 2 : 0;
}

}  // namespace kelvo
