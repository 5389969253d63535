// Recording solution steps on the step stack (fixall_tr for the master
// solve, fixall_ae for "Apply Path"), the step records kept with them, and
// the solution score over the recorded steps.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "control/engine.h"
#include "io/export.h"
#include "logic/edit_buffer.h"
#include "logic/grave.h"
#include "model/singles.h"
#include "solver/catalogue.h"
#include "solver/classify.h"
#include "solver/rating.h"
#include "solver/solve_step.h"
#include "solver/solver.h"
#include "solver/train.h"

namespace kelvo {

namespace {

// The record the next push stores (sstep_save copies it into the slot).
void set_current_step(Engine& e, const SolverStep& s) {
  // Zeroing first leaves 0 in every byte of SSTEP_BYTES past the record.
  std::memset(e.undo.sstep_cur, 0, SSTEP_BYTES);
  std::memcpy(e.undo.sstep_cur, &s, sizeof s);
}

void copy_text(char* dst, size_t n, const std::string& s) { std::snprintf(dst, n, "%s", s.c_str()); }

// Fills the record from the current path; with a text, a marker step.
void fill_step(Engine& e, SolverStep& s, const char* text, uint32_t flags) {
  TrainState& T = train(e);
  // Flag 0x20000 marks a singles step and 0x800 a completing step.
  std::memset(&s, 0, sizeof s);
  const int n = e.cs.g_pathno;
  const bool have = e.loop.g_pathcount > 0 && n >= 0 && n < e.loop.g_pathcount;
  const SudPath* p = have ? &e.ebuf.sudpath[n] : nullptr;
  if (flags & 0x20000) s.flags |= SS_SINGLES;
  if (flags & 0x800) s.flags |= SS_COMPLETE;
  s.pathno = have ? n : -1;
  s.pos = e.undo.mud_head;
  s.npaths = e.loop.g_pathcount;
  int open = 0;
  for (int k = 0; k < 81; ++k)
    if (!T.Tv[k]) open += __bits[T.Ta[k] & 0x1FF];
  s.nopen = open;
  s.nassign = T.t_assign;
  if (text) {
    copy_text(s.text, sizeof s.text, text);
    return;
  }
  if (!p) return;
  s.size = p->nsets;
  s.state = method_state(e, p->id);
  s.nlinks = p->nlsets;
  // The saved permutation count (from the search or the analysis) is capped at INT32_MAX. Paths
  // outside the saved arrays use their own count.
  s.nperm = n < static_cast<int>(T.psperm.size()) ? static_cast<int32_t>(std::min<int64_t>(T.psperm[n], INT32_MAX)) : p->nperm;
  const char* cls = path_class(e, n);
  const char* mode = T.nrctz_flag == 1 ? "whip" : "path";
  // Only the first TR_DESCR paths carry class, figure and kill texts; later ones get a
  // placeholder.
  if (n < TR_DESCR) {
    std::snprintf(s.text, sizeof s.text, "%s[%d] %s. ", mode, s.size, cls);
    if (n < static_cast<int>(T.pfig.size())) copy_text(s.fig, sizeof s.fig, T.pfig[n]);
    if (n < static_cast<int>(T.pdead.size())) copy_text(s.kill, sizeof s.kill, T.pdead[n]);
  } else {
    std::snprintf(s.text, sizeof s.text, "%s[%d] *** ", mode, s.size);
    copy_text(s.fig, sizeof s.fig, " ");
    copy_text(s.kill, sizeof s.kill, " ");
  }
}

void push_step(Engine& e, const SolverStep& s, int final) {
  UndoState& u = e.undo;
  const bool was = u.mud_enabled;
  // Recording is forced on for the push and restored afterwards.
  u.mud_enabled = true;
  mud_clear(e, u.mud_head);
  set_current_step(e, s);
  // The step's logic goes with it as the first path.
  if (e.loop.g_pathcount > 1) clear_buffer(e);
  mud_push(e, 1);
  // A final step pushes a second slot.
  if (final) mud_push(e, 0);
  u.mud_enabled = was;
  gr_startup(e);
  new_path(e, 1);
  // The callback code is 7 for a final step and 3 otherwise.
  if (e.solv.train_running || was) callbackn(e, CB_SOLVER_STEP, final ? 7 : 3);
}

}  // namespace

// Builds the step record and a summary entry, pushes the step, then patches the saved grid.
void fixall_tr(Engine& e, const char* text, uint32_t flags, int final) {
  TrainState& T = train(e);
  SolverStep s;
  fill_step(e, s, text, flags);
  const size_t had = T.summary.size();
  if (flags & 0x20000) {
    StepSummary m;
    m.singles = true;
    // For example, t_assign 40 after 35 recorded gives 5 singles placed.
    m.placed = T.t_assign - T.assign_recorded;
    T.summary.push_back(m);
  } else if (!text && s.pathno >= 0) {
    StepSummary m;
    m.size = s.size;
    m.id = e.ebuf.sudpath[s.pathno].id;
    m.cls = path_class(e, s.pathno);
    m.text = path_text(e, s.pathno);
    T.summary.push_back(m);
  }
  T.assign_recorded = T.t_assign;
  if (text) std::snprintf(e.solv.cls.classic, CLASSIC_SIZE, "%s", text);
  // The solve has taken the step's eliminations off the cube already; the
  // slot keeps the grid as it was before the step, so that stepping back to
  // it shows the eliminations on the candidates they remove.
  std::vector<int> took;
  if (!text && s.pathno >= 0) {
    const SudPath& p = e.ebuf.sudpath[s.pathno];
    for (int c = 0; c < NCAND; ++c)
      if (p.kill[c] == 1 && (e.cube.G99[c] & CUBE_STATE) == CUBE_FALSE) took.push_back(c);
  }
  const int slot = e.undo.mud_head;
  push_step(e, s, final);
  // The saved slot is patched only if the push advanced the head, which shows it wrote that slot.
  if (e.undo.mud_head > slot)
    for (int c : took)
      e.undo.MUDB[slot][c] = static_cast<uint8_t>((e.undo.MUDB[slot][c] & ~CUBE_STATE) | CUBE_LIVE);
  // The hook gets the summary entry only when this call added one.
  if (T.on_step) T.on_step(s, T.summary.size() > had ? &T.summary.back() : nullptr);
}

void set_step_hook(Engine& e, StepHook hook) { train(e).on_step = std::move(hook); }

const char* solve_end_text(int result) {
  switch (result) {
    case TR_SOLVED: return "solved";
    case TR_STOPPED: return "stopped";
    case TR_FAILED: return "contradiction";
    case TR_NOSOLUTION: return "no unique solution";
    case TR_TOOMANY: return "too many candidates";
    case TR_STEPLIMIT: return "step limit";
    default: return "no path";
  }
}

void fixall_ae(Engine& e) {
  EditBuffer& b = e.ebuf;
  const int n = e.cs.g_pathno;
  // No valid selected path, or a lone path without sets, leaves the grid unchanged.
  if (e.loop.g_pathcount <= 0 || n < 0 || n >= e.loop.g_pathcount) return;
  SudPath& p = b.sudpath[n];
  if (e.loop.g_pathcount <= 1 && p.nsets <= 0) return;
  SolverStep s;
  fill_step(e, s, nullptr, 0);
  if (p.flags & 0x20000) s.flags |= SS_SINGLES;
  // A completing path is recorded with size 0 and no paths.
  if (p.flags & 0x800) s.flags |= SS_COMPLETE, s.size = 0, s.npaths = 0;
  // The grid takes what the path proves.
  uint8_t kill[NCAND];
  std::memcpy(kill, p.kill, sizeof kill);
  // For analysable sizes, eliminations come from kzbit only when the last analysed path is this
  // one; otherwise, and for larger paths, the path's own kill codes are used.
  if (p.nsets <= MAXANALPATH) {
    std::memset(kill, 0, sizeof kill);
    for (int c = 0; c < NCAND; ++c) {
      if (e.perm.last_path == n && (e.perm.kzbit[c] & KZ_ELIM)) kill[c] = 1;
      if (e.perm.last_path == n && (e.perm.kzbit[c] & KZ_ASSIGN)) kill[c] = 4;
    }
    if (e.perm.last_path != n) std::memcpy(kill, p.kill, sizeof kill);
  }
  e.solv.cls.classic[0] = 0;
  // The step is pushed before the grid changes, so its slot holds the grid as it was before the
  // step.
  push_step(e, s, 0);
  for (int c = 0; c < NCAND; ++c) {
    uint8_t& g = e.cube.G99[c];
    if (kill[c] == 1) g = static_cast<uint8_t>(g & ~CUBE_STATE);
    if (kill[c] == 4) place_rncb(e, c, CUBE_TRUE);
  }
  clear_grave(e);
  e.loop.g_redraw = 1;
}

std::vector<SolverStep> solver_steps(const Engine& e) {
  std::vector<SolverStep> v;
  const UndoState& u = e.undo;
  // Reads up to mud_tops slots, never more than MUD_SLOTS.
  for (int i = 0; i < u.mud_tops && i < MUD_SLOTS; ++i) {
    SolverStep s;
    std::memcpy(&s, u.SSTEP[i], sizeof s);
    v.push_back(s);
  }
  return v;
}

SolveScore solution_score(const Engine& e) {
  SolveScore sc;
  int hist[RATE_HIST] = {};
  for (const SolverStep& s : solver_steps(e)) {
    // Singles steps and steps without a size are not scored.
    if ((s.flags & SS_SINGLES) || s.size <= 0) continue;
    ++sc.steps;
    sc.total += s.size;
    sc.longest = std::max(sc.longest, static_cast<int>(s.size));
    sc.perms += s.nperm;
    // Sizes at or above RATE_HIST-1 share the last histogram bin.
    ++hist[std::min(s.size, RATE_HIST - 1)];
  }
  sc.top3 = get_score(hist, 3);
  // With no scored steps, the average is 0.
  sc.avg_perms = sc.steps ? static_cast<double>(sc.perms) / sc.steps : 0;
  return sc;
}

}  // namespace kelvo
