// The edit buffer's lifecycle: emptying it, appending paths (empty, from
// lists, from the scratch pair), compacting it to the current path, and
// selecting which bitmaps are edited.
#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "logic/perm.h"
#include "logic/cover.h"
#include "logic/edit_buffer.h"

namespace kelvo {

// bus holds one BUPAIR-sized block per path slot: the truth bitmap at its start and the link
// bitmap BUSIZE further on; slot 0's pair is selected at start.
EditBuffer::EditBuffer()
    : sudpath(NPATHSLOT),
      bus(static_cast<size_t>(BUPAIR) * NPATHSLOT),
      ssd(SSDSIZE),
      lsd(LSDSIZE),
      path_code(NPATHSLOT) {
  buset = &bus[0];
  buseto = &bus[BUSIZE];
  g_can = sudpath[0].can;
}

namespace {

// A slot no path uses any more must not hand its drawing or flags to the next
// path appended there.
void release_slot(SudPath& p) {
  // Only the drawing, kill map, flags and counts are reset; the slot's bitmaps in bus are left as
  // they are.
  std::memset(p.can, 0, sizeof p.can);
  std::memset(p.kill, 0, sizeof p.kill);
  p.flags = 0;
  p.nsets = p.nlsets = p.nsaved = 0;
}

void buffer_full(Engine& e) {
  sim_log(e, "MAX_PATHa\n", LOG_ERROR);
  e.loop.exitflag = 1;  // the running search stops at its next poll
}

}  // namespace

// Counts the live candidates of a set, writing them to out when out is non-null: a real set checks
// its nine members, VSET checks every live virtual candidate (out must then hold up to NCAND
// entries), and any other id gives 0.
int set_live(const Engine& e, int id, int* out) {
  const uint8_t* g = e.cube.G99;
  int k = 0;
  if (id >= 0 && id < NREAL) {
    for (int m = 0; m < 9; ++m) {
      const int n = bu_member(id, m);
      if (g[n] & CUBE_LIVE) {
        if (out) out[k] = n;
        ++k;
      }
    }
  } else if (id == VSET) {
    for (int n = 0; n < NCAND; ++n)
      if ((g[n] & CUBE_LIVE) && (g[n] & CUBE_VIRTUAL)) {
        if (out) out[k] = n;
        ++k;
      }
  }
  return k;
}

// Points the edited bitmaps at the path's pair in bus; an out-of-range number changes nothing.
void select_path(Engine& e, int pathno) {
  EditBuffer& b = e.ebuf;
  if (pathno < 0 || pathno >= NPATHSLOT) return;
  b.buset = path_truths(b, pathno);
  b.buseto = path_links(b, pathno);
}

void select_scratch(Engine& e) {
  e.ebuf.buset = e.cs._buset;
  e.ebuf.buseto = e.cs._buseto;
}

void gr_startup(Engine& e) {
  EditBuffer& b = e.ebuf;
  // The loop runs through the clamped count inclusive, so one slot past the last path is released
  // too: with 3 paths, slots 0 to 3.
  const int used = std::clamp(e.loop.g_pathcount, 0, NPATHSLOT - 1);
  for (int i = 0; i <= used; ++i) release_slot(b.sudpath[i]);
  e.loop.g_pathcount = 0;
  e.cs.g_pathno = 0;
  b.g_can = b.sudpath[0].can;
  b.busp = 0;
  select_path(e, 0);
  std::memset(b.Lflag, 0, sizeof b.Lflag);
  b.g_path_rej = b.g_path_dup = 0;
  b.g_pid = -1;
  b.g_cover = b.g_perm = b.g_illegal = b.g_dead = 0;
  b.g_quepush = b.g_andy0 = b.g_andy1 = 0;
  e.loop.g_kill = 0;
}

void clear_path_anal(Engine& e, int pathno) {
  if (pathno < 0 || pathno >= NPATHSLOT) return;
  SudPath& p = e.ebuf.sudpath[pathno];
  p.nkill = p.nlive = p.nzone = 0;
  p.cslot = -1;
  // Analysis results are cleared but flags within PF_KEEP survive.
  p.flags &= PF_KEEP;
  p.nperm = 0;
}

// Returns 0 without change when no slot is left; otherwise the new path becomes current, takes the
// pair at BUPAIR*n, and with clear has both bitmaps and list counts zeroed, while without it keeps
// whatever the slot's bitmaps already hold.
int new_path(Engine& e, int clear) {
  EditBuffer& b = e.ebuf;
  int32_t& nspath = e.loop.g_pathcount;
  if (nspath > MAXPATHS - 1) return 0;
  const int n = nspath;
  nspath = n + 1;
  e.cs.g_pathno = n;
  SudPath& p = b.sudpath[n];
  b.g_can = p.can;
  clear_path_anal(e, n);
  p.bset = BUPAIR * n;
  p.bseto = BUPAIR * n + BUSIZE;
  b.busp = BUPAIR * n + BUPAIR;
  select_path(e, n);
  if (clear) {
    p.nsets = p.nlsets = 0;
    std::memset(b.buset, 0, BUPAIR);
  }
  b.path_code[n] = path_signature(b.buset);
  // Starting a path drops the LF_USER marks on every set.
  clear_Lflags(e, LF_USER);
  e.loop.g_redraw = 1;
  return 1;
}

// Returns 3 when no slot is left, path_duplicate's nonzero result when a duplicate test rejects
// the path, and 0 once the path is appended; the count grows only after that test, so a rejected
// path's bitmaps stay written in a slot that is not claimed.
int insert_path_busx(Engine& e, const uint16_t* truths, const uint16_t* links, int nt, int nl,
                     uint32_t flags) {
  EditBuffer& b = e.ebuf;
  int32_t& nspath = e.loop.g_pathcount;
  if (nspath > MAXPATHS - 1) {  // no slot left: never write past the pool
    buffer_full(e);
    return 3;
  }
  // A null list is treated as empty.
  nt = truths ? std::max(nt, 0) : 0;
  nl = links ? std::max(nl, 0) : 0;
  ++b.g_pid;
  const int n = nspath;
  SudPath& p = b.sudpath[n];
  p.bset = BUPAIR * n;
  p.bseto = BUPAIR * n + BUSIZE;
  select_path(e, n);
  sets_to_buedit(e, truths, nt, links, nl, 0);
  p.nsets = static_cast<int16_t>(std::min(nt, 32767));
  if (flags & PF_SAVED) {
    const int k = std::min(nt, MAXSAVED);
    for (int i = 0; i < k; ++i) p.saved[i] = static_cast<int16_t>(truths[i]);
    p.nsaved = static_cast<int16_t>(k);
    // This reads truths[nt], one past the counted truths, so the caller's array must have that
    // entry.
    p.trail = static_cast<int16_t>(truths[nt]);  // callers pass the entry after the last truth
  }
  b.path_code[n] = path_signature(b.buset);
  // The two low flag bits request the duplicate test and are not kept on the stored path.
  if (flags & 3) {
    const int r = path_duplicate(e, n, nt);
    if (r) return r;
    flags &= ~3u;
  }
  nspath = n + 1;
  p.nlsets = static_cast<int16_t>(std::min(nl, 32767));
  // The rank starts as links minus truths: 5 links over 3 truths give 2.
  p.rank = static_cast<int16_t>(nl - nt);
  p.cf = 0;
  p.lsets = p.ssets = LISTPOS;
  b.busp = p.bseto + BUSIZE;
  p.aurcause = 0;
  p.flags = flags | PF_INSERTED;
  // A path built from lists has no drawing and no results of its own yet.
  std::memset(p.can, 0, sizeof p.can);
  std::memset(p.kill, 0, sizeof p.kill);
  p.nkill = p.nlive = p.nzone = 0;
  p.cslot = -1;
  p.nperm = 0;
  // Taking the last slot reports the buffer full at once, so the next insert is not even attempted
  // by a search that polls.
  if (nspath > MAXPATHS - 1) buffer_full(e);
  return 0;
}

// With make_new, appends a path built from the scratch pair and the cube's node marks, returning 0
// only when the buffer is full; otherwise re-analyses the given path and returns 1, even for an
// out-of-range number.
int reinsert_path(Engine& e, int pathno, int make_new) {
  EditBuffer& b = e.ebuf;
  int32_t& nspath = e.loop.g_pathcount;
  if (make_new) {
    if (nspath > MAXPATHS - 1) {
      buffer_full(e);
      return 0;
    }
    const int n = nspath;
    SudPath& p = b.sudpath[n];
    p.bset = BUPAIR * n;
    p.bseto = BUPAIR * n + BUSIZE;
    b.busp = BUPAIR * n + BUPAIR;
    p.flags = PF_INSERTED;
    p.lsets = p.ssets = LISTPOS;
    p.nsets = p.nlsets = 0;
    p.cf = 0;
    p.nkill = p.nlive = p.nzone = 0;
    p.cslot = -1;
    p.nperm = 0;
    cube_to_cand(e, n);
    nspath = n + 1;
    // The count already includes the new path here, so a full buffer is flagged while the path is
    // still completed.
    if (nspath > MAXPATHS - 1) buffer_full(e);
    std::memcpy(path_truths(b, n), e.cs._buset, BUSIZE);
    std::memcpy(path_links(b, n), e.cs._buseto, BUSIZE);
    get_buedit(e, p, LF_ACTIVE);
    b.path_code[n] = path_signature(path_truths(b, n));
    p.rank = RANK_UNKNOWN;
    if (e.cs.g_pathno == n) b.g_can = p.can;
    return 1;
  }
  if (pathno < 0 || pathno >= nspath) return 1;
  SudPath& p = b.sudpath[pathno];
  p.rank = RANK_UNKNOWN;
  // Re-analyse from the bitmaps as they are now; in modes A and C the links
  // are derived first, as the display would.
  p.flags &= ~PF_ANALYSED;
  if (!cover_display_links(e, pathno)) save_linksets_new(e, p, 2);
  anal_path(e, pathno);
  return 1;
}

// Keeps only the current path, moved into slot 0 with its bitmaps and signature, and releases
// every other slot; with one path or none nothing happens.
void clear_buffer(Engine& e) {
  EditBuffer& b = e.ebuf;
  int32_t& nspath = e.loop.g_pathcount;
  if (nspath <= 1) return;
  const int cur = std::clamp(e.cs.g_pathno, 0, nspath - 1);
  if (cur != 0) {
    b.sudpath[0] = b.sudpath[cur];
    // path_truths of slot 0 is the start of its pair, so copying BUPAIR bytes moves the truths and
    // the links together.
    std::memcpy(path_truths(b, 0), &b.bus[b.sudpath[cur].bset], BUPAIR);
    b.path_code[0] = b.path_code[cur];
  }
  for (int i = 1; i < nspath && i < NPATHSLOT; ++i) release_slot(b.sudpath[i]);
  nspath = 1;
  e.cs.g_pathno = 0;
  SudPath& p = b.sudpath[0];
  p.bset = 0;
  p.bseto = BUSIZE;
  b.busp = BUPAIR;
  b.g_can = p.can;
  select_path(e, 0);
  e.loop.g_redraw = 1;
  sim_log(e, "Cleaup Edit buffer\n", LOG_NOTE);
}

void clean_path(Engine& e, int pathno) {
  if (pathno < 0 || pathno >= e.loop.g_pathcount) return;
  select_path(e, pathno);
  clean_busets(e);
}

// Rebuilds the scratch pair from the path's stored lists, keeping only active links, then selects
// the path's own bitmaps again; bu_flip means an id listed twice cancels out.
void path_to_buedit(Engine& e, int pathno) {
  EditBuffer& b = e.ebuf;
  const int nspath = e.loop.g_pathcount;
  if (nspath == 0 || e.cs.g_pathno >= nspath || pathno < 0 || pathno >= nspath) return;
  const SudPath& p = b.sudpath[pathno];
  select_scratch(e);
  std::memset(b.buset, 0, BUSIZE);
  std::memset(b.buseto, 0, BUSIZE);
  const int nt = std::clamp<int>(p.nsets, 0, MAXLISTSETS);
  const int nl = std::clamp<int>(p.nlsets, 0, MAXLISTSETS);
  if (p.ssets >= 0 && p.ssets <= SSDSIZE - MAXLISTSETS)
    for (int i = 0; i < nt; ++i) {
      const int id = b.ssd[p.ssets + i];
      if (id < NSETID) bu_flip(b.buset, id);
    }
  if (p.lsets >= 0 && p.lsets <= LSDSIZE - MAXLISTSETS)
    for (int i = 0; i < nl; ++i) {
      const int id = b.lsd[p.lsets + i] & 0x1FF;
      if (id < NSETID && (b.Lflag[id] & LF_ACTIVE)) bu_flip(b.buseto, id);
    }
  select_path(e, pathno);
}

// Exchanges the edited bitmaps with the base pair byte for byte, so a second call restores both;
// an empty buffer is counted as holding one path.
void save_base(Engine& e) {
  EditBuffer& b = e.ebuf;
  sim_log(e, "Swap path/base\n", LOG_NOTE);
  if (e.loop.g_pathcount == 0) e.loop.g_pathcount = 1;
  for (int i = 0; i < BUSIZE; ++i) {
    std::swap(b.buset[i], e.cs._bubase[i]);
    std::swap(b.buseto[i], e.cs._bubaseo[i]);
  }
}

void send_path_to_buffer(Engine& e) {
  EditBuffer& b = e.ebuf;
  const int cur = e.cs.g_pathno;
  if (e.loop.g_pathcount == 0 || cur >= e.loop.g_pathcount) return;
  // The truths and the links of the cover shown become a path of their own.
  path_to_buedit(e, cur);
  // The new slot number is read before reinsert_path raises the count.
  const int n = e.loop.g_pathcount;
  if (!reinsert_path(e, cur, 1)) return;
  e.cs.g_pathno = n;
  b.g_can = b.sudpath[n].can;
  select_path(e, n);
  e.loop.o_command.fetch_or(O_ANALYSE);
  e.loop.g_redraw = 1;
}

void remove_dead_candidate(Engine& e, int n) {
  if (n < 0 || n >= NCAND) return;
  clear_kill_flags(e, n);
  // The current path's kill mark for the candidate is cleared as well, when a current path exists.
  if (e.loop.g_pathcount > 0 && e.cs.g_pathno < e.loop.g_pathcount)
    e.ebuf.sudpath[e.cs.g_pathno].kill[n] = 0;
}

// The new position is clamped to the existing paths: at path 2, a delta of -5 lands on path 0, and
// no move means no redraw.
void step_path(Engine& e, int delta) {
  const int n = e.loop.g_pathcount;
  if (n <= 0 || delta == 0) return;
  int p = e.cs.g_pathno + delta;
  if (p < 0) p = 0;
  if (p > n - 1) p = n - 1;
  if (p == e.cs.g_pathno) return;
  e.cs.g_pathno = p;
  e.loop.g_redraw = 1;
}

// Takes no action; all arguments are ignored.
void set_path_class(Engine&, int, const char*) {}

}  // namespace kelvo
