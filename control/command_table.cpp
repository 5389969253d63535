/*
 * Holds the lookups over kCommands and the dispatcher that turns a row into an engine call. A
 * compile-time check keeps the table consistent, and a name array runs parallel to Proc.
 * run_procedure switches on the row's procedure: long ones run under the wait flag, and pastes
 * mark the next pass to skip singles. It returns the code kelv_main continues with. The three
 * master solve kinds snapshot the candidate cube first and turn the change into the search
 * statistics. run_pass_command runs one pass procedure per call.
 */
#include "control/command_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "control/editor.h"
#include "control/engine.h"
#include "model/stop.h"
#include "control/loop_deps.h"
#include "logic/morph.h"
#include "logic/perm.h"
#include "logic/search.h"
#include "solver/solver.h"
#include "model/trace.h"
#include "solver/train.h"

namespace kelvo {

namespace {

// Editor, PassOnly, Gui and Unbuilt rows, and rows without a word, are never returned by
// translated_row.
constexpr bool translated(const Command& c) {
  return c.word != CmdWord::None &&
         (c.stage == Stage::Translate || c.stage == Stage::Loop || c.stage == Stage::Pass ||
          c.stage == Stage::Menu);
}

// Identifiers are unique, and two rows that share a bit of a word agree on
// what the bit does; so does every row that kelv_main finds by its code.
constexpr bool table_is_consistent() {
  // Checks every ordered pair of rows. Rows may share a bit when code, procedure and stage agree:
  // the three pencil-clear rows share P_CLEAR_PENCIL and differ only in aux, and ID_REANALYSE and
  // ID_SAVE_BASE share O_ANALYSE.
  for (const Command& a : kCommands)
    for (const Command& b : kCommands) {
      if (&a == &b) continue;
      if (a.id != 0 && a.id == b.id) return false;
      if (a.word != CmdWord::None && a.word == b.word && a.bit == b.bit &&
          (a.code != b.code || a.proc != b.proc || a.stage != b.stage))
        return false;
      if (a.stage == Stage::Loop && b.stage == Stage::Loop && a.code == b.code &&
          a.proc != b.proc)
        return false;
    }
  return true;
}
static_assert(table_is_consistent());

// Indexed by the Proc value, so entries must follow the enum's order; the assert below checks only
// the count.
constexpr const char* kProcNames[] = {
    "none",
    "auto_solve",
    "auto_solve_save",
    "convert_truths_to_links",
    "find_cover_groups",
    "start_assumption",
    "clear_marks",
    "clear_cmarks",
    "clear_pencil",
    "restore_saved_puz",
    "ud_undo",
    "ud_redo",
    "find_sets",
    "send_path_to_buffer",
    "truth_mode",
    "remove_unused_links",
    "find_all_eliminations",
    "clear_buffer",
    "ascii_multiple",
    "ascii_sets",
    "ascii_nrct",
    "ascii_ribbon",
    "ascii_nice",
    "ascii_eurk_paste_clean",
    "ascii_eurk_paste",
    "ascii_eurk_add_clean",
    "ascii_eurk_add",
    "given_editor",
    "candidate_editor",
    "singles_once",
    "make_new_game",
    "maker_solver_loop",
    "find_permutations",
    "find_in_grid",
    "solve_puzzle",
    "solver_run",
    "reinsert_path",
    "editor_save",
    "editor_abort",
    "editor_add_all",
    "stop",
    "cover_answer",
    "set_assume_values",
    "new_path",
    "fixall_ss",
    "morph_transpose",
    "paste_clipboard",
    "load_case",
    "goto_url",
    "copy_text",
    "store_diagram",
    "retrieve_diagram",
    "grid_colour",
    "about",
};
static_assert(sizeof kProcNames / sizeof kProcNames[0] == static_cast<size_t>(Proc::count_));

// Runs a long operation with the wait cursor shown.
template <class F>
void under_waitflag(Engine& e, F&& f) {
  e.loop.waitflag = 1;
  f();
  e.loop.waitflag = 0;
}

// A pasted text is read; the pass that follows leaves the singles alone.
template <class F>
void read_paste(Engine& e, F&& f) {
  f();
  // Set after the paste is read, as a bit in o_command that the following pass reads.
  e.loop.o_command |= O_SKIP_SINGLES;
}

// What a master solve did, in the search statistics: searches, duplicate and
// superset finds not kept, paths found, the candidates it took off the grid
// and the ones it placed (for Find in Grid, which leaves the grid alone, what
// the found paths prove), and the candidates left.
void solver_counts(Engine& e, const uint8_t* before) {
  // Compares the snapshot taken before the solve with the grid now. Candidates already true before
  // are skipped; a candidate not false before but false now counts as an elimination; one true now
  // counts as placed. live always counts from the current grid.
  const TrainState& T = train(e);
  // A solve in the solver window goes back to its first step at the end: what
  // it did is the grid of its last step.
  const UndoState& u = e.undo;
  const uint8_t* after = e.cube.G99;
  if (u.mud_enabled && u.mud_tops > 0 && std::memcmp(before, after, NCAND) == 0)
    after = u.MUDB[u.mud_tops - 1];
  int elims = 0, assigns = 0, live = 0;
  for (int n = 0; n < NCAND; ++n) {
    const uint8_t was = before[n] & CUBE_STATE, now = after[n] & CUBE_STATE;
    live += (e.cube.G99[n] & CUBE_LIVE) != 0;
    if (was == CUBE_TRUE) continue;
    elims += was != CUBE_FALSE && now == CUBE_FALSE;
    assigns += now == CUBE_TRUE;
  }
  // Nothing changed on the grid, as for Find in Grid: the kill bytes of all paths are ORed per
  // candidate, bit 1 counting as an elimination and bit 4 as a placement.
  if (elims == 0 && assigns == 0)
    for (int n = 0; n < NCAND; ++n) {
      int kill = 0;
      for (int p = 0; p < e.loop.g_pathcount; ++p) kill |= e.ebuf.sudpath[p].kill[n];
      elims += (kill & 1) != 0;
      assigns += (kill & 4) != 0;
    }
  int32_t* c = e.loop.search_count;
  // tries is clamped because the statistics slots are 32-bit.
  c[0] = static_cast<int32_t>(std::min<int64_t>(T.tries, INT32_MAX));
  c[1] = T.dup_run;
  c[2] = T.rej_run;
  c[3] = 0;
  c[4] = T.tot_path;
  c[5] = elims;
  c[6] = assigns;
  c[7] = live;
}

// The master solve kinds share their set-up and ending; defer 0 keeps g_deferanal.
void master_solve(Engine& e, int kind, int defer) {
  display_statso(e, 1);
  std::memset(e.loop.search_count, 0, sizeof e.loop.search_count);
  e.loop.p_mscan = 0;
  if (defer) e.loop.g_deferanal = defer;
  stop_begin(e);  // a long operation: the stop request ends it
  uint8_t before[NCAND];
  // The snapshot must be taken before tr_master_solve, since solver_counts measures against it.
  std::memcpy(before, e.cube.G99, sizeof before);
  tr_master_solve(e, kind);
  solver_counts(e, before);
  search_done(e);
}

// The grave is cleared only when no assumption is active yet. The o_command value at this moment
// is kept as g_assume_set. Without a pending candidate the command ends with CODE_NONE instead of
// the row's redraw code.
void start_assumption(Engine& e, int& code) {
  LoopState& L = e.loop;
  if (!L.assume_active) clear_grave(e);
  L.g_assume_set = L.o_command.load();
  L.g_run_assume = 1;
  set_cursor(e);
  if (L.assume_pending)
    L.g_redraw = 1;
  else
    code = CODE_NONE;
}

}  // namespace

// Table order decides: with both O_PASTE_GRID and O_PASTE_SETS set, the grid paste row is
// returned.
const Command* translated_row(CmdWord word, int32_t value) {
  for (const Command& c : kCommands)
    if (c.word == word && translated(c) && (value & c.bit)) return &c;
  return nullptr;
}

const Command* command_for_code(int code) {
  for (const Command& c : kCommands)
    if (c.stage == Stage::Loop && c.code == code) return &c;
  return nullptr;
}

const char* proc_name(Proc p) {
  const auto i = static_cast<size_t>(p);
  return i < sizeof kProcNames / sizeof kProcNames[0] ? kProcNames[i] : "?";
}

int run_procedure(Engine& e, const Command& c) {
  LoopState& L = e.loop;
  // Recorded before the switch, so rows handled elsewhere (the default case) are recorded too.
  L.last_proc = static_cast<int32_t>(c.proc);
  // Only restore_saved_puz and start_assumption replace the row's code.
  int code = c.code;
  switch (c.proc) {
    case Proc::auto_solve:
      under_waitflag(e, [&] { auto_solve(e, 100, 0); });
      break;
    case Proc::auto_solve_save:
      under_waitflag(e, [&] { auto_solve(e, 100, 1); });
      break;
    case Proc::convert_truths_to_links:
      under_waitflag(e, [&] { PM_clear_excess_sets(e, 1); });
      L.g_redraw = 1;
      break;
    case Proc::find_cover_groups:
      under_waitflag(e, [&] { PM_clear_excess_sets(e, 5); });
      break;
    case Proc::start_assumption:
      start_assumption(e, code);
      break;
    case Proc::clear_marks:
      clear_marks(e);
      break;
    case Proc::clear_cmarks:
      clear_cmarks(e);
      break;
    case Proc::clear_pencil:
      // The menu stored the row's aux in g_tmpvar: for example, ID_CLEAR_RED_MARKS leaves
      // MARK_RED, so only red marks are cleared.
      clear_pencil(e, static_cast<uint8_t>(L.g_tmpvar.load() & MARK_ALL));
      break;
    case Proc::restore_saved_puz:
      if (!restore_saved_puz(e)) code = CODE_SKIP_SINGLES;
      break;
    case Proc::ud_undo:
      ud_undo(e);
      grid_solver_clear(e);
      L.p_undo++;
      break;
    case Proc::ud_redo:
      ud_redo(e);
      grid_solver_clear(e);
      break;
    case Proc::find_sets:
      under_waitflag(e, [&] { PM_clear_excess_sets(e, 2); });
      break;
    case Proc::send_path_to_buffer:
      // The undo step is pushed first, so the send can be undone.
      ud_push(e);
      send_path_to_buffer(e);
      break;
    case Proc::truth_mode:
      // The mode bits are cleared before the truth bit is set, so only one mode stays on.
      e.cs.a_options = (e.cs.a_options & ~OPT_MODE_BITS) | OPT_TRUTHS;
      set_cursor(e);
      break;
    case Proc::remove_unused_links:
      under_waitflag(e, [&] { PM_clear_excess_sets(e, 4); });
      break;
    case Proc::find_all_eliminations:
      under_waitflag(e, [&] { PM_clear_excess_sets(e, 7); });
      break;
    case Proc::clear_buffer:
      clear_buffer(e);
      break;
    case Proc::ascii_multiple:
      read_paste(e, [&] { ascii_multiple(e); });
      break;
    case Proc::ascii_sets:
      read_paste(e, [&] { ascii_sets(e, 0); });
      break;
    case Proc::ascii_nrct:
      read_paste(e, [&] { ascii_nrct(e); });
      break;
    case Proc::ascii_ribbon:
      read_paste(e, [&] { ascii_ribbon(e); });
      break;
    case Proc::ascii_nice:
      read_paste(e, [&] { ascii_nice(e); });
      break;
    case Proc::ascii_eurk_paste_clean:
      read_paste(e, [&] { ascii_eurk(e, 0); });
      break;
    case Proc::ascii_eurk_paste:
      read_paste(e, [&] { ascii_eurk(e, 1); });
      break;
    case Proc::ascii_eurk_add_clean:
      read_paste(e, [&] { ascii_eurk(e, 2); });
      break;
    case Proc::ascii_eurk_add:
      read_paste(e, [&] { ascii_eurk(e, 3); });
      break;
    case Proc::given_editor:
      prob_entry(e, 0);
      break;
    case Proc::candidate_editor:
      prob_entry(e, 1);
      break;
    case Proc::singles_once:
      ud_push(e);
      L.singles_pending = 15;
      break;
    case Proc::make_new_game:
    case Proc::maker_solver_loop:
      // The maker and the maker loop share their ending: the buffer is cleared, the grid
      // restarted, and o_command replaced outright by O_ANALYSE, so the next pass analyses the new
      // puzzle.
      display_statso(e, 2);
      if (c.proc == Proc::make_new_game)
        make_new_game(e);
      else
        maker_solver_loop(e);
      clear_buffer(e);
      gr_startup(e);
      L.o_command = O_ANALYSE;
      display_statso(e, 0);
      break;
    case Proc::find_permutations:
      display_statso(e, 1);
      std::memset(L.search_count, 0, sizeof L.search_count);  // no figure of an earlier search
      find_permutations(e);
      _ud_clear(e, 1);
      break;
    case Proc::find_in_grid:
      // The arguments are the tr_master_solve kind and the g_deferanal value; solver_run passes 0
      // and keeps the current g_deferanal.
      master_solve(e, 0, 1);
      break;
    case Proc::solve_puzzle:
      master_solve(e, 1, 2);
      break;
    case Proc::solver_run:
      master_solve(e, 2, 0);
      break;
    case Proc::reinsert_path:
      display_statso(e, 0);
      reinsert_path(e, e.cs.g_pathno, e.files.g_newcase);
      break;
    case Proc::stop:
      L.exitflag = 1;
      break;
    case Proc::cover_answer:
      L.coverret = c.aux;
      L.g_redraw = 1;
      break;
    case Proc::set_assume_values:
      if (c.aux == 9) grid_solver_clear(e);  // "Remove All Assumptions"
      set_assume_values(e, c.aux);
      L.g_redraw = 1;
      break;
    case Proc::new_path:
      sim_trace(e, "============ sudw.cpp new_path nspath==%d\n", L.g_pathcount);
      new_path(e, 1);
      L.g_redraw = 1;
      break;
    case Proc::fixall_ss:
      fixall_ss(e);
      L.g_redraw = 1;
      break;
    case Proc::morph_transpose:
      morph_transpose(e);
      break;
    default:  // the editor loop and the GUI act on these themselves
      break;
  }
  return code;
}

// Scans the O rows of stage Pass or PassOnly in table order. Only the first one whose bit is set
// runs: with O_PERMUTATIONS and O_FIND_IN_GRID both set, only find_permutations runs in this call.
void run_pass_command(Engine& e, int32_t ocmd) {
  for (const Command& c : kCommands)
    if (c.word == CmdWord::O && (c.stage == Stage::Pass || c.stage == Stage::PassOnly) &&
        (ocmd & c.bit)) {
      run_procedure(e, c);
      return;
    }
  // Reached only when no pass bit is set; a new case is then re-analysed through the ID_REANALYSE
  // row's reinsert_path.
  if (e.files.g_newcase) run_procedure(e, *command_of(ID_REANALYSE));
}

}  // namespace kelvo
