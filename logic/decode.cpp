// Bitmaps and lists: writing the edited bitmaps from set lists, and decoding a
// path's bitmaps into its truth and link lists (the view the analysis reads).
#include <algorithm>
#include <cstring>

#include "control/engine.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

// Ids a bitmap may hold: the real sets and the virtual set.
bool placeable(int id) { return id >= 0 && id <= VSET; }

// List positions of a record that leave room for a full list.
void check_positions(SudPath& p) {
  // A start below zero or too late to leave room for MAXLISTSETS entries is reset to LISTPOS, so
  // every later write at ssets+i or lsets+i stays inside ssd and lsd.
  if (p.ssets < 0 || p.ssets > SSDSIZE - MAXLISTSETS) p.ssets = LISTPOS;
  if (p.lsets < 0 || p.lsets > LSDSIZE - MAXLISTSETS) p.lsets = LISTPOS;
}

bool select_record(Engine& e, const SudPath& p) {
  EditBuffer& b = e.ebuf;
  // bset must leave room for a whole pair: the truth bitmap at bset and the link bitmap BUSIZE
  // further on. On failure neither pointer moves and decode writes nothing.
  if (p.bset < 0 || p.bset > static_cast<int>(b.bus.size()) - BUPAIR) return false;
  b.buset = &b.bus[p.bset];
  b.buseto = &b.bus[p.bset + BUSIZE];
  return true;
}

void apply_virtual(Engine& e) {
  EditBuffer& b = e.ebuf;
  // The virtual set goes into the truth bitmap only with the option on, g_vapply nonzero and VSET
  // live; otherwise its bit is cleared, so a stale bit is never decoded.
  if ((e.cs.a_options & OPT_VIRTUAL) && e.cs.g_vapply != 0 && set_live(e, VSET, nullptr) > 0)
    bu_set(b.buset, VSET);
  else
    bu_clr(b.buset, VSET);
}

// Walks the ids 0..325, or 325..0 for the reversed decode.
template <class F>
void scan_ids(uint32_t flags, F f) {
  if (flags & GB_REVERSE)
    for (int s = NSETID - 1; s >= 0; --s) f(s);
  else
    for (int s = 0; s < NSETID; ++s) f(s);
}

void decode(Engine& e, SudPath& p, uint32_t flags, bool links) {
  EditBuffer& b = e.ebuf;
  if (!select_record(e, p)) return;
  check_positions(p);
  apply_virtual(e);
  int nt = 0, nl = 0;
  scan_ids(flags, [&](int s) {
    // An id in both bitmaps is decoded as a truth only. Counting goes on past MAXLISTSETS, so an
    // overflow is logged and cut rather than missed.
    if (bu_test(b.buset, s)) {
      if (nt < MAXLISTSETS) b.ssd[p.ssets + nt] = static_cast<uint16_t>(s);
      ++nt;
    } else if (links && bu_test(b.buseto, s)) {
      if (nl < MAXLISTSETS) b.lsd[p.lsets + nl] = static_cast<uint16_t>(s);
      ++nl;
    }
  });
  if (nt > MAXLISTSETS) {
    sim_log(e, "GBg:sets>max sets\n", LOG_ERROR);
    nt = MAXLISTSETS;
  }
  if (nl > MAXLISTSETS) {
    sim_log(e, "GBg:lets>max lets\n", LOG_ERROR);
    nl = MAXLISTSETS;
  }
  p.nsets = static_cast<int16_t>(nt);
  if (!links) return;
  p.nlsets = static_cast<int16_t>(nl);
  // The whole flags word is ORed into each decoded link's Lflag, e.g. LF_ACTIVE from decode_lists.
  for (int i = 0; i < nl; ++i) b.Lflag[b.lsd[p.lsets + i] & 0x1FF] |= static_cast<uint16_t>(flags);
}

}  // namespace

// Both bitmaps are cleared first. Truths are written after links and clear the same id from the
// link bitmap, so a truth wins. The return still counts such overwritten links.
int sets_to_buedit(Engine& e, const uint16_t* truths, int nt, const uint16_t* links, int nl,
                   uint16_t mask) {
  EditBuffer& b = e.ebuf;
  std::memset(b.buset, 0, BUSIZE);
  std::memset(b.buseto, 0, BUSIZE);
  int written = 0;
  if (links)
    for (int i = 0; i < nl; ++i) {
      const int id = links[i] & 0x1FF;
      if (!placeable(id)) continue;
      if (mask == 0 || (b.Lflag[id] & mask)) {
        bu_set(b.buseto, id);
        ++written;
      }
    }
  if (truths)
    for (int i = 0; i < nt; ++i) {
      const int id = truths[i];
      if (!placeable(id)) continue;
      bu_set(b.buset, id);
      bu_clr(b.buseto, id);
    }
  return written;
}

void get_buedit(Engine& e, SudPath& p, uint32_t flags) { decode(e, p, flags, true); }

void get_buedit_sets(Engine& e, SudPath& p) { decode(e, p, 0, false); }

int save_linksets_new(Engine& e, SudPath& p, int mode) {
  EditBuffer& b = e.ebuf;
  b.g_can = p.can;
  for (uint16_t& f : b.Lflag) f &= LF_USER;
  // Without mode bit 2 only the non-user Lflag bits are cleared. With OPT_TRUTHS both lists are
  // decoded with links active (returns 1); otherwise truths only (returns 0).
  if (!(mode & 2)) return 0;
  if (e.cs.a_options & OPT_TRUTHS) {
    get_buedit(e, p, LF_ACTIVE);
    return 1;
  }
  get_buedit_sets(e, p);
  return 0;
}

void put_buedit_lsets(Engine& e, SudPath& p, uint16_t mask) {
  EditBuffer& b = e.ebuf;
  check_positions(p);
  const int nl = std::clamp<int>(p.nlsets, 0, MAXLISTSETS);
  // Only listed links are set or cleared by mask; other link bits are left as they stand.
  for (int i = 0; i < nl; ++i) {
    const int id = b.lsd[p.lsets + i] & 0x1FF;
    if (!placeable(id)) continue;
    if (b.Lflag[id] & mask)
      bu_set(b.buseto, id);
    else
      bu_clr(b.buseto, id);
  }
}

void clear_Lflags(Engine& e, uint16_t mask) {
  for (uint16_t& f : e.ebuf.Lflag) f &= static_cast<uint16_t>(~mask);
}

void clear_buset(Engine& e, int which) {
  if (which & 1) std::memset(e.ebuf.buset, 0, BUSIZE);
  if (which & 2) std::memset(e.ebuf.buseto, 0, BUSIZE);
}

}  // namespace kelvo
