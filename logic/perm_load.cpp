// The compact numbering of the grid's live candidates, rebuilt after every
// grid change, and the assumptions, which are kept by candidate index across
// renumberings.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "logic/perm.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "model/trace.h"

namespace kelvo {

PermState::PermState() { std::fill(std::begin(p_index), std::end(p_index), NO_INDEX); }

bool perm_refused(const Engine& e) { return e.perm.g_overflow; }

int bit729(const Engine& e, const Mask320& m) {
  // Bits at or above N are never set by this module; count them anyway only below N.
  const int n = std::min(e.perm.g_inode, MAXCANS);
  int c = 0;
  for (int i = 0; i < MASKWORDS; ++i) {
    const int lo = 64 * i;
    if (lo >= n) break;
    uint64_t x = m.w[i];
    if (n - lo < 64) x &= (uint64_t{1} << (n - lo)) - 1;
    c += std::popcount(x);
  }
  return c;
}

namespace {

void rebuild_assume_lists(PermState& s) {
  s.nassume1 = s.nassume0 = 0;
  m_foreach(s.PASSUME1, [&](int n) { s.assumes1[s.nassume1++] = s.r_index[n]; });
  m_foreach(s.PASSUME0, [&](int n) { s.assumes0[s.nassume0++] = s.r_index[n]; });
  s.passume = (s.nassume0 ? 1 : 0) | (s.nassume1 ? 2 : 0);
}

void clear_numbering(PermState& s) {
  std::fill(std::begin(s.p_index), std::end(s.p_index), NO_INDEX);
  for (Mask320& m : s.SET) m_clear(m);
  std::memset(s.setnp, 0, sizeof s.setnp);
  std::memset(s.Sf, 0, sizeof s.Sf);
  for (Mask320& m : s.CAN) m_clear(m);
  std::memset(s.COMS, 0, sizeof s.COMS);
  m_clear(s.PASSUME1);
  m_clear(s.PASSUME0);
}

void build_coms(PermState& s, int id) {
  Coms& c = s.COMS[id];
  c.n = 0;
  m_foreach(s.SET[id], [&](int n) {
    if (c.n >= 10) return;
    c.word[c.n] = static_cast<uint8_t>(n >> 5);
    c.bit[c.n] = static_cast<uint8_t>(n & 31);
    ++c.n;
  });
}

}  // namespace

int perm_load_sets(Engine& e) {
  PermState& s = e.perm;
  const uint8_t* g = e.cube.G99;

  // 1. Assumptions by candidate index, to survive the renumbering.
  int16_t ass1[MAXCANS], ass0[MAXCANS];
  const int n1 = s.nassume1, n0 = s.nassume0;
  std::copy(s.assumes1, s.assumes1 + n1, ass1);
  std::copy(s.assumes0, s.assumes0 + n0, ass0);

  // 2. Number the live candidates and fill the four set masks of each.
  clear_numbering(s);
  int N = 0, solved = 0;
  for (int n = 0; n < NCAND; ++n) {
    if (g[n] == CUBE_TRUE) ++solved;
    if (g[n] & CUBE_LIVE) ++N;
  }
  s.g_assign = solved;
  s.g_inode = N;
  s.g_overflow = N > MAXCANS;

  // 4. Too many candidates: the grid can be edited but carries no set logic.
  if (s.g_overflow) {
    // The grid is renumbered at every engine pass: say it once per grid size.
    if (N != s.overflow_said) {
      sim_trace(e, "Edit only for %d cand.\n", N);
      sim_trace(e, "Max candidates is %d\n", MAXCANS);
      s.overflow_said = N;
    }
    s.SIW = 0;
    s.nsudur = 0;
    clear_aurs(e);
    s.nassume0 = s.nassume1 = 0;
    s.passume = 0;
    std::memset(s.kzbit, 0, sizeof s.kzbit);
    s.g_kill = s.g_live = 0;
    s.nP = s.nPe = s.nPbase = 0;
    s.d_perms = 0;
    s.last_path = -1;
    return N;
  }
  s.overflow_said = 0;
  int k = 0;
  for (int n = 0; n < NCAND; ++n) {
    if (!(g[n] & CUBE_LIVE)) continue;
    s.p_index[n] = static_cast<int16_t>(k);
    s.r_index[k] = static_cast<int16_t>(n);
    for (int f = 0; f < 4; ++f) {
      const int id = bu_candset(n, f);
      m_set(s.SET[id], k);
      ++s.setnp[id];
    }
    ++k;
  }

  // 3. The remembered assumptions in the new numbering.
  for (int i = 0; i < n1; ++i)
    if (s.p_index[ass1[i]] != NO_INDEX) m_set(s.PASSUME1, s.p_index[ass1[i]]);
  for (int i = 0; i < n0; ++i) {
    const int c = s.p_index[ass0[i]];
    if (c != NO_INDEX && !m_test(s.PASSUME1, c)) m_set(s.PASSUME0, c);
  }
  rebuild_assume_lists(s);

  // 5. The virtual set, and the AUR corners for the AUR builder.
  s.SIW = (N + 31) / 32;
  int aur[64];
  int naur = 0;
  for (int n = 0; n < NCAND; ++n) {
    if (!(g[n] & CUBE_LIVE)) continue;
    if (g[n] & CUBE_VIRTUAL) m_set(s.SET[VSET], s.p_index[n]);
    if ((g[n] & CUBE_AUR) && naur < 64) aur[naur++] = n;
  }
  s.nsudur = 0;
  make_aurs(e, aur, naur);

  // 6. Counts, empty sets, member lists.
  bool any = false;
  for (int id = 0; id < NSETID; ++id) {
    const int c = m_count(s.SET[id]);
    s.setnp[id] = static_cast<uint8_t>(c);
    s.Sf[id] = c ? 0 : 1;
    if (c) {
      build_coms(s, id);
      if (id < NREAL) any = true;
    }
  }
  e.cube.PSET[VSET].nlive = s.setnp[VSET];
  s.x_gamedone = any ? 0 : 1;

  // 7. Peers of each candidate, and the candidates by degree for the searches.
  int found = 0;
  for (int n = 0; n < NCAND; ++n) {
    const int i = s.p_index[n];
    if (i == NO_INDEX) continue;
    Mask320& c = s.CAN[n];
    int degree = -4;
    for (int f = 0; f < 4; ++f) {
      const int id = bu_candset(n, f);
      m_or(c, s.SET[id]);
      degree += s.setnp[id];
    }
    m_clr(c, i);
    s.nodnp[found++] = static_cast<uint32_t>(n) | (static_cast<uint32_t>(degree) << 16);
  }
  if (found != N) sim_trace(e, "make_all_cans:g_inode\n");
  std::sort(s.nodnp, s.nodnp + found, [](uint32_t a, uint32_t b) { return (a >> 16) < (b >> 16); });
  return N;
}

void preset_PB_assume(Engine& e, int n, int mode) {
  PermState& s = e.perm;
  if (perm_refused(e) || n < 0 || n >= NCAND || s.p_index[n] == NO_INDEX) return;
  const int i = s.p_index[n];
  if (mode == 8) {  // none -> false -> true -> none
    if (m_test(s.PASSUME1, i))
      mode = 0;
    else if (m_test(s.PASSUME0, i))
      mode = 1;
    else
      mode = -1;
  }
  m_clr(s.PASSUME1, i);
  m_clr(s.PASSUME0, i);
  if (mode > 0)
    m_set(s.PASSUME1, i);
  else if (mode < 0)
    m_set(s.PASSUME0, i);
  rebuild_assume_lists(s);
}

void clear_PB_assume(Engine& e) {
  PermState& s = e.perm;
  m_clear(s.PASSUME1);
  m_clear(s.PASSUME0);
  rebuild_assume_lists(s);
}

}  // namespace kelvo
