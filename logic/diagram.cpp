// Building the logic diagram of a path: the row order, the columns each row
// brings, the candidate labels and the line bits.
#include "logic/diagram.h"

#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "model/defaults_record.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo {

DiagramState::DiagramState()
    : matrix(size_t(MD_MAX) * MD_MAX * MD_DEPTH, 0), linkmat(size_t(MD_MAX) * MD_MAX, 0) {}

int diagram_level(const Engine& e) { return (dfs_u16(e, DFS_DISPLAY) & DISP_SIMPLE) ? 0 : 3; }

namespace {

// Labels from 'A' on are letters; '*' (one cell) and ' ' (none) are not.
bool is_letter(uint8_t label) { return label >= 'A'; }

// Masks are only meaningful while the grid is numbered for analysis.
bool masks_ok(const Engine& e) { return !perm_refused(e); }

// Live candidate indices of a row set: a real set's in canonical order, the
// virtual set's and the eliminations' in compact order. out holds MAXCANS.
int row_candidates(const Engine& e, int set, int* out) {
  const PermState& s = e.perm;
  if (set >= 0 && set < NREAL) return set_live(e, set, out);
  if (!masks_ok(e) || (set != VSET && set != MD_ELIMSET)) return 0;
  const Mask320& m = set == VSET ? s.SET[VSET] : e.diag.elim;
  int k = 0;
  m_foreach(m, [&](int n) {
    if (n < s.g_inode && k < MAXCANS) out[k++] = s.r_index[n];
  });
  return k;
}

int find_or_add_column(DiagramState& D, int id) {
  for (int c = 0; c < D.m_lets; ++c)
    if (D.m_let[c] == id) return c;
  if (D.m_lets >= MD_LIMIT) return -1;
  D.m_let[D.m_lets] = static_cast<int16_t>(id);
  return D.m_lets++;
}

// The first free entry of the cell; a fourth candidate (only the eliminations
// row can meet one) is not kept.
void put_entry(DiagramState& D, int row, int col, int cand) {
  uint16_t* c = D.cell(row, col);
  for (int k = 0; k < MD_DEPTH; ++k)
    if (c[k] == 0) {
      c[k] = static_cast<uint16_t>(cand + 1);
      return;
    }
}

// Puts the columns in positions first..first+n-1 into the order `order` gives
// (order[i] is the old position that goes to first + i).
void reorder_columns(DiagramState& D, int first, const int* order, int n) {
  int16_t ids[9];
  std::vector<uint16_t> cells(size_t(n) * D.m_sets * MD_DEPTH);
  for (int i = 0; i < n; ++i) {
    ids[i] = D.m_let[order[i]];
    for (int r = 0; r < D.m_sets; ++r)
      std::memcpy(&cells[(size_t(i) * D.m_sets + r) * MD_DEPTH], D.cell(r, order[i]),
                  sizeof(uint16_t) * MD_DEPTH);
  }
  for (int i = 0; i < n; ++i) {
    D.m_let[first + i] = ids[i];
    for (int r = 0; r < D.m_sets; ++r)
      std::memcpy(D.cell(r, first + i), &cells[(size_t(i) * D.m_sets + r) * MD_DEPTH],
                  sizeof(uint16_t) * MD_DEPTH);
  }
}

void swap_columns(DiagramState& D, int a, int b) {
  if (a == b) return;
  std::swap(D.m_let[a], D.m_let[b]);
  for (int r = 0; r < D.m_sets; ++r)
    for (int k = 0; k < MD_DEPTH; ++k) std::swap(D.cell(r, a)[k], D.cell(r, b)[k]);
}

// Whether a column meets a candidate mask (a candidate column: its candidate).
bool column_meets(const Engine& e, int id, const Mask320& m) {
  const PermState& s = e.perm;
  if (id >= MD_CANDCOL) {
    const int n = s.p_index[id - MD_CANDCOL];
    return n != NO_INDEX && n < MAXCANS && m_test(m, n);
  }
  return id >= 0 && id < VSET && m_meets(s.SET[id], m);
}

// The new columns of a row, at most the first 9 of them.
void order_new_columns(Engine& e, int row, int added) {
  DiagramState& D = e.diag;
  const PermState& s = e.perm;
  const int n = std::min(added, 9);
  int order[9];
  if (row == 0) {
    // Columns through the eliminations lead.
    for (int i = 0; i < n; ++i) {
      if (column_meets(e, D.m_let[i], D.elim)) continue;
      for (int j = i + 1; j < n; ++j)
        if (column_meets(e, D.m_let[j], D.elim)) {
          swap_columns(D, i, j);
          break;
        }
    }
    return;
  }
  // Later rows: columns whose candidate sees the fewest unplaced truths first.
  const int first = D.m_lets - n;
  int key[9];
  for (int i = 0; i < n; ++i) {
    order[i] = first + i;
    const int cand = D.cell(row, first + i)[0] - 1;
    key[i] = 0;
    if (cand < 0) continue;
    for (int t = 0; t < D.nlist; ++t)
      if (!D.placed[t] && m_meets(s.SET[D.list[t]], s.CAN[cand])) ++key[i];
  }
  int idx[9];
  for (int i = 0; i < n; ++i) idx[i] = i;
  std::stable_sort(idx, idx + n, [&](int a, int b) { return key[a] < key[b]; });
  for (int i = 0; i < n; ++i) order[i] = first + idx[i];
  reorder_columns(D, first, order, n);
}

// Region of a row's truth: make_vs_can over its live candidates.
Mask320 row_region(Engine& e, int row) {
  Mask320 region = {}, m;
  int cands[MAXCANS];
  const int k = row_candidates(e, e.diag.m_set[row], cands);
  for (int i = 0; i < k; ++i) {
    make_vs_can(e, m, cands[i]);
    m_or(region, m);
  }
  return region;
}

// The unplaced truth sharing the most candidates with the region; ties to the earlier.
int best_in_region(const Engine& e, const int16_t* list, int count, const Mask320& region) {
  const PermState& s = e.perm;
  int best = -1, most = 0;
  for (int i = 0; i < count; ++i) {
    if (e.diag.placed[i]) continue;
    const int c = m_count(m_and_of(s.SET[list[i]], region));
    if (c > most) {
      most = c;
      best = i;
    }
  }
  return best;
}

int first_unplaced(const Engine& e, int count) {
  for (int i = 0; i < count; ++i)
    if (!e.diag.placed[i]) return i;
  return -1;
}

void make_labels(DiagramState& D) {
  int uses[NCAND] = {};
  for (int r = 0; r < D.m_sets; ++r)
    for (int c = 0; c < D.m_lets; ++c)
      for (int k = 0; k < MD_DEPTH; ++k) {
        const int v = D.cell(r, c)[k];
        if (v > 0 && v <= NCAND) ++uses[v - 1];
      }
  std::memset(D.nonod, ' ', sizeof D.nonod);
  int next = 'A';
  for (int n = 0; n < NCAND; ++n) {
    if (uses[n] == 1) {
      D.nonod[n + 1] = '*';
    } else if (uses[n] >= 2) {
      D.nonod[n + 1] = static_cast<uint8_t>(next);
      if (next == 'Z')
        next = 'a';
      else if (next < 0xFF)
        ++next;
    }
  }
  // A lettered candidate goes first in its cell.
  for (int r = 0; r < D.m_sets; ++r)
    for (int c = 0; c < D.m_lets; ++c) {
      uint16_t* x = D.cell(r, c);
      if (x[0] == 0 || is_letter(D.nonod[x[0]])) continue;
      if (x[1] && is_letter(D.nonod[x[1]]))
        std::swap(x[0], x[1]);
      else if (x[2] && is_letter(D.nonod[x[2]]))
        std::swap(x[0], x[2]);
    }
}

void clear_counts(Engine& e, bool stored) {
  DiagramState& D = e.diag;
  D.m_sets = D.m_lets = 0;
  D.pathno = -1;
  D.dragflag = 0;
  if (stored) e.cs.m_orsets = e.cs.m_orlets = 0;
}

}  // namespace

void clear_spanning(Engine& e) { clear_counts(e, true); }

void make_vs_can(const Engine& e, Mask320& out, int cand) {
  const PermState& s = e.perm;
  m_clear(out);
  if (cand < 0 || cand >= NCAND || !masks_ok(e)) return;
  for (int f = 0; f < 4; ++f) {
    const int id = bu_candset(cand, f);
    if (s.fco[id] & FCO_ISLINK) m_or(out, s.SET[id]);
  }
}

int getset(Engine& e, int set, int row, int rows) {
  DiagramState& D = e.diag;
  const uint16_t* Lflag = e.ebuf.Lflag;
  if (row < 0 || row >= MD_MAX) return -1;
  int cands[MAXCANS];
  const int k = row_candidates(e, set, cands);
  const int before = D.m_lets;
  for (int i = 0; i < k; ++i) {
    const int n = cands[i];
    bool linked = false;
    for (int f = 0; f < 4; ++f) {
      const int h = bu_candset(n, f);
      if (h == set || !(Lflag[h] & LF_ACTIVE)) continue;
      const int col = find_or_add_column(D, h);
      if (col < 0) return -1;
      put_entry(D, row, col, n);
      linked = true;
    }
    if (!linked) {
      const int col = find_or_add_column(D, MD_CANDCOL + n);
      if (col < 0) return -1;
      put_entry(D, row, col, n);
    }
  }
  const int added = D.m_lets - before;
  if (added >= 2 && row < rows - 1 && masks_ok(e)) order_new_columns(e, row, added);
  return 0;
}

int getbsetset(Engine& e, const int16_t* list, int count, int row) {
  DiagramState& D = e.diag;
  if (!masks_ok(e)) return first_unplaced(e, count);
  if (row == 0) {
    if (!m_any(D.elim)) return first_unplaced(e, count);
    Mask320 region = {}, m;
    const PermState& s = e.perm;
    m_foreach(D.elim, [&](int n) {
      if (n >= s.g_inode) return;
      make_vs_can(e, m, s.r_index[n]);
      m_or(region, m);
    });
    const int best = best_in_region(e, list, count, region);
    return best >= 0 ? best : first_unplaced(e, count);
  }
  // The region of the row before; failing that, of the rows before it.
  for (int k = row - 1; k >= 0; --k) {
    const int best = best_in_region(e, list, count, row_region(e, k));
    if (best >= 0) return best;
  }
  return first_unplaced(e, count);
}

void load_links(Engine& e) {
  DiagramState& D = e.diag;
  std::fill(D.linkmat.begin(), D.linkmat.end(), 0);
  auto occupied = [&](int r, int c) { return D.cell(r, c)[0] != 0; };
  for (int r = 0; r < D.m_sets; ++r) {
    int first = -1, last = -1;
    for (int c = 0; c < D.m_lets; ++c)
      if (occupied(r, c)) {
        if (first < 0) first = c;
        last = c;
      }
    if (first < 0) continue;
    for (int c = first; c <= last; ++c) D.links(r, c) |= 0x01;
    D.links(r, first) |= 0x04;
    D.links(r, last) |= 0x10;
  }
  for (int c = 0; c < D.m_lets; ++c) {
    int first = -1, last = -1;
    for (int r = 0; r < D.m_sets; ++r)
      if (occupied(r, c)) {
        if (first < 0) first = r;
        last = r;
      }
    if (first < 0) continue;
    for (int r = first; r <= last; ++r) D.links(r, c) |= 0x02;
    D.links(first, c) |= 0x08;
    D.links(last, c) |= 0x20;
  }
}

void make_spanning(Engine& e, const SudPath* p) {
  if (diagram_level(e) == 0) return;
  DiagramState& D = e.diag;
  EditBuffer& b = e.ebuf;
  clear_counts(e, false);
  D.inputs = 0;
  if (!p) return;

  // 1. Rows: the saved truth order, or the truths chosen one by one.
  int16_t raw[MAXLISTSETS];
  int nraw = 0;
  const bool saved = (p->flags & PF_SAVED) && p->nsaved > 0;
  if (saved) {
    nraw = std::min<int>(p->nsaved, MAXSAVED);
    std::copy(p->saved, p->saved + nraw, raw);
  } else {
    nraw = std::clamp<int>(p->nsets, 0, MAXLISTSETS);
    if (p->ssets < 0 || p->ssets + nraw > SSDSIZE) nraw = 0;
    for (int i = 0; i < nraw; ++i) raw[i] = static_cast<int16_t>(b.ssd[p->ssets + i]);
  }
  int count = 0;
  for (int i = 0; i < nraw; ++i)
    if (raw[i] >= 0 && raw[i] <= VSET) raw[count++] = raw[i];
  if (count > MD_LIMIT) {
    clear_counts(e, true);
    return;
  }
  D.nlist = count;
  std::copy(raw, raw + count, D.list);
  std::memset(D.placed, 0, sizeof D.placed);

  // 2. The eliminations of the analysis shown with the path.
  m_clear(D.elim);
  if (masks_ok(e)) {
    const PermState& s = e.perm;
    for (int n = 0; n < s.g_inode && n < MAXCANS; ++n)
      if (s.kzbit[s.r_index[n]] & KZ_ELIM) m_set(D.elim, n);
  }

  // 3. The truth rows.
  std::fill(D.matrix.begin(), D.matrix.end(), 0);
  for (int r = 0; r < count; ++r) {
    const int i = saved ? r : getbsetset(e, D.list, count, r);
    if (i < 0) break;
    D.placed[i] = 1;
    D.m_set[r] = D.list[i];
    D.m_sets = r + 1;
    if (getset(e, D.list[i], r, count) < 0) {
      clear_counts(e, true);
      return;
    }
  }

  // 4. The eliminations row.
  if (!(e.cs.g_dispmode & DM_HIDE_DIAG_ELIMS) && m_any(D.elim) && D.m_sets < MD_MAX) {
    const int r = D.m_sets;
    D.m_set[r] = MD_ELIMSET;
    D.m_sets = r + 1;
    if (getset(e, MD_ELIMSET, r, r + 1) < 0) {
      clear_counts(e, true);
      return;
    }
  }

  // 5-6. Labels; the line bits.
  make_labels(D);
  load_links(e);
  D.pathno = static_cast<int>(p - b.sudpath.data());
  D.cmp_said = 0;
  if (D.after_load) {
    D.after_load = 0;
    load_file_matrix(e);
  }
}

namespace {

// FNV-1a over what a build reads besides the grid.
uint64_t build_inputs(const Engine& e, const SudPath& p) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* data, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  const EditBuffer& b = e.ebuf;
  const int pathno = static_cast<int>(&p - b.sudpath.data());
  mix(&pathno, sizeof pathno);
  if (p.bset >= 0 && p.bset + BUPAIR <= static_cast<int>(b.bus.size())) mix(&b.bus[p.bset], BUPAIR);
  mix(&p.flags, sizeof p.flags);
  mix(p.saved, sizeof p.saved);
  mix(&p.nsaved, sizeof p.nsaved);
  for (int id = 0; id < NSETID; ++id) {
    const bool active = b.Lflag[id] & LF_ACTIVE;
    mix(&active, 1);
  }
  mix(e.perm.kzbit, sizeof e.perm.kzbit);
  mix(e.cube.G99, sizeof e.cube.G99);
  const uint32_t hide = e.cs.g_dispmode & DM_HIDE_DIAG_ELIMS;
  mix(&hide, sizeof hide);
  return h;
}

}  // namespace

void make_spanning_kept(Engine& e, const SudPath* p) {
  if (!p) {
    make_spanning(e, p);
    return;
  }
  const uint64_t h = build_inputs(e, *p);
  if (e.diag.pathno >= 0 && e.diag.inputs == h && !e.diag.after_load) return;
  make_spanning(e, p);
  e.diag.inputs = h;
}

bool diagram_orders(const Engine& e, int pathno, std::vector<int>& rows, std::vector<int>& cols) {
  const DiagramState& D = e.diag;
  if (pathno < 0 || D.pathno != pathno || D.m_sets == 0) return false;
  // Rows only when they are exactly the given truths (a cut saved list is not).
  std::vector<int> order;
  for (int r = 0; r < D.m_sets; ++r)
    if (D.m_set[r] != MD_ELIMSET) order.push_back(D.m_set[r]);
  if (std::is_permutation(order.begin(), order.end(), rows.begin(), rows.end())) rows = order;
  // The diagram's link columns first, then the links it does not show.
  std::vector<int> links;
  for (int c = 0; c < D.m_lets; ++c)
    if (D.m_let[c] < MD_CANDCOL && std::find(cols.begin(), cols.end(), D.m_let[c]) != cols.end())
      links.push_back(D.m_let[c]);
  for (int id : cols)
    if (std::find(links.begin(), links.end(), id) == links.end()) links.push_back(id);
  cols = links;
  return true;
}

char diagram_letter(const Engine& e, int cand) {
  if (cand < 0 || cand >= NCAND || e.diag.pathno < 0) return 0;
  const uint8_t l = e.diag.nonod[cand + 1];
  return is_letter(l) ? static_cast<char>(l) : 0;
}

}  // namespace kelvo
