// Storing what the ribbon searches find: each piece of logic becomes a path
// of the edit buffer with its solver fields, analysis, class and score.
#include <cstdio>
#include <cstring>
#include <string>

#include "control/engine.h"
#include "io/export.h"
#include "logic/cover.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "model/stop.h"
#include "solver/catalogue.h"
#include "solver/classify.h"
#include "solver/train.h"

namespace kelvo {

namespace {

constexpr uint32_t PF_SCORED = 0x200;

// nrctz 1 reads "whip"; any other value reads "path".
const char* mode_name(int nrctz) { return nrctz == 1 ? "whip" : "path"; }

// One truth of the ribbon notation: the set opened by its coordinates, then
// the coordinate that tells its live candidates apart.
void write_sub_term(const TrainState& T, int s, std::string& out) {
  char buf[32];
  // The set number is s = 81*f + 9*a + b. For example, s=100 gives f=1, a=2, b=1, written "
  // 2c3{r".
  const int f = s / 81, a = s % 81 / 9, b = s % 9;
  switch (f) {
    case 0:
      std::snprintf(buf, sizeof buf, " %dr%d{c", b + 1, a + 1);
      break;
    case 1:
      std::snprintf(buf, sizeof buf, " %dc%d{r", b + 1, a + 1);
      break;
    case 2:
      std::snprintf(buf, sizeof buf, " r%dc%d{", a + 1, b + 1);
      break;
    default:
      std::snprintf(buf, sizeof buf, " %db%d{p", b + 1, a + 1);
      break;
  }
  out += buf;
  // One digit per numbered candidate in the set. From n = 81*row + 9*column + digit it takes the
  // coordinate the set kind leaves free; for boxes that is the position 3*(r%3)+c%3.
  m_foreach(T.QSET[s], [&](int i) {
    const int n = T.r_id[i];
    const int r = n / 81, c = n % 81 / 9, d = n % 9;
    int v = 0;
    switch (f) {
      case 0: v = c; break;
      case 1: v = r; break;
      case 2: v = d; break;
      default: v = 3 * (r % 3) + c % 3; break;
    }
    out += static_cast<char>('1' + v);
  });
  out += '}';
}

std::string describe(Engine& e, int t) {
  const TrainState& T = train(e);
  char head[64];
  // The header holds step number, mode and truth count. The target candidate, " =" and one term
  // per truth set follow.
  std::snprintf(head, sizeof head, "%3d %s[%d] ", T.t_step, mode_name(T.nrctz_flag), T.nQ);
  std::string s = head;
  s += p2xp_out(e, T.r_id[t], 0);
  s += " =";
  for (int i = 0; i < T.nQ; ++i) write_sub_term(T, T.qsets[i], s);
  return s;
}

// Removes the newest path and keeps the selected path in range. For example, 5 paths with pathno 4
// become 4 paths with pathno 3.
void drop_last(Engine& e) {
  int& n = e.loop.g_pathcount;
  if (n > 0) --n;
  if (e.cs.g_pathno >= n) e.cs.g_pathno = n > 0 ? n - 1 : 0;
}

// Full analysis runs for up to 9 truths, or up to 14 when bits has TB_SMALL and neither TB_BIG nor
// TB_ONLYTARGET.
bool analysed_fully(int nt, uint32_t bits) {
  return nt <= 9 || (nt <= 14 && (bits & TB_SMALL) && !(bits & (TB_BIG | TB_ONLYTARGET)));
}

}  // namespace

// The score puts the set count from bit 25 up, then adds a per-method value and a constant. An
// out-of-range id uses method 0.
int32_t score_path(Engine& e, int pathno) {
  SudPath& p = e.ebuf.sudpath[pathno];
  const int id = p.id > 0 && p.id < NMETHID ? p.id : 0;
  int64_t s = (static_cast<int64_t>(p.nsets) << 25) + e.solv.xref.ID2U[id] + 0x1000400;
  // Multi-elimination logic ranks first: more eliminations or assignments, a lower score.
  if (e.cs.a_options & OPT_MULTI_ELIM) {
    const int live = std::min<int>(p.nlive, 15), kill = std::min<int>(p.nkill, 127);
    // Live count (capped at 15) goes in bits 18..21 and kill count (capped at 127) in bits 11..17.
    // For example, 3 kills add 124<<11.
    s += ((15 - live) << 18 & 0x3c0000) | ((127 - kill) << 11 & 0x3f800);
  }
  // A favoured method ranks ahead by 0x400000.
  if (method_state(e, id) == MS_FAVOURED) s -= 0x400000;
  if (s > INT32_MAX) s = INT32_MAX;
  p.score = static_cast<int32_t>(s);
  p.flags |= PF_SCORED;
  return p.score;
}

// Returns 1 if the path is kept and 0 if it is refused or dropped. Bit 0 of flags asks for
// analysis and is not passed on to the insert.
int train_save(Engine& e, const uint16_t* truths, int nt, uint32_t flags, uint32_t bits) {
  TrainState& T = train(e);
  EditBuffer& b = e.ebuf;
  // At the path limit the run is told to exit.
  if (e.loop.g_pathcount >= MAXPATHS) {
    sim_logf(e, LOG_ENGINE | LOG_ERROR, "Paths limit = %d\n", MAXPATHS);
    e.loop.exitflag = 1;
    return 0;
  }
  // 2. The truths as a new path; a duplicate or a superset is not kept, only counted.
  switch (insert_path_busx(e, truths, nullptr, nt, 0, (flags & ~1u) | 0x10002)) {
    case 0:
      break;
    case 1:
      ++b.g_path_dup;
      ++T.dup_run;
      return 0;
    default:
      ++b.g_path_rej;
      ++T.rej_run;
      return 0;
  }
  // A successful insert appends, so the new path is the last one.
  const int n = e.loop.g_pathcount - 1;
  SudPath& p = b.sudpath[n];
  // 3. Solver fields.
  p.t_rule = static_cast<int16_t>(T.P.t_rule);
  p.ssize = static_cast<int16_t>(nt);
  p.svalue[0] = T.target;
  p.svalue[1] = static_cast<int32_t>(bits);
  p.id = 0;
  int64_t perms = T.p_perm;
  std::memset(p.kill, 0, sizeof p.kill);
  auto& cls = e.solv.cls;
  if (static_cast<int>(cls.pclass.size()) <= n) cls.pclass.resize(n + 1);
  if ((flags & 1) && analysed_fully(nt, bits)) {
    // 4. Links, analysis and class.
    if (!cover_display_links(e, n)) save_linksets_new(e, p, 2);
    // A path is dropped when analysis fails, when it is flagged illegal, limited or
    // bad-assumption, or when the target is not among the eliminations.
    const int r = anal_path(e, n, 0);
    // Logic the analysis cannot confirm for its target is not kept.
    if (r == ANAL_FAIL || (p.flags & (PF_ILLEGAL | PF_LIMIT | PF_BADASSUME)) ||
        !(T.target >= 0 && (e.perm.kzbit[T.target] & KZ_ELIM))) {
      drop_last(e);
      return 0;
    }
    // The analysed permutation count replaces the search's count.
    perms = p.nperm;
    cls.rank0_mode = T.P.get_r0 != 0;
    classify_stored_path(e, n, MC_SOLVER);
    p.ssize = static_cast<int16_t>(nt);
    // In native mode only: uncovered logic is counted in uccc and dropped, and with SO_DONT_FIND
    // an unchecked method is dropped too.
    if (T.nrctz_flag == 0) {
      if (p.cf & CF_UNCOVERED) {
        ++T.uccc;
        drop_last(e);
        return 0;
      }
      if ((T.S.t_opts & SO_DONT_FIND) && method_state(e, p.id) == MS_UNCHECKED) {
        drop_last(e);
        return 0;
      }
    }
    // Rank-0 mode keeps only paths ranked 0.
    if (T.P.get_r0 && !((p.flags & PF_RANKED) && p.rank == 0)) {
      drop_last(e);
      return 0;
    }
    // Kill code 1 marks an elimination and 4 an assignment; when both apply, the assignment wins.
    for (int c = 0; c < NCAND; ++c) {
      if (e.perm.kzbit[c] & KZ_ELIM) p.kill[c] = 1;
      if (e.perm.kzbit[c] & KZ_ASSIGN) p.kill[c] = 4;
    }
    p.nkill = static_cast<int16_t>(e.perm.g_kill);
    p.nlive = static_cast<int16_t>(e.perm.g_live);
  } else {
    // 5. Too big to analyse now: what the search proved.
    if (T.P.get_r0) {
      drop_last(e);
      return 0;
    }
    set_class_name(e, n, "Complex Logic");
    p.id = 0;
    int nk = 0, nl = 0;
    // KILL and LIVE hold numbered candidates, which r_id maps back to cube candidates.
    m_foreach(T.KILL, [&](int i) { p.kill[T.r_id[i]] = 1, ++nk; });
    m_foreach(T.LIVE, [&](int i) { p.kill[T.r_id[i]] = 4, ++nl; });
    p.nkill = static_cast<int16_t>(nk);
    p.nlive = static_cast<int16_t>(nl);
  }
  score_path(e, n);
  // The per-path arrays grow together and are all indexed by path number.
  if (static_cast<int>(T.psperm.size()) <= n) {
    T.psperm.resize(n + 1);
    T.ptarget.resize(n + 1);
    T.pfig.resize(n + 1);
    T.pdead.resize(n + 1);
    T.pskill.resize(n + 1);
  }
  T.pskill[n].clear();
  m_foreach(T.KILL, [&](int i) { T.pskill[n].push_back(T.r_id[i]); });
  T.psperm[n] = perms;
  T.ptarget[n] = T.target;
  // 6. Descriptions for the first paths.
  if (n < TR_DESCR) {
    T.pfig[n] = T.fig_out;
    T.pdead[n] = print_kill(p.kill, 3);
  } else {
    T.pfig[n].clear();
    T.pdead[n].clear();
  }
  // 7.
  ++T.tot_path;
  return 1;
}

// Rate-only runs count finds without storing them. limit drops by one per kept path; returning 1
// ends the search on a stop request or when the limit is used up.
int tr_save(Engine& e, int t, uint32_t bits, int& limit) {
  TrainState& T = train(e);
  if (T.rate_only) {
    ++T.rate_found;
    --limit;
    return 1;
  }
  uint16_t truths[TR_MAXQ + 2];
  for (int i = 0; i < T.nQ; ++i) truths[i] = static_cast<uint16_t>(T.qsets[i]);
  // The truth list ends with a 0 entry after the nQ sets.
  truths[T.nQ] = 0;
  T.target = T.r_id[t];
  T.fig_out = describe(e, t);
  if (train_save(e, truths, T.nQ, 1, bits)) --limit;
  return stop_requested(e) || limit <= 0 ? 1 : 0;
}

}  // namespace kelvo
