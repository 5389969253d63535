// The ALS / AHS table: a walk over the subsets of every house's members.
#include "logic/als.h"

#include <cstdio>
#include <cstring>

#include "control/engine.h"

namespace kelvo {

namespace {

// Member k (0..8) of house h for kind 0..5, as a set id.
int member_id(int kind, int h, int k) {
  switch (kind) {
    case 0:
      return 162 + 9 * h + k;  // cells of row h
    case 1:
      return 162 + 9 * k + h;  // cells of column h
    case 2:
      return 162 + 9 * (3 * (h / 3) + k / 3) + 3 * (h % 3) + k % 3;  // cells of box h
    case 3:
      return 9 * h + k;  // digit k of row h
    case 4:
      return 81 + 9 * h + k;
    default:
      return 243 + 9 * h + k;
  }
}

void ones(char* out, uint16_t mask) {
  int n = 0;
  for (int k = 0; k < 9; ++k)
    if (mask & (1u << k)) out[n++] = static_cast<char>('1' + k);
  out[n] = 0;
}

}  // namespace

void build_als_set(Engine& e, int house, const int16_t* members, const uint8_t* pos, int m,
                   int kind) {
  AlsState& a = e.als;
  const PermState& s = e.perm;
  if (m <= 0 || m > 9 || kind < 0 || kind > 5 || house < 0 || house > 8) return;
  AlsHouse& gh = a.gals[kind][house];
  const int start = a.g_nals;
  const uint16_t start_n = gh.n;
  uint32_t locked[8];
  int nlocked = 0;
  const uint32_t end = 1u << m;
  for (uint32_t j = 1; j < end; ++j) {
    // A subset holding a locked set of this house is never almost locked.
    bool skip = false;
    for (int k = 0; k < nlocked && !skip; ++k) skip = (j & locked[k]) == locked[k];
    if (skip) continue;
    const int size = std::popcount(j);
    if (size < 2 || size > 6) continue;
    uint16_t u = 0;
    for (int k = 0; k < m; ++k)
      if (j & (1u << k)) u |= e.cube.BIT9[members[k]];
    const int bits = std::popcount(static_cast<unsigned>(u));
    if (bits == size) {
      // A locked set: what was found so far may contain it, so the house starts over.
      a.g_nals = start;
      gh.n = static_cast<uint8_t>(start_n);
      locked[nlocked++] = j;
      if (nlocked == 8) return;
      j = 0;
      continue;
    }
    if (bits != size + 1) continue;
    Mask320 mask;
    m_clear(mask);
    uint16_t sm = 0;
    int live = 0, n = 0;
    int16_t ids[9];
    for (int k = 0; k < m; ++k) {
      if (!(j & (1u << k))) continue;
      m_or(mask, s.SET[members[k]]);
      sm |= static_cast<uint16_t>(1u << pos[k]);
      live += std::popcount(static_cast<unsigned>(e.cube.BIT9[members[k]]));
      ids[n++] = members[k];
    }
    if (kind == 2 && size <= 3) {
      // A box entry inside one row or column is the same as that line's entry.
      bool dup = false;
      for (int i = 0; i < a.g_nals && !dup; ++i)
        dup = std::memcmp(&a.ALS[i], &mask, sizeof mask) == 0;
      if (dup) continue;
    }
    const int x = a.g_nals;
    a.ALS[x] = mask;
    a.aBM[x] = u;
    a.aSM[x] = sm;
    for (int k = 0; k < 9; ++k) a.SALS[x][k] = k < n ? ids[k] : -1;
    a.galen[x] = static_cast<uint8_t>(n);
    a.gaij[x][0] = static_cast<uint8_t>(kind);
    a.gaij[x][1] = static_cast<uint8_t>(house);
    a.gaij[x][2] = static_cast<uint8_t>(n);
    a.gaij[x][3] = static_cast<uint8_t>(live);
    ++gh.n;
    if (++a.g_nals >= ALS_LIMIT) return;
  }
}

int find_all_als(Engine& e) {
  AlsState& a = e.als;
  std::memset(a.galen, 0, sizeof a.galen);
  std::memset(a.gals, 0, sizeof a.gals);
  a.g_nals = 0;
  // Past 320 candidates there are no masks to build entries from.
  if (perm_refused(e)) return 0;
  for (int kind = 0; kind < 6; ++kind) {
    for (int h = 0; h < 9; ++h) {
      a.gals[kind][h].first = static_cast<uint16_t>(a.g_nals);
      a.gals[kind][h].n = 0;
      int16_t members[9];
      uint8_t pos[9];
      int m = 0;
      for (int k = 0; k < 9; ++k) {
        const int id = member_id(kind, h, k);
        const int live = std::popcount(static_cast<unsigned>(e.cube.BIT9[id]));
        if (live < 2 || live > 7) continue;
        members[m] = static_cast<int16_t>(id);
        pos[m++] = static_cast<uint8_t>(k);
      }
      build_als_set(e, h, members, pos, m, kind);
      if (a.g_nals >= ALS_LIMIT) {
        sim_logf(e, LOG_ERROR, "limit %d als found\n", a.g_nals);
        return a.g_nals;
      }
    }
  }
  return a.g_nals;
}

std::string als_entry_text(const Engine& e, int entry) {
  const AlsState& a = e.als;
  if (entry < 0 || entry >= a.g_nals || a.gaij[entry][0] > 5) return "als:(?)?\n";
  const int kind = a.gaij[entry][0];
  const int h = a.gaij[entry][1] + 1;
  const char* tag = kind < 3 ? "als" : "ahs";
  char bm[10], sm[10], buf[64];
  ones(bm, a.aBM[entry]);
  ones(sm, a.aSM[entry]);
  switch (kind % 3) {
    case 0:
      std::snprintf(buf, sizeof buf, "%s:(%s)r%dc%s\n", tag, bm, h, sm);
      break;
    case 1:
      std::snprintf(buf, sizeof buf, "%s:(%s)r%sc%d\n", tag, bm, sm, h);
      break;
    default:
      std::snprintf(buf, sizeof buf, "%s:(%s)b%da%s\n", tag, bm, h, sm);
      break;
  }
  return buf;
}

}  // namespace kelvo
