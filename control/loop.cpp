// kelv_main: start-up, the outer case loop, the analysis pass and the polling wait.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "display/render.h"
#include "control/command_table.h"
#include "control/engine.h"
#include "model/stop.h"
#include "control/loop_deps.h"
#include "control/menu_state.h"
#include "model/timer.h"
#include "display/pointer.h"
#include "control/image_save.h"
#include "logic/morph.h"
#include "logic/perm.h"
#include "logic/search.h"
#include "solver/solver.h"
#include "model/trace.h"

namespace kelvo {

namespace {

void startup(Engine& e) {
  GxInit(e);
  menu_set(e, 0);
  init_colors(e);
  calibrate_clock(e);
  frate_malloc(e);
  fill_frame(e, e.gx.g_cube_bg);
  if (e.loop.sudcmdline[0]) sim_logf(e, LOG_PLAIN, "cmd=%s\n", e.loop.sudcmdline);
  scale_board(e);
  display_statso(e, 0);
  display_stats(e, 0);
  lock_tops(e, 4095, 4095);
  load_cross_reference(e);
  e.loop.rand_seed = static_cast<uint64_t>(getcputic() - e.loop.seed_ticks - 13);
}

// Steps 1-7 of a case load; the analysis loop follows.
void begin_case(Engine& e) {
  LoopState& L = e.loop;
  L.g_reload = 0;
  clear_dead_candidates(e);
  clear_grave(e);
  L.g_game_done = 0;
  L.g_assume_set = 0;
  L.g_run_assume = 0;
  L.assume_active = 0;
  L.assume_pending = 0;
  lock_tops(e, 4095, 4095);
  display_statso(e, 0);
  gr_startup(e);

  // A nonzero key state asks for the number shown one-based: case_number 4 is offered as 5, and an
  // answer n is kept as n - 1. A refused question keeps the number.
  if (L.w_keystat.load() != 0) {
    int n = e.files.case_number + 1;
    if (e.host && e.host->ask_number("Load Puzzle", "Puzzle number:", n)) e.files.case_number = n - 1;
  }
  // An out-of-range number loads nothing; last_load and the saved last-load record change only
  // after a successful load.
  if (e.files.case_number < 0 || e.files.case_number >= e.files.g_ncase) {
    sim_log(e, "Restore puzzle no.\n", LOG_ERROR);
  } else {
    char name[92] = {};
    if (load_test_case(e, e.files.case_number, name, e.files.loadwhat)) {
      std::snprintf(e.files.last_case_name, sizeof e.files.last_case_name, "%s", name);
      L.last_load = e.files.case_number;
      e.diag.after_load = 1;  // the display puts the stored diagram order back
      save_lastload(e, 1);
    }
  }
  e.files.loadwhat = 1;
  if (e.files.g_fixup) {
    sim_log(e, "Loading new puzzle file\n", LOG_ERROR);
    e.files.g_fixup = 0;
  }

  L.o_command = 0;
  if (!(e.cs.g_dispmode & DM_VIEW_GROUP)) e.cs.g_dispmode |= DM_FILTER_GROUP;
  e.cs.g_dispmode |= DM_CASE_LOADED;
  // The navigator and tool buttons follow the new case through callback 109.

  e.cube.have_solution = 0;
  auto_solve_quiet(e, 0);

  dfs_set_u16(e, 0, 0);
  L.g_error = 0;
  const uint32_t mode = e.cs.a_options;
  // Only one mode bit survives: candidates when OPT_CANDS was set without OPT_TRUTHS, truths in
  // every other case, including both or neither set.
  const bool cand = (mode & OPT_CANDS) && !(mode & OPT_TRUTHS);
  e.cs.a_options = (mode & ~OPT_MODE_BITS) | (cand ? OPT_CANDS : OPT_TRUTHS);

  set_cursor(e);
  e.cs.g_analmode |= 0x4;
  clear_highlights(e);
  callbackn(e, CB_FRONT_PANEL, 0);
  e.cs.a_options &= ~OPT_CASE_CLEARED;
  ud_push(e);
  e.undo.ud_save_size = e.undo.ud_size;
  clear_game_state(e);
  L.newstato |= 1 << 2;
  L.elapsed[0] = L.elapsed[1] = L.elapsed[2] = 0;
  L.g_redraw = 1;
  L.singles_pending = 0;
}

// One analysis pass: rebuild, error check and singles, the requested search.
void analysis_pass(Engine& e) {
  LoopState& L = e.loop;
  sim_trace(e, "============ run_p: start while");
  loadall(e);
  int v = L.singles_pending;
  const uint16_t opts = dfs_u16(e, DFS_DISPLAY);
  // The low four bits are the mask passed to clear_candidates. 0x1000 only makes v nonzero, so
  // with assignment allowed clear_candidates runs even with no pending singles, then with a zero
  // mask.
  if (opts & DISP_ALWAYS_SINGLES) v = 0xf;
  if (!(opts & DISP_NO_ASSIGN_SINGLES)) v |= 0x1000;
  const int32_t ocmd = L.o_command.load();
  if (ocmd & O_SKIP_SINGLES) {
    check_for_errors(e);
  } else {
    check_for_errors(e);
    // Singles are cleared only on an error-free grid with a known solution; a true result rebuilds
    // the tables again.
    if (L.p_error == 0 && v != 0 && e.cube.have_solution != 0) {
      if (clear_candidates(e, v & 0xf)) loadall(e);
    }
  }
  // A solved game shows no paths; otherwise the pass command runs, and new_path is asked for one
  // when the command left none.
  if (L.g_game_done == GAME_SOLVED) {
    e.cs.g_pathno = 0;
    L.g_pathcount = 0;
  } else {
    clean_busets(e);
    run_pass_command(e, ocmd);
    if (L.g_pathcount == 0) new_path(e, 1);
  }
  L.singles_pending = 0;
  e.files.g_newcase = 0;
  // The values follow the labels shown: a search's counters stay until the
  // next pass that shows the grid's figures again.
  display_stats(e, std::max(0, L.last_stat_type));
  callbackn(e, CB_STATS, 1);
  L.exitflag = 1;
  L.o_command = 0;
  callbackn(e, CB_FRONT_PANEL, 1);
  move_cube_to_sud(e);
}

}  // namespace

// Table commands win over the loop's own codes; every code that is neither Quit, Exit nor Reload
// leads to a new pass.
LoopNext dispatch(Engine& e, int c) {
  LoopState& L = e.loop;
  if (const Command* cmd = command_for_code(c)) {
    run_procedure(e, *cmd);
    return LoopNext::Pass;
  }
  switch (c) {
    case CODE_ASSUME:
      // A preset virtual node is made only when the assumption set has O_ASSUME; O_ANALYSE then
      // becomes the next pass's command.
      if (L.g_assume_set & O_ASSUME) preset_virtual_node(e);
      L.g_run_assume = 1;
      set_cursor(e);
      L.o_command = O_ANALYSE;
      return LoopNext::Pass;
    case CODE_QUIT:
    case CODE_EXIT:
      L.exit_requested = 1;
      return LoopNext::Stop;
    case CODE_SKIP_SINGLES:
      // Read by analysis_pass, which then only checks for errors and clears no singles.
      L.o_command |= O_SKIP_SINGLES;
      return LoopNext::Pass;
    case CODE_RELOAD:
      return LoopNext::Reload;
    default:
      return LoopNext::Pass;
  }
}

// Unlocks only when this thread is the recorded lock owner, so no other thread ever unlocks a
// mutex it does not hold; the destructor relocks under the same condition.
EngineLockRelease::EngineLockRelease(Engine& e)
    : e_(e), released_(e.loop.lock_owner.load() == std::this_thread::get_id()) {
  if (released_) e_.lock.unlock();
}

EngineLockRelease::~EngineLockRelease() {
  if (released_) e_.lock.lock();
}

void idle_sleep(Engine& e, int ms) {
  EngineLockRelease free_lock(e);
  SudSleep(ms);
}

// Start-up runs once; each outer round loads a case, then passes alternate with KELVO waits until
// a code asks for a reload or the end.
void kelv_main(Engine& e) {
  startup(e);
  for (;;) {
    begin_case(e);
    LoopNext next = LoopNext::Pass;
    bool loaded = true;
    while (next == LoopNext::Pass) {
      analysis_pass(e);
      // The case as loaded, once its first pass has settled it, counts as saved.
      if (loaded) ud_mark_saved(e);
      loaded = false;
      int c;
      // CODE_AGAIN waits again without a new pass; KELVO_STOP leaves at once, without the CB_EXIT
      // callback that a Stop from dispatch sends.
      do {
        c = KELVO(e, 0);
        if (c == KELVO_STOP) return;
        if (e.loop.g_reload == 1) break;
      } while (c == CODE_AGAIN);
      // A reload flag set during the wait ends the inner loop, and the outer loop loads the case
      // again.
      if (e.loop.g_reload == 1) {
        next = LoopNext::Reload;
        break;
      }
      next = dispatch(e, c);
    }
    if (next == LoopNext::Stop) {
      callbackn(e, CB_EXIT, 0);
      return;
    }
  }
}

// Input that starts new work is waiting.
static bool new_input(const Engine& e) {
  const LoopState& L = e.loop;
  return L.w_keycode.load() || L.o_command.load() || L.p_command.load() || L.g_reload.load() ||
         L.g_run_assume.load() == 2 || L.g_run_assume.load() == 5 || L.coverret;
}

// Renders when something visible changed; returns whether it drew.
static bool render_if_changed(Engine& e) {
  LoopState& L = e.loop;
  // The exchange takes the redraw request and clears it in one step, so a request arriving after
  // it waits for the next poll.
  const bool changed = L.g_redraw.exchange(0) != 0 || L.drawn_pathno != e.cs.g_pathno ||
                       L.drawn_board_mode != e.cs.board_mode;
  if (!changed) return false;
  L.drawn_pathno = e.cs.g_pathno;
  L.drawn_board_mode = e.cs.board_mode;
  render_frame(e);
  return true;
}

int KELVO(Engine& e, int flags) {
  LoopState& L = e.loop;
  if (flags & 6) {
    render_frame(e);
    return 0;
  }
  // -2 makes the first render_if_changed see a changed path and draw.
  L.drawn_pathno = -2;
  L.o_command = 0;
  L.p_command = 0;
  L.g_error = 0;
  L.g_curcover = 0;
  L.newstato |= 1 << 2;
  // A path number beyond the count falls back to 0, e.g. path 3 after a pass that left 2 paths.
  if (e.cs.g_pathno >= L.g_pathcount) e.cs.g_pathno = 0;

  int code = 0;
  for (;;) {
    if (L.stop_request) {
      code = KELVO_STOP;
      break;
    }
    if (new_input(e)) stop_release(e);  // new work: an earlier stop does not reach it
    if (L.g_resetblink) L.g_resetblink = 0;
    if (const int key = L.w_keycode.exchange(0)) {
      if (key == 27) {
        L.g_escape_press |= 1;
        sim_trace(e, "-------------rsud got ESCAPE");
        continue;
      }
      const int r = r_dokeys(e, key);
      if (r == CODE_CAND_EDITOR || r == CODE_GIVEN_EDITOR || r == CODE_QUIT || r == CODE_PASS ||
          (r >= CODE_NEW_GAME && r <= 1100)) {
        code = r;
        break;
      }
    }
    // Assumption state 2 is taken before a reload and the command words; state 5 only after both
    // words produced no code.
    if (L.g_run_assume == 2) {
      code = CODE_ASSUME;
      break;
    }
    if (L.g_reload) {
      code = CODE_RELOAD;
      break;
    }
    if (L.o_command.load() && (code = do_o_command(e)) != 0) break;
    if (L.p_command.load() && (code = do_p_command(e)) != 0) break;
    if (L.g_run_assume == 5) {
      code = CODE_ASSUME;
      break;
    }
    if (const int c = L.coverret) {  // the cover-group view's Enter / Shift_Enter / Escape
      L.coverret = 0;
      do_coverret(e, c);
    }
    if (e.ptr.rb_save) {
      e.ptr.rb_save = 0;
      save_region_image(e, e.ptr.rb_xo, e.ptr.rb_yo, e.ptr.rb_x, e.ptr.rb_y);
    }
    // After drawing, the next poll comes at once; only a quiet round sleeps, with the engine lock
    // given up.
    if (render_if_changed(e)) continue;
    stop_release(e);  // the command is over: a later stop concerns new work
    idle_sleep(e, 50);
  }
  // A pending screen clear is done on every exit from the wait, including a stop.
  if (L.g_clear_screen) {
    L.g_clear_screen = 0;
    fill_frame(e, e.gx.g_cube_bg);
    to_windows(e);
  }
  return code;
}

}  // namespace kelvo
