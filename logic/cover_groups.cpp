// "*Find Cover Groups": the groups of links that hold every truth candidate,
// the browser's view of them and copying them back into the edit buffer.
#include "logic/cover_groups.h"

#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "model/undo.h"
#include "logic/cover.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

// Real sets and the virtual set take part; 325 (the eliminations) never does.
bool usable(int id) { return id >= 0 && id <= VSET; }

// The path's decoded lists, bounded by what the list areas hold.
struct Lists {
  const uint16_t* truths = nullptr;
  const uint16_t* links = nullptr;
  int nt = 0, nl = 0;
};

Lists path_lists(Engine& e, const SudPath& p) {
  EditBuffer& b = e.ebuf;
  Lists l;
  const int nt = std::max<int>(p.nsets, 0), nl = std::max<int>(p.nlsets, 0);
  if (p.ssets < 0 || p.ssets + std::min(nt, MAXLISTSETS) > SSDSIZE || p.lsets < 0 ||
      p.lsets + std::min(nl, MAXLISTSETS) > LSDSIZE)
    return l;
  l.truths = &b.ssd[p.ssets];
  l.links = &b.lsd[p.lsets];
  l.nt = nt;
  l.nl = nl;
  return l;
}

bool valid_path(const Engine& e, int pathno) {
  return pathno >= 0 && pathno < e.loop.g_pathcount && pathno < NPATHSLOT;
}

// Entry `group` of the browser: 1..pb_nsol the groups, anything else the
// all-links entry (every candidate link).
CoverBits browser_entry(const CoverGroupState& g, int group) {
  if (group >= 1 && group <= g.pb_nsol && group <= static_cast<int>(g.groups.size()))
    return g.groups[group - 1];
  CoverBits all{};
  for (int i = 0; i < g.nclet; ++i) all.w[i >> 6] |= uint64_t{1} << (i & 63);
  return all;
}

bool bit(const CoverBits& b, int i) { return (b.w[i >> 6] >> (i & 63)) & 1; }

// The links of an entry as a list; without any group stored, the active links.
int entry_links(Engine& e, int group, uint16_t* out) {
  CoverGroupState& g = e.cgroups;
  int n = 0;
  if (g.g_maxcover <= 0) {
    sim_log(e, "Using fill sets\n", LOG_PLAIN);
    for (int id = 0; id <= VSET; ++id)
      if (e.ebuf.Lflag[id] & LF_ACTIVE) out[n++] = static_cast<uint16_t>(id);
    return n;
  }
  const CoverBits b = browser_entry(g, group);
  for (int i = 0; i < g.nclet; ++i)
    if (bit(b, i)) out[n++] = static_cast<uint16_t>(g.clets[i]);
  return n;
}

// Truth ids of a path, read from its bitmap.
int path_truth_ids(Engine& e, int pathno, uint16_t* out) {
  const uint8_t* t = path_truths(e.ebuf, pathno);
  int n = 0;
  for (int id = 0; id <= VSET && n < MAXLISTSETS; ++id)
    if (bu_test(t, id)) out[n++] = static_cast<uint16_t>(id);
  return n;
}

void leave_cover_view(Engine& e) {
  e.cs.a_options = (e.cs.a_options & ~(OPT_COVER | OPT_CANDS)) | OPT_TRUTHS;
  e.loop.g_redraw = 1;
}

}  // namespace

void PB_clear_covers(Engine& e) {
  CoverGroupState& g = e.cgroups;
  g.groups.clear();
  g.pb_nsol = g.g_maxcover = 0;
  g.nclet = 0;
  g.g_cover = -1;
  g.pb_fewest = PB_NONE;
  g.pb_64ls = g.pb_128ls = false;
  e.loop.g_ncover = 0;
  e.loop.g_curcover = 0;
}

int PB_cover(Engine& e, int pathno, int flags, int fewest, int most) {
  CoverGroupState& g = e.cgroups;
  PermState& s = e.perm;
  PB_clear_covers(e);
  if (!valid_path(e, pathno) || perm_refused(e)) return 0;
  const Lists l = path_lists(e, e.ebuf.sudpath[pathno]);

  // 1. Truth mask and candidate links.
  int nt = l.nt, nl = l.nl;
  if (nt > PB_MAXSETS) {
    sim_log(e, "GBc:sets>max sets\n", LOG_ERROR);
    nt = PB_MAXSETS;
  }
  if (nl > PB_MAXCLETS) {
    sim_log(e, "GBc:lets>max lets\n", LOG_ERROR);
    nl = PB_MAXCLETS;
  }
  m_clear(g.TMASK);
  int ntruth = 0;
  for (int i = 0; i < nt; ++i)
    if (usable(l.truths[i])) {
      m_or(g.TMASK, s.SET[l.truths[i]]);
      ++ntruth;
    }
  for (int i = 0; i < nl; ++i) {
    const int id = l.links[i] & 0x1FF;
    if (!usable(id) || ((flags & 1) && !(e.ebuf.Lflag[id] & LF_ACTIVE))) continue;
    g.clets[g.nclet++] = static_cast<int16_t>(id);
  }
  if (ntruth == 0 || !m_any(g.TMASK)) return 0;

  // 2. The search width.
  g.pb_64ls = g.nclet >= 64 && g.nclet < 128;
  g.pb_128ls = g.nclet >= 128;
  if (g.nclet > PB_MAXWIDTH) {
    sim_log(e, "PBC8 > 256\n", LOG_ERROR);
    g.nclet = 0;
    return 0;
  }
  for (int i = 0; i < g.nclet; ++i) g.XMASK[i] = m_and_of(s.SET[g.clets[i]], g.TMASK);

  // 3. Sizes truths + fewest .. truths + most.
  const bool first_only = most < 0;
  if (first_only) most = 2;
  for (int extra = std::max(fewest, 0); extra <= most; ++extra) {
    const int r = PB_cover_search(e, ntruth + extra, PB_MAXGROUPS);
    if (r < 0) {
      // A stop discards the partial result; the push limit keeps what was found.
      if (e.loop.exitflag.load() != 0) {
        PB_clear_covers(e);
        return 0;
      }
      break;
    }
    if (r != PB_NONE && r < g.pb_fewest) g.pb_fewest = r;
    if (g.pb_nsol >= PB_STOREFULL || (first_only && g.pb_nsol > 0)) break;
  }

  // 4. What the browser offers.
  g.g_maxcover = g.pb_nsol;
  if ((flags & 2) && g.nclet > 0) {
    g.groups.resize(g.pb_nsol);
    g.groups.push_back(browser_entry(g, 0));
    ++g.g_maxcover;
  }
  e.loop.g_ncover = g.g_maxcover;
  e.loop.g_curcover = 0;
  return g.pb_nsol;
}

void PB_retrieve_cover(Engine& e, int group) {
  CoverGroupState& g = e.cgroups;
  const CoverBits b = browser_entry(g, group);
  for (int i = 0; i < g.nclet; ++i) {
    uint16_t& f = e.ebuf.Lflag[g.clets[i]];
    f = bit(b, i) ? (f | LF_ACTIVE) : (f & ~LF_ACTIVE);
  }
  g.g_cover = group;
}

void PB_display_cover(Engine& e, SudPath& p) {
  CoverGroupState& g = e.cgroups;
  if (!(e.cs.a_options & OPT_COVER) || g.nclet <= 0) return;
  // The list area is shared by every path: the analysis reads the candidate
  // links from it, so they are written back before each analysis.
  if (p.lsets < 0 || p.lsets > LSDSIZE - PB_MAXCLETS) return;
  // Groups of another path or an earlier case are not shown: every candidate
  // link must still be a link of this path.
  const int pathno = static_cast<int>(&p - e.ebuf.sudpath.data());
  const uint8_t* lb = valid_path(e, pathno) ? path_links(e.ebuf, pathno) : nullptr;
  for (int i = 0; i < g.nclet; ++i)
    if (!lb || !bu_test(lb, g.clets[i])) {
      PB_clear_covers(e);
      return;
    }
  for (int i = 0; i < g.nclet; ++i) e.ebuf.lsd[p.lsets + i] = static_cast<uint16_t>(g.clets[i]);
  p.nlsets = static_cast<int16_t>(g.nclet);
  PB_retrieve_cover(e, e.loop.g_curcover);
  p.cover = static_cast<int16_t>(e.loop.g_curcover);
}

bool PB_cover_moved(const Engine& e, const SudPath& p) {
  return (e.cs.a_options & OPT_COVER) && e.cgroups.nclet > 0 && p.cover != e.loop.g_curcover;
}

int send_to_bu_buffer(Engine& e, int pathno, int group) {
  if (!valid_path(e, pathno)) return 0;
  EditBuffer& b = e.ebuf;
  CoverGroupState& g = e.cgroups;
  uint16_t truths[MAXLISTSETS + 1] = {};
  uint16_t links[NSETID] = {};
  const int nt = path_truth_ids(e, pathno, truths);

  if (group >= 0) {
    // This entry replaces the path's links.
    const int nl = entry_links(e, group, links);
    ud_push(e);
    uint8_t* lb = path_links(b, pathno);
    std::memset(lb, 0, BUSIZE);
    for (int id = 0; id <= VSET; ++id) b.Lflag[id] &= static_cast<uint16_t>(~LF_ACTIVE);
    for (int i = 0; i < nl; ++i) {
      bu_set(lb, links[i]);
      b.Lflag[links[i]] |= LF_ACTIVE;
    }
    SudPath& p = b.sudpath[pathno];
    p.flags &= ~PF_ANALYSED;
    p.rank = RANK_UNKNOWN;
    return 1;
  }

  // One new path per entry, each with the path's truths.
  const int entries = g.g_maxcover > 0 ? g.g_maxcover : 1;
  int written = 0;
  for (int k = 0; k < entries; ++k) {
    // Browser order puts the all-links entry first; the new paths put it last.
    const int index = (g.g_maxcover > g.pb_nsol) ? (k + 1) % entries : k + 1;
    const int nl = entry_links(e, index, links);
    if (insert_path_busx(e, truths, links, nt, nl, 0) != 0) break;
    ++written;
  }
  const int cur = e.cs.g_pathno;
  if (valid_path(e, cur)) select_path(e, cur);
  return written;
}

void do_coverret(Engine& e, int code) {
  if (!(e.cs.a_options & OPT_COVER)) return;
  const int pathno = e.cs.g_pathno;
  if (code == COVER_THIS)
    send_to_bu_buffer(e, pathno, e.loop.g_curcover);
  else if (code == COVER_ALL)
    send_to_bu_buffer(e, pathno, -1);
  else if (code != COVER_LEAVE)
    return;
  if (valid_path(e, pathno)) e.ebuf.sudpath[pathno].flags &= ~PF_ANALYSED;
  PB_clear_covers(e);
  leave_cover_view(e);
}

int get_all_coversets(Engine& e, int pathno) {
  if (!valid_path(e, pathno)) return 0;
  EditBuffer& b = e.ebuf;
  PermState& s = e.perm;
  SudPath& p = b.sudpath[pathno];
  sim_log(e, "Get Cover Set Groups\n", LOG_PLAIN);
  PB_clear_covers(e);

  // 1. Roles from the lists, then the links the results need.
  get_buedit(e, p, 0);
  const Lists l = path_lists(e, p);
  std::memset(s.fco, 0, sizeof s.fco);
  for (int i = 0; i < std::min(l.nl, MAXLISTSETS); ++i) s.fco[l.links[i] & 0x1FF] = FCO_LINK;
  for (int i = 0; i < std::min(l.nt, MAXLISTSETS); ++i)
    if (l.truths[i] < NSETID) s.fco[l.truths[i]] = FCO_TRUTH;
  const int removed = remove_coversets_dlx(e, pathno);
  int rank = removed < 0 ? 2 : removed;
  int found = 0;
  if (removed != ANAL_FAIL) {
    // 2. Exactly the needed links active; the logic also goes to the scratch pair.
    std::memcpy(e.cs._buset, path_truths(b, pathno), BUSIZE);
    std::memset(e.cs._buseto, 0, BUSIZE);
    for (int i = 0; i < std::min(l.nl, MAXLISTSETS); ++i) {
      const int id = l.links[i] & 0x1FF;
      if (id >= NSETID) continue;
      if (s.fco[id] & FCO_ISLINK) {
        b.Lflag[id] |= LF_ACTIVE;
        bu_set(e.cs._buseto, id);
      } else {
        b.Lflag[id] &= static_cast<uint16_t>(~LF_ACTIVE);
      }
    }
    found = PB_cover(e, pathno, 3, 0, rank);
  }

  // 3. The view.
  if (found <= 0) {
    sim_log(e, "No cover found\n", LOG_PLAIN);
    PB_clear_covers(e);
    leave_cover_view(e);
  } else {
    e.cs.a_options = (e.cs.a_options & ~(OPT_TRUTHS | OPT_CANDS)) | OPT_COVER;
    p.cover = -1;  // the display retrieves the shown group before it analyses
    e.loop.g_redraw = 1;
  }
  p.flags &= ~PF_ANALYSED;

  // 4. The minimal exact cover count.
  DLX_cover_sp(e, p, rank);
  return found;
}

}  // namespace kelvo
