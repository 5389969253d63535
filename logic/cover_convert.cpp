// Reducing working logic to what its results need: unused links removed,
// unneeded truths turned into links. Each trial runs in check mode against the
// results of a baseline analysis; the visualiser can show the trials.
#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "model/defaults_record.h"
#include "logic/cover.h"
#include "logic/cover_run.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

// Shows the logic of one trial as a scratch path just past the buffer's last
// path, drawn like the current path with the results the trial left; the
// buffer's paths, the current path and the trial's state stay as they are.
void vis_show(Engine& e, int trial_set) {
  EditBuffer& b = e.ebuf;
  const PermState& s = e.perm;
  const CoverState& c = e.cover;
  const int n = e.loop.g_pathcount;
  if (n < 0 || n >= NPATHSLOT || e.gx.prb.empty() || !c.vis_draw) return;
  SudPath& t = b.sudpath[n];
  std::memset(&t, 0, sizeof t);
  t.bset = BUPAIR * n;
  t.bseto = t.bset + BUSIZE;
  t.ssets = VIS_TRUTHPOS;
  t.lsets = VIS_LINKPOS;
  t.rank = RANK_UNKNOWN;
  uint8_t* tb = path_truths(b, n);
  uint8_t* lb = path_links(b, n);
  std::memset(tb, 0, BUPAIR);
  int nt = 0, nl = 0;
  for (int i = 0; i < c.ntos; ++i) {
    const int id = c.coset[i] & 0x1FF;
    if (id >= NSETID - 1) continue;
    const uint8_t role = s.fco[id];
    if ((role & ROLE_TRUTH) || id == trial_set) {
      b.ssd[t.ssets + nt++] = static_cast<uint16_t>(id);
      bu_set(tb, id);
    } else if ((role & ROLE_LINK) && (role & ROLE_DONE)) {
      b.lsd[t.lsets + nl++] = static_cast<uint16_t>(id);
      bu_set(lb, id);
    }
  }
  t.nsets = static_cast<int16_t>(nt);
  t.nlsets = static_cast<int16_t>(nl);
  t.flags = PF_ANALYSED;
  c.vis_draw(e, n, trial_set);
}

// The visualiser of one trial loop: always with "Run the Visualizer", and with
// "Run Visualizer on Slow Steps" once one of the first trials was slow.
class Visualiser {
 public:
  Visualiser(Engine& e, int total) : e_(e) {
    const uint16_t disp = dfs_u16(e, DFS_DISPLAY);
    on_ = disp & DISP_VISUALIZER;
    slow_ = disp & DISP_VIS_SLOW;
    e.cover.vis_done = 0;
    e.cover.vis_total = total;
    e.cover.vis_on = on_;
  }
  ~Visualiser() { e_.cover.vis_on = false; }
  void step(int set) {
    CoverState& c = e_.cover;
    if (!on_ && slow_ && c.vis_done < VIS_FIRST_TRIALS && e_.perm.d_perms > VIS_SLOW_PERMS)
      on_ = c.vis_on = true;
    ++c.vis_done;
    if (on_) vis_show(e_, set);
  }

 private:
  Engine& e_;
  bool on_ = false, slow_ = false;
};

// The baseline of a loop: the required results. False when there are none.
bool baseline(Engine& e, SudPath& p, int& K, int& L) {
  CoverState& c = e.cover;
  const int r = DLX_anal2(e, p, c.coset, c.ntos, DA2_REQUIRE);
  if (!anal2_ok(e, r)) return false;
  K = e.perm.g_kill;
  L = e.perm.g_live;
  if (K == 0 && L == 0) return false;
  std::memcpy(c.tmpkz, e.perm.kzbit, sizeof c.tmpkz);
  return true;
}

// The last analysis ran without a set the results need: its figures are the baseline's.
void restore_baseline(Engine& e, SudPath& p, int K, int L) {
  p.nkill = static_cast<int16_t>(K);
  p.nlive = static_cast<int16_t>(L);
  e.perm.g_kill = K;
  e.perm.g_live = L;
  std::memcpy(e.perm.kzbit, e.cover.tmpkz, sizeof e.cover.tmpkz);
}

}  // namespace

int remove_coversets_dlx(Engine& e, int pathno) {
  if (!cover_path_ok(e, pathno)) return ANAL_FAIL;
  CoverRun run(e);
  PermState& s = e.perm;
  CoverState& c = e.cover;
  SudPath& p = e.ebuf.sudpath[pathno];

  // 1-2.
  cover_coset(e, p, false, true);
  const int nt = c.ntos - c.nlinks;
  int K = 0, L = 0;
  if (!baseline(e, p, K, L)) return ANAL_FAIL;

  // 3.
  if (c.nlinks == 0) {
    p.nanal = 0;
    return -nt;
  }

  // 4. Links in list order; one whose absence changes nothing stays out.
  const int flags = (p.flags & PF_SAVED) ? (DA2_CHECK | DA2_COVERED) : DA2_CHECK;
  Visualiser vis(e, c.nlinks);
  int needed = 0;
  bool restored = false;
  for (int i = 0; i < c.nlinks; ++i) {
    const int id = c.coset[i];
    s.fco[id] = static_cast<uint8_t>((s.fco[id] & 0xC7) | 0x30);
    const int r = DLX_anal2(e, p, c.coset, c.ntos, flags);
    if (r == ANAL_FAIL || e.loop.exitflag.load() != 0) return ANAL_FAIL;
    if (anal2_ok(e, r) && s.g_kill == K && s.g_live == L) {
      restored = false;
    } else {
      s.fco[id] = static_cast<uint8_t>((s.fco[id] & 0xD7) | 0x08);
      ++needed;
      restored = true;
    }
    vis.step(id);
  }

  // 5-6.
  p.nanal = static_cast<int16_t>(needed);
  if (restored) restore_baseline(e, p, K, L);
  return needed - nt;
}

int convert_coversets_dlx(Engine& e, int pathno) {
  if (!cover_path_ok(e, pathno)) return ANAL_FAIL;
  CoverRun run(e);
  PermState& s = e.perm;
  CoverState& c = e.cover;
  EditBuffer& b = e.ebuf;
  SudPath& p = b.sudpath[pathno];

  // 1-2.
  cover_coset(e, p, true, true);
  const int nt = c.ntos - c.nlinks;
  int K = 0, L = 0;
  if (!baseline(e, p, K, L)) return ANAL_FAIL;

  // 3. Truths in list order; one the results do not need becomes a link.
  Visualiser vis(e, nt);
  int converted = 0;
  bool undone = false;
  for (int i = 0; i < nt; ++i) {
    const int id = c.coset[i];
    if (id >= VSET) continue;  // the virtual set is never a link
    s.fco[id] = static_cast<uint8_t>((s.fco[id] & 0xE4) | 0x1A);
    const int r = DLX_anal2(e, p, c.coset, c.ntos, DA2_CHECK);
    if (r == ANAL_FAIL || e.loop.exitflag.load() != 0) return ANAL_FAIL;
    if (anal2_ok(e, r) && s.g_kill == K && s.g_live == L) {
      ++converted;
      undone = false;
    } else {
      s.fco[id] = static_cast<uint8_t>((s.fco[id] & 0xF4) | 0x01);
      undone = true;
    }
    vis.step(id);
  }

  // 4-5.
  if (undone) restore_baseline(e, p, K, L);
  if (converted > 0) {
    const CoverLists l = cover_lists(e, p);
    int tn = 0, ln = 0;
    for (int i = 0; i < c.ntos; ++i) {
      const uint16_t id = c.coset[i];
      if (s.fco[id] & ROLE_TRUTH) {
        l.truths[tn++] = id;
      } else if (ln < MAXLISTSETS) {
        l.links[ln++] = id;
        b.Lflag[id] |= LF_ACTIVE;
      }
    }
    p.nsets = static_cast<int16_t>(tn);
    p.nlsets = static_cast<int16_t>(ln);
  }
  return converted;
}

}  // namespace kelvo
