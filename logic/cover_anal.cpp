// The generic analysis of a set list (DLX_anal2) and the two ways logic is
// completed from what the user drew: automatic linking of truths (mode A) and
// candidate-mode analysis (mode C).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "logic/cover.h"
#include "logic/cover_run.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "model/trace.h"

namespace kelvo {

namespace {


// Flags the path as having hit a size limit and returns ANAL_FAIL; msg is logged only when one is
// given.
int limit_fail(Engine& e, SudPath& rec, const char* msg) {
  if (msg) sim_log(e, msg, LOG_ENGINE | LOG_ERROR);
  rec.flags |= PF_LIMIT;
  return ANAL_FAIL;
}

// Accepts ids 0 to NSETID-2, so the last id and out-of-range values taken from a list are never
// entered.
bool real_set(int id) { return id >= 0 && id < NSETID - 1; }

// Results the full enumeration of a trial proves, compared with the required ones.
bool same_results(const PermState& s, const CoverState& c) {
  // SET[325] holds the eliminations and A1 the assignments after the analysis. Used only with
  // full_trials, where a trial must reproduce the baseline exactly, word for word.
  Mask320 kill = s.SET[325], live = s.A1;
  for (int i = 0; i < MASKWORDS; ++i)
    if (kill.w[i] != c.DKILL.w[i] || live.w[i] != c.DLIVE.w[i]) return false;
  return true;
}

}  // namespace

bool anal2_ok(const Engine& e, int r) {
  // A result is usable only when it is nonnegative, carries no bit besides PF_ELIMS and PF_ZONES,
  // and no exit is pending.
  return r >= 0 && (r & ~static_cast<int>(PF_ELIMS | PF_ZONES)) == 0 && e.loop.exitflag.load() == 0;
}

int DLX_anal2(Engine& e, SudPath& rec, const uint16_t* sets, int count, int flags) {
  PermState& s = e.perm;
  CoverState& c = e.cover;
  // 1.
  if (count <= 0) return DA2_EMPTY;
  count = std::min(count, MAXCOSET);
  if (perm_refused(e)) return limit_fail(e, rec, nullptr);

  // 2. A fresh column stamp; fco carries the roles and stays.
  DLX_clear(e, 0);
  // When the stamp counter wraps, the index table is wiped and counting restarts at 1, so a stale
  // stamp can never equal the current one.
  if (++s.icode2 == 0) {
    std::memset(s.ic_index, 0, sizeof s.ic_index);
    s.icode2 = 1;
  }
  const bool trial = flags & DA2_CHECK;
  // full_trials keeps check mode off, so a trial enumerates everything and is compared afterwards
  // by same_results.
  s.check = trial && !c.full_trials;
  c.chkmode = s.check;
  if (s.check) {
    s.chk_elim = c.DKILL;
    s.chk_assign = c.DLIVE;
  }
  const int vk = e.cs.g_vapply & 0xF;
  // The virtual set is applied only when the option is on, the low four bits of g_vapply are
  // nonzero and the virtual set has candidates.
  s.vset_k = ((e.cs.a_options & OPT_VIRTUAL) && vk && s.setnp[VSET]) ? vk : 0;

  // 3. Masks and sizes; a set listed twice is entered once.
  bool seen[NSETID] = {};
  int live = 0, nl = 0;
  for (int i = 0; i < count; ++i) {
    // Only the low nine bits are the set id. A set that is listed twice, marked out, or has
    // neither role is not entered, and a set with both role bits counts as a truth.
    const int id = sets[i] & 0x1FF;
    if (!real_set(id) || seen[id]) continue;
    const uint8_t role = s.fco[id];
    if (role & ROLE_OUT) continue;
    if (role & ROLE_TRUTH) {
      m_or(s.SMASK, s.SET[id]);
      live += s.setnp[id];
      seen[id] = true;
    } else if (role & ROLE_LINK) {
      m_or(s.LMASK, s.SET[id]);
      ++nl;
      seen[id] = true;
    }
  }
  if ((flags & DA2_COVERED) && !m_subset(s.SMASK, s.LMASK)) return DA2_UNCOVERED;
  // One column per link, one per live truth candidate, two more, plus one per required result in
  // check mode. Example: 3 links and truths with 5 live candidates, outside check mode, give 3 + 5
  // + 2 = 10 columns.
  const int cols = nl + live + 2 + (s.check ? c.chkbits : 0);
  if (!DLX_alloc(e, count + 2, cols)) return limit_fail(e, rec, "DLX limit2\n");

  // 4. The sets in list order.
  std::memset(seen, 0, sizeof seen);
  for (int i = 0; i < count; ++i) {
    const int id = sets[i] & 0x1FF;
    if (!real_set(id) || seen[id]) continue;
    const uint8_t role = s.fco[id];
    if (role & ROLE_OUT) continue;
    if (role & ROLE_TRUTH) {
      seen[id] = true;
      if (DLX_addset(e, id, 4)) return limit_fail(e, rec, "DLX limit2\n");
    } else if (role & ROLE_LINK) {
      seen[id] = true;
      if (DLX_addset(e, id, 8)) return limit_fail(e, rec, "DLX limit2\n");
      if (DLX_relax(e, id)) return limit_fail(e, rec, "DLX limitr\n");
    }
  }

  // 5. Enumerate.
  const int r = DLX_run(e, flags & DA_MAXFILL, &rec);
  if (trial) {
    ++c.trials;
    c.trial_perms += s.d_perms;
  }
  if (r < 0) {
    sim_log(e, "Bad assumption\n", LOG_ENGINE | LOG_ERROR);
    rec.flags |= PF_BADASSUME;
    return ANAL_FAIL;
  }
  if (r == DLX_LIMIT) {
    rec.flags |= PF_LIMIT;
    // With DA2_MAXFILL the limit is handed back as DLX_LIMIT for the caller to act on; otherwise
    // it is a plain failure.
    if (flags & DA2_MAXFILL) {
      sim_trace(e, "ERROR 5!\n");
      return DLX_LIMIT;
    }
    sim_log(e, "PERM limit!\n", LOG_ENGINE | LOG_ERROR);
    return ANAL_FAIL;
  }
  // 6.
  if (r == DLX_CHECKFAIL || r == DLX_STOPPED || e.loop.exitflag.load() != 0) return r;
  if (r == DLX_NOPERM) {
    sim_log(e, "Illegal Logic\n", LOG_ENGINE | LOG_ERROR);
    rec.flags |= PF_ILLEGAL;
    return ANAL_FAIL;
  }
  const int res = PB_mark_dead(e, rec, 0);
  if (s.scan_stopped) return DLX_STOPPED;
  // The baseline run records what it proved as the required results, together with their count,
  // which sizes the check columns of later trials.
  if (flags & DA2_REQUIRE) {
    c.DKILL = s.SET[325];
    c.DLIVE = s.A1;
    c.chkbits = m_count(c.DKILL) + m_count(c.DLIVE);
  } else if (trial && c.full_trials && !same_results(s, c)) {
    return DLX_CHECKFAIL;
  }
  return res;
}

void NA_getset_fill(Engine& e, SudPath& p, int mode) {
  PermState& s = e.perm;
  CoverState& c = e.cover;
  EditBuffer& b = e.ebuf;
  const CoverLists l = cover_lists(e, p);
  // Mode 1 adds, for each candidate of each truth, the houses of all four families through it as
  // active links. Houses stamped as truths and houses already linked are skipped, and once the
  // list is full further houses are dropped.
  if (mode == 1) {
    int nl = l.nl;
    for (int i = 0; i < l.nt; ++i) {
      const int t = l.truths[i];
      if (!real_set(t)) continue;
      s.fco[t] = ROLE_TRUTH;
      m_foreach(s.SET[t], [&](int n) {
        const int cand = s.r_index[n];
        for (int f = 0; f < 4; ++f) {
          const int h = bu_candset(cand, f);
          if (c.scode[h] == c.icode || s.fco[h] == FCO_LINK) continue;
          if (nl >= MAXLISTSETS) return;
          l.links[nl++] = static_cast<uint16_t>(h);
          b.Lflag[h] |= LF_ACTIVE;
          s.fco[h] = FCO_LINK;
          bu_set(b.buseto, h);
        }
      });
    }
    p.nlsets = static_cast<int16_t>(nl);
    return;
  }
  for (int i = 0; i < l.nl; ++i) {
    const int id = l.links[i] & 0x1FF;
    if (!real_set(id)) continue;
    int stamped = 0;
    // A link keeps its role only while it holds at least two stamped candidates; one with 0 or 1
    // loses both its role and its active flag.
    m_foreach(s.SET[id], [&](int n) { stamped += c.ccode[s.r_index[n]] == c.icode; });
    if (stamped < 2) {
      s.fco[id] = 0;
      b.Lflag[id] &= static_cast<uint16_t>(~LF_ACTIVE);
    } else {
      s.fco[id] = FCO_LINK;
      b.Lflag[id] |= LF_ACTIVE;
    }
  }
}

int DLX_fill(Engine& e, int pathno, int keep) {
  if (!cover_path_ok(e, pathno)) return ANAL_FAIL;
  CoverRun run(e);
  PermState& s = e.perm;
  CoverState& c = e.cover;
  EditBuffer& b = e.ebuf;
  SudPath& p = b.sudpath[pathno];

  // 1. Assumptions off unless kept.
  const int passume = s.passume;
  // The Restore guard puts passume back on every return path, including the early failures.
  if (!keep) s.passume = 0;
  struct Restore {
    PermState& s;
    int v;
    ~Restore() { s.passume = v; }
  } restore{s, passume};

  // 2. Stamp the truths and their candidates.
  select_path(e, pathno);
  const CoverLists l = cover_lists(e, p);
  if (l.nt == 0) return ANAL_FAIL;
  cover_new_stamp(e);
  for (int i = 0; i < l.nt; ++i) {
    const int t = l.truths[i];
    if (!real_set(t)) continue;
    c.scode[t] = c.icode;
    m_foreach(s.SET[t], [&](int n) { c.ccode[s.r_index[n]] = c.icode; });
  }

  // 3. Every possible link, from a clean slate: old links through the truths
  // come back, the others would touch no truth.
  p.nkill = p.nlive = 0;
  // All roles are cleared, and every old listed link is deactivated and removed from the link
  // bitmap, so mode 1 rebuilds the links from the current truths alone.
  std::memset(s.fco, 0, sizeof s.fco);
  for (int i = 0; i < l.nl; ++i) {
    const int id = l.links[i] & 0x1FF;
    if (id < NSETID) b.Lflag[id] &= static_cast<uint16_t>(~LF_ACTIVE);
  }
  std::memset(b.buseto, 0, BUSIZE);
  p.nlsets = 0;
  NA_getset_fill(e, p, 1);

  // 4. Truths, then links.
  cover_coset(e, p, true, false);
  const int r = DLX_anal2(e, p, c.coset, c.ntos, DA2_MAXFILL);
  const int found = anal2_ok(e, r) ? cover_stamp_results(e) : 0;

  // 5-6.
  NA_getset_fill(e, p, 2);
  int result = ANAL_FAIL;
  // Link removal runs only when results were found. Otherwise, or when removal fails, the path's
  // and the engine's kill and live counts are zeroed.
  if (found > 0) result = remove_coversets_dlx(e, pathno);
  if (result == ANAL_FAIL) {
    p.nkill = p.nlive = 0;
    s.g_kill = s.g_live = 0;
  }
  cover_keep_links(e, pathno);
  if (result != ANAL_FAIL) p.flags |= PF_ANALYSED;
  return result;
}

int NA_anal(Engine& e, int pathno) {
  if (!cover_path_ok(e, pathno)) return 0;
  CoverRun run(e);
  PermState& s = e.perm;
  CoverState& c = e.cover;
  EditBuffer& b = e.ebuf;
  SudPath& p = b.sudpath[pathno];

  // 1.
  p.nkill = p.nlive = 0;
  std::memset(s.fco, 0, sizeof s.fco);
  cover_new_stamp(e);
  select_path(e, pathno);

  // 2. Houses drawn whole are truths, houses drawn in part links.
  cover_fix_positions(p);
  clear_Lflags(e, LF_ACTIVE);
  uint16_t* truths = &b.ssd[p.ssets];
  uint16_t* links = &b.lsd[p.lsets];
  // With OPT_IGNORE_SINGLES, a house whose single live candidate is drawn is neither truth nor
  // link. Example: 4 live with 4 drawn is a truth, 2 drawn is a link, and none drawn is ignored.
  const int least = (e.cs.a_options & OPT_IGNORE_SINGLES) ? 2 : 1;
  int nt = 0, nl = 0;
  for (int id = 0; id < NREAL; ++id) {
    const int k = m_count(s.SET[id]);
    if (k == 0) continue;
    int drawn = 0;
    m_foreach(s.SET[id], [&](int n) { drawn += can_test(p.can, s.r_index[n]); });
    if (drawn == 0) continue;
    if (drawn == k) {
      if (drawn >= least && nt < MAXLISTSETS) {
        s.fco[id] = ROLE_TRUTH;
        truths[nt++] = static_cast<uint16_t>(id);
      }
    } else if (nl < MAXLISTSETS) {
      s.fco[id] = FCO_LINK;
      b.Lflag[id] |= LF_ACTIVE;
      links[nl++] = static_cast<uint16_t>(id);
    }
  }
  p.nsets = static_cast<int16_t>(nt);
  p.nlsets = static_cast<int16_t>(nl);
  if (nt == 0) {
    cover_write_lists(e, pathno);
    return 0;
  }

  // 3. The drawn candidates belong to the logic.
  for (int n = 0; n < NCAND; ++n)
    if (can_test(p.can, n) && (e.cube.G99[n] & CUBE_LIVE)) c.ccode[n] = c.icode;
  cover_coset(e, p, true, false);
  const int r = DLX_anal2(e, p, c.coset, c.ntos, 0);
  const int found = anal2_ok(e, r) ? cover_stamp_results(e) : 0;

  // 4-5.
  NA_getset_fill(e, p, 2);
  if (found > 0) {
    int rr = remove_coversets_dlx(e, pathno);
    // Truth conversion runs only without OPT_STRONG and with no exit pending; a conversion that
    // reports a positive count is followed by another removal pass.
    if (rr != ANAL_FAIL && !(e.cs.a_options & OPT_STRONG) && e.loop.exitflag.load() == 0) {
      if (convert_coversets_dlx(e, pathno) > 0) rr = remove_coversets_dlx(e, pathno);
    }
    if (rr == ANAL_FAIL) p.nkill = p.nlive = 0;
  } else {
    p.nkill = p.nlive = 0;
  }

  // 6. The surviving logic goes back into the path, also after a stop.
  cover_keep_links(e, pathno);
  cover_write_lists(e, pathno);
  p.flags |= PF_ANALYSED;
  return 1;
}

bool cover_display_links(Engine& e, int n) {
  if (!cover_path_ok(e, n)) return false;
  SudPath& p = e.ebuf.sudpath[n];
  const uint32_t opt = e.cs.a_options;
  // OPT_COVER disables both completions, and candidate mode takes precedence over truth mode.
  if (opt & OPT_COVER) return false;
  if (opt & OPT_CANDS) {
    save_linksets_new(e, p, 0);
    NA_anal(e, n);
  } else if ((opt & OPT_TRUTHS) && ((opt & OPT_AUTO) || (p.flags & PF_AUTOLINK))) {
    save_linksets_new(e, p, 2);
    // PF_AUTOLINK is cleared so the path is linked automatically only once, and DLX_fill keeps the
    // current assumptions.
    p.flags &= ~PF_AUTOLINK;
    DLX_fill(e, n, 1);
  } else {
    return false;
  }
  // The links kept are the active ones; the lists are the path's bitmaps again.
  for (uint16_t& f : e.ebuf.Lflag) f &= LF_USER;
  select_path(e, n);
  get_buedit(e, p, LF_ACTIVE);
  return true;
}

}  // namespace kelvo
