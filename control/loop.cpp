// kelv_main: start-up, the outer case loop, the analysis pass and the polling wait.
#include <cstdio>
#include <cstring>

#include "display/render.h"
#include "control/engine.h"
#include "control/loop_deps.h"
#include "control/menu_state.h"
#include "model/timer.h"
#include "display/pointer.h"
#include "io/image.h"
#include "logic/morph.h"
#include "logic/perm.h"
#include "logic/search.h"
#include "solver/solver.h"

namespace kelvo {

namespace {

enum class Next { Pass, Reload, Stop };

void startup(Engine& e) {
  GxInit(e);
  menu_set(e, 0);
  init_colors(e);
  calibrate_clock(e);
  frate_malloc(e);
  fill_frame(e, e.gx.g_cube_bg);
  if (e.loop.sudcmdline[0]) sim_logf(e, 0, "cmd=%s\n", e.loop.sudcmdline);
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

  if (L.w_keystat.load() != 0) {
    int n = e.files.case_number + 1;
    if (e.host && e.host->ask_number("Load Puzzle", "Puzzle number:", n)) e.files.case_number = n - 1;
  }
  if (e.files.case_number < 0 || e.files.case_number >= e.files.g_ncase) {
    sim_log(e, "Restore puzzle no.\n", 3);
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
    sim_log(e, "Loading new puzzle file\n", 3);
    e.files.g_fixup = 0;
  }

  L.o_command = 0;
  if (!(e.cs.g_dispmode & 0x3c0000)) e.cs.g_dispmode |= 0x40000;
  e.cs.g_dispmode |= 0x200;
  // The navigator and tool buttons follow the new case through callback 109.

  e.cube.have_solution = 0;
  auto_solve_quiet(e, 0);

  dfs_set_u16(e, 0, 0);
  L.g_error = 0;
  const uint32_t mode = e.cs.a_options;
  const bool cand = (mode & 0x4000000) && !(mode & 0x8000);
  e.cs.a_options = (mode & ~(0x8000u | 0x4000000u | 0x8000000u)) | (cand ? 0x4000000u : 0x8000u);

  set_cursor(e);
  e.cs.g_analmode |= 0x4;
  clear_highlights(e);
  callbackn(e, 109, 0);
  e.cs.a_options &= ~0x800u;
  ud_push(e);
  e.undo.ud_save_size = e.undo.ud_size;
  clear_game_state(e);
  L.newstato |= 1 << 2;
  L.elapsed[0] = L.elapsed[1] = L.elapsed[2] = 0;
  L.g_redraw = 1;
  L.singles_pending = 0;
}

// The master solve kinds share their set-up and ending; defer 0 keeps g_deferanal.
void master_solve(Engine& e, int kind, int defer) {
  display_statso(e, 1);
  e.loop.p_mscan = 0;
  if (defer) e.loop.g_deferanal = defer;
  tr_master_solve(e, kind);
  search_done(e);
}

// One analysis pass: rebuild, error check and singles, the requested search.
void analysis_pass(Engine& e) {
  LoopState& L = e.loop;
  std::puts("============ run_p: start while");
  loadall(e);
  int v = L.singles_pending;
  const uint16_t opts = dfs_u16(e, 2);  // display option word
  if (opts & 0x4) v = 0xf;
  if (!(opts & 0x2)) v |= 0x1000;
  const int32_t ocmd = L.o_command.load();
  if (ocmd & 0x10) {
    check_for_errors(e);
  } else {
    check_for_errors(e);
    if (L.p_error == 0 && v != 0 && e.cube.have_solution != 0) {
      if (clear_candidates(e, v & 0xf)) loadall(e);
    }
  }
  if (L.g_game_done == 0x10000000) {
    e.cs.g_pathno = 0;
    L.g_pathcount = 0;
  } else {
    clean_busets(e);
    if (ocmd & 0x40000000) {
      display_statso(e, 1);
      find_permutations(e);
      _ud_clear(e, 1);
    } else if (ocmd & 0x8000000) {
      master_solve(e, 0, 1);
    } else if (ocmd & 0x4) {
      master_solve(e, 1, 2);
    } else if (ocmd & 0x40000) {
      master_solve(e, 2, 0);
    } else if ((ocmd & 0x1000) || e.files.g_newcase) {
      display_statso(e, 0);
      reinsert_path(e, e.cs.g_pathno, e.files.g_newcase);
    }
    if (L.g_pathcount == 0) new_path(e, 1);
  }
  L.singles_pending = 0;
  e.files.g_newcase = 0;
  display_stats(e, 0);
  callbackn(e, 104, 1);
  L.exitflag = 1;
  L.o_command = 0;
  callbackn(e, 109, 1);
  move_cube_to_sud(e);
}

// Dispatches one KELVO code; returns what the loop does next.
Next dispatch(Engine& e, int c) {
  LoopState& L = e.loop;
  switch (c) {
    case 6:
      if (L.g_assume_set & 0x80000) preset_virtual_node(e);
      L.g_run_assume = 1;
      set_cursor(e);
      L.o_command = 0x1000;
      return Next::Pass;
    case 69:
      prob_entry(e, 1);
      return Next::Pass;
    case 101:
      prob_entry(e, 0);
      return Next::Pass;
    case 113:
    case 1006:
      L.exit_requested = 1;
      return Next::Stop;
    case 1000:
      L.o_command |= 0x10;
      return Next::Pass;
    case 1001:
      display_statso(e, 2);
      make_new_game(e);
      clear_buffer(e);
      gr_startup(e);
      L.o_command = 0x1000;
      display_statso(e, 0);
      return Next::Pass;
    case 1007:
      return Next::Reload;
    case 1009:
      ascii_multiple(e);
      L.o_command |= 0x10;
      return Next::Pass;
    case 1010:
      ud_push(e);
      L.singles_pending = 15;
      return Next::Pass;
    case 1013:
      ascii_nrct(e);
      L.o_command |= 0x10;
      return Next::Pass;
    case 1014:
      ascii_sets(e, 0);
      L.o_command |= 0x10;
      return Next::Pass;
    case 1016:
      ascii_nice(e);
      L.o_command |= 0x10;
      return Next::Pass;
    case 1017:
    case 1018:
    case 1019:
    case 1020:
      ascii_eurk(e, c - 1017);
      L.o_command |= 0x10;
      return Next::Pass;
    case 1021:
      ascii_ribbon(e);
      L.o_command |= 0x10;
      return Next::Pass;
    default:
      return Next::Pass;
  }
}

}  // namespace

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

void kelv_main(Engine& e) {
  startup(e);
  for (;;) {
    begin_case(e);
    Next next = Next::Pass;
    bool loaded = true;
    while (next == Next::Pass) {
      analysis_pass(e);
      // The case as loaded, once its first pass has settled it, counts as saved.
      if (loaded) ud_mark_saved(e);
      loaded = false;
      int c;
      do {
        c = KELVO(e, 0);
        if (c == KELVO_STOP) return;
        if (e.loop.g_reload == 1) break;
      } while (c == 1005);
      if (e.loop.g_reload == 1) {
        next = Next::Reload;
        break;
      }
      next = dispatch(e, c);
    }
    if (next == Next::Stop) {
      callbackn(e, 113, 0);
      return;
    }
  }
}

// Renders when something visible changed; returns whether it drew.
static bool render_if_changed(Engine& e) {
  LoopState& L = e.loop;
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
  L.drawn_pathno = -2;
  L.o_command = 0;
  L.p_command = 0;
  L.g_error = 0;
  L.g_curcover = 0;
  L.newstato |= 1 << 2;
  if (e.cs.g_pathno >= L.g_pathcount) e.cs.g_pathno = 0;

  int code = 0;
  for (;;) {
    if (L.stop_request) {
      code = KELVO_STOP;
      break;
    }
    if (L.g_resetblink) L.g_resetblink = 0;
    if (const int key = L.w_keycode.exchange(0)) {
      if (key == 27) {
        L.g_escape_press |= 1;
        std::puts("-------------rsud got ESCAPE");
        continue;
      }
      const int r = r_dokeys(e, key);
      if (r == 69 || r == 101 || r == 113 || r == 27 || (r >= 1001 && r <= 1100)) {
        code = r;
        break;
      }
    }
    if (L.g_run_assume == 2) {
      code = 6;
      break;
    }
    if (L.g_reload) {
      code = 1007;
      break;
    }
    if (L.o_command.load() && (code = do_o_command(e)) != 0) break;
    if (L.p_command.load() && (code = do_p_command(e)) != 0) break;
    if (L.g_run_assume == 5) {
      code = 6;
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
    if (render_if_changed(e)) continue;
    idle_sleep(e, 50);
  }
  if (L.g_clear_screen) {
    L.g_clear_screen = 0;
    fill_frame(e, e.gx.g_cube_bg);
    to_windows(e);
  }
  return code;
}

}  // namespace kelvo
