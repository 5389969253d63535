// User AURs from the AUR-corner marks: unique rectangles from pairs of
// corners, or one generalized pattern certified as a deadly pattern.
#include "logic/aur.h"

#include <cstdio>
#include <cstring>

#include "control/engine.h"

namespace kelvo {

namespace {

// A candidate index counts only inside 0..NCAND-1 and with CUBE_LIVE set in its G99 entry.
bool live(const Engine& e, int n) { return n >= 0 && n < NCAND && (e.cube.G99[n] & CUBE_LIVE); }

// A candidate n = 81*row + 9*column + digit lies in four houses: row-digit (0..80), column-digit
// (81..161), cell (162..242) and box-digit (243..323). For example, n = 100 is row 1, column 2,
// digit 1, giving ids 10, 100, 173 and 244.
void cand_sets(int n, int ids[4]) {
  const int r = n / 81, c = n % 81 / 9, d = n % 9;
  ids[0] = 9 * r + d;
  ids[1] = 81 + 9 * c + d;
  ids[2] = 162 + 9 * r + c;
  ids[3] = 243 + 9 * (3 * (r / 3) + c / 3) + d;
}

// The unique rectangle of corners a and b; false when it is not one.
bool form_ur(Engine& e, int a, int b, AurRecord& rec, Mask320& mask) {
  const int ra = a / 81, ca = a % 81 / 9, da = a % 9;
  const int rb = b / 81, cb = b % 81 / 9, db = b % 9;
  // The two corners must differ in row, column and digit. The rectangle's eight candidates are
  // every combination of the two rows, two columns and two digits.
  if (ra == rb || ca == cb || da == db) return false;
  const int rows[2] = {rb, ra}, cols[2] = {cb, ca}, digs[2] = {db, da};
  int k = 0;
  m_clear(mask);
  int ids[32], nid = 0;
  for (int r : rows)
    for (int c : cols)
      for (int d : digs) {
        const int n = 81 * r + 9 * c + d;
        if (!live(e, n)) return false;
        rec.cand[k++] = static_cast<int16_t>(n);
        m_set(mask, e.perm.p_index[n]);
        int s[4];
        cand_sets(n, s);
        for (int id : s) {
          bool seen = false;
          for (int i = 0; i < nid && !seen; ++i) seen = ids[i] == id;
          if (!seen) ids[nid++] = id;
        }
      }
  // Four cells in two boxes give 16 houses; in four boxes 20, and no UR.
  if (nid != 16) return false;
  rec.count = 8;
  rec.kind = AUR_UR;
  rec.threshold = 3;
  rec.bounds[0] = static_cast<uint8_t>(ra > rb ? ra : rb);
  rec.bounds[1] = static_cast<uint8_t>(ra < rb ? ra : rb);
  rec.bounds[2] = static_cast<uint8_t>(ca > cb ? ca : cb);
  rec.bounds[3] = static_cast<uint8_t>(ca < cb ? ca : cb);
  rec.bounds[4] = static_cast<uint8_t>(da > db ? da : db);
  rec.bounds[5] = static_cast<uint8_t>(da < db ? da : db);
  return true;
}

void make_urs(Engine& e, const int* list, int n) {
  PermState& s = e.perm;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      AurRecord rec = {};
      Mask320 mask;
      if (!form_ur(e, list[i], list[j], rec, mask)) continue;
      bool dup = false;
      // Another pair of the same rectangle's corners builds the same compact mask, so a pair whose
      // mask is already stored is skipped.
      for (int u = 0; u < s.nsudur && !dup; ++u)
        dup = std::memcmp(&s.UR[u], &mask, sizeof mask) == 0;
      if (dup) continue;
      e.aur.AUR[s.nsudur] = rec;
      s.UR[s.nsudur] = mask;
      s.ur_threshold[s.nsudur] = rec.threshold;
      if (++s.nsudur == MAXUR) {
        sim_log(e, "Too many URs\n", LOG_ERROR);
        // Setting i to n ends the outer loop too, so no further pair is tried once MAXUR records
        // exist.
        i = n;
        break;
      }
    }
  if (s.nsudur > 0) e.aur.aur_type = 1;
}

void make_pattern(Engine& e, const int* list, int n) {
  PermState& s = e.perm;
  AurRecord& rec = e.aur.AUR[0];
  rec = AurRecord{};
  m_clear(s.UR[0]);
  for (int i = 0; i < n; ++i) {
    // A dead mark leaves nsudur at the zero that make_aurs set, so no pattern is kept.
    if (!live(e, list[i])) {
      sim_log(e, "UR node not a candidate\n", LOG_ERROR);
      return;
    }
    rec.cand[i] = static_cast<int16_t>(list[i]);
    m_set(s.UR[0], s.p_index[list[i]]);
  }
  rec.count = static_cast<uint8_t>(n);
  rec.kind = AUR_PATTERN;
  certify_aur_lsets(e, rec);
  // A solution without true candidates leaves no threshold to hold the pattern to.
  if (e.aur.aur_type != 0 && e.aur.fnodes >= 1) {
    // The hold threshold is one below the fnodes count that certify_aur_lsets reports; fnodes 4
    // gives threshold 3.
    rec.threshold = static_cast<uint8_t>(e.aur.fnodes - 1);
    s.ur_threshold[0] = rec.threshold;
    s.nsudur = 1;
  } else {
    e.aur.aur_type = 0;
  }
}

}  // namespace

void make_aurs(Engine& e, const int* list, int n) {
  PermState& s = e.perm;
  s.nsudur = 0;
  e.aur.aur_type = 0;
  e.aur.fnodes = 0;
  // Marks past MAXAURCAND are ignored. Fewer than two marks, or have_solution above 1, keep
  // nothing.
  if (n > MAXAURCAND) n = MAXAURCAND;
  if (!list || n < 2 || e.cube.have_solution > 1) return;
  for (int i = 0; i < n; ++i)
    if (list[i] < 0 || list[i] > 728) {
      sim_log(e, "Bad UR marker\n", LOG_ERROR);
      return;
    }
  if (perm_refused(e)) return;
  // Up to nine marks are read as corners and paired two by two; more marks are read as one
  // generalized pattern.
  if (n <= 9)
    make_urs(e, list, n);
  else
    make_pattern(e, list, n);
  if (s.nsudur > 0 && e.cube.have_solution == 0) sim_log(e, "AURs (no solution)\n", LOG_ERROR);
}

int certify_aur_lsets(Engine& e, AurRecord& rec) {
  AurState& a = e.aur;
  const PermState& s = e.perm;
  a.aur_type = 0;
  a.fnodes = 0;

  // 1. The live pattern candidates and their bounds.
  Mask320 pmask;
  m_clear(pmask);
  // Coordinates run 0..8, so starting at 10 and 0 lets the first live candidate set both bounds.
  int lo[3] = {10, 10, 10}, hi[3] = {0, 0, 0};
  int ncand = 0;
  for (int i = 0; i < rec.count && i < MAXAURCAND; ++i) {
    const int n = rec.cand[i];
    if (!live(e, n)) continue;
    m_set(pmask, s.p_index[n]);
    ++ncand;
    const int v[3] = {n / 81, n % 81 / 9, n % 9};
    for (int k = 0; k < 3; ++k) {
      if (v[k] < lo[k]) lo[k] = v[k];
      if (v[k] > hi[k]) hi[k] = v[k];
    }
  }
  for (int k = 0; k < 3; ++k) {
    rec.bounds[2 * k] = static_cast<uint8_t>(lo[k]);
    rec.bounds[2 * k + 1] = static_cast<uint8_t>(hi[k]);
  }

  // 2-3. The pattern's houses in order of first appearance; each must hold two or more.
  int16_t sets[MAX_AUSET];
  uint8_t held[MAX_AUSET];
  int nsets = 0;
  std::memset(rec.family, 0, sizeof rec.family);
  for (int i = 0; i < rec.count && i < MAXAURCAND; ++i) {
    if (!live(e, rec.cand[i])) continue;
    int ids[4];
    cand_sets(rec.cand[i], ids);
    for (int id : ids) {
      int k = 0;
      while (k < nsets && sets[k] != id) ++k;
      if (k == nsets) {
        if (nsets == MAX_AUSET) {
          sim_log(e, "MAX_AUSET\n", LOG_ERROR);
          return 0;
        }
        sets[nsets] = static_cast<int16_t>(id);
        held[nsets++] = 0;
        // family is indexed by id / 81 (0 row-digit, 1 column-digit, 2 cell, 3 box-digit houses),
        // so family[2] counts the pattern's cells.
        ++rec.family[id / 81];
      }
      ++held[k];
    }
  }
  // A house holding a single pattern candidate rejects the pattern, with aur_type left at 0.
  for (int k = 0; k < nsets; ++k)
    if (held[k] == 1) return 0;

  // 4. Smallest family count.
  int minf = rec.family[0];
  for (int f = 1; f < 4; ++f)
    if (rec.family[f] < minf) minf = rec.family[f];
  rec.minfamily = static_cast<uint8_t>(minf);

  // 5-6. The pattern's own solutions; without any, the looser second form.
  int fn = 0;
  // A negative result rejects the pattern. A positive one keeps fn as fnodes, and a result above
  // one sets type 2.
  int r = DLX_getperm_sets(e, sets, nsets, &fn, pmask);
  if (r < 0) return 0;
  if (r > 0) {
    a.fnodes = fn;
    if (r > 1) a.aur_type = 2;
  } else {
    r = DLX_getperm_sets_xxx(e, sets, nsets, &fn, rec, pmask);
    if (r < 0) return a.aur_type = 0;
    // When the second form finds none, the smallest family count is used as fnodes.
    a.fnodes = r > 0 ? fn : minf;
    if (r > 1) a.aur_type = 3;
  }

  // 7. Two pattern candidates in every pattern cell: a BUG form.
  if (2 * rec.family[2] != ncand) return a.aur_type;
  for (int k = 0; k < nsets; ++k)
    if (s.setnp[sets[k]] != 2 && held[k] != 2) return a.aur_type;
  int cells = 0;
  for (int c = 0; c < 81; ++c)
    if (e.cube.BIT9[162 + c]) ++cells;
  // A cell counts when its cell set has any live candidate. When all such cells are pattern cells
  // the type is 5, otherwise 4.
  a.aur_type = cells == rec.family[2] ? 5 : 4;
  // Bit 0x100 marks a result from the second form; aur_summary shows it as "-0".
  if (r == 0) a.aur_type |= 0x100;
  return a.aur_type;
}

// Returns 1 when m shares more than three compact candidates with any stored AUR mask, such as
// four of a rectangle's eight.
int set_auf(const Engine& e, const Mask320& m) {
  const PermState& s = e.perm;
  for (int i = 0; i < s.nsudur && i < MAXUR; ++i)
    if (m_count(m_and_of(m, s.UR[i])) > 3) return 1;
  return 0;
}

// Only the count is reset; records and masks stay until overwritten.
void clear_aurs(Engine& e) { e.perm.nsudur = 0; }

void aur_mark_nodes(Engine& e) {
  for (int i = 0; i < e.perm.nsudur && i < MAXUR; ++i) {
    const AurRecord& rec = e.aur.AUR[i];
    for (int k = 0; k < rec.count && k < MAXAURCAND; ++k)
      if (live(e, rec.cand[k])) e.cube.G99[rec.cand[k]] |= CUBE_NODE;
  }
}

// The low byte picks the text and bit 0x100 adds "-0". Type 0x105 prints "BUG-0", and type 1 with
// three records prints "3 URs".
void aur_summary(const Engine& e, char* out, int size) {
  if (size <= 0) return;
  const int t = e.aur.aur_type;
  if (e.perm.nsudur <= 0 || (t & 0xff) == 0) {
    std::snprintf(out, size, "--");
    return;
  }
  static constexpr const char* kNames[] = {"", "", "MUG", "pMUG", "BUG-Lt", "BUG"};
  const int k = t & 0xff;
  if (k == 1)
    std::snprintf(out, size, "%d URs%s", e.perm.nsudur, (t & 0x100) ? "-0" : "");
  else
    std::snprintf(out, size, "%s%s", k < 6 ? kNames[k] : "?", (t & 0x100) ? "-0" : "");
}

}  // namespace kelvo
