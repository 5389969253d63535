// Translation of the command words and keys the GUI writes into command codes.
// What each bit does is one row of control/command_table.h.

#include "control/command_table.h"
#include "control/engine.h"
#include "control/loop_deps.h"

namespace kelvo {

namespace {

// The common part of both words: the row's procedure runs now or later, as
// its stage says; the code tells kelv_main what follows.
int translate(Engine& e, const Command& c) {
  switch (c.stage) {
    case Stage::Translate:
      return run_procedure(e, c);
    case Stage::Loop:
      if (clears_screen(c.proc)) e.loop.g_clear_screen = 1;
      return c.code;
    default:  // Pass and Menu: the procedure runs in the next pass or has run
      return c.code;
  }
}

}  // namespace

int do_o_command(Engine& e) {
  const Command* c = translated_row(CmdWord::O, e.loop.o_command.load());
  const int code = c ? translate(e, *c) : CODE_NONE;
  if (!c || c->stage != Stage::Pass) e.loop.o_command = 0;  // the pass reads its bits
  return code;
}

int do_p_command(Engine& e) {
  const Command* c = translated_row(CmdWord::P, e.loop.p_command.load());
  const int code = c ? translate(e, *c) : CODE_NONE;
  e.loop.p_command = 0;
  e.loop.g_redraw = 1;
  return code;
}

int r_dokeys(Engine& e, int key) {
  LoopState& L = e.loop;
  const bool cover_mode = e.cs.a_options & OPT_COVER;
  switch (key) {
    case 316:  // right arrow
      if (e.cs.a_options & (OPT_TRUTHS | OPT_CANDS)) step_path(e, 1);
      return 0;
    case 317:  // down arrow
      if ((e.cs.o_noperms & NOPERMS_VIEW) && L.g_nperm > 0) {
        L.g_permno = (L.g_permno + 1) % L.g_nperm;
        L.g_redraw = 1;
      } else if (cover_mode) {
        L.g_curcover = L.g_curcover > 0 ? L.g_curcover - 1 : L.g_ncover - 1;
        if (L.g_curcover < 0) L.g_curcover = 0;
        L.g_redraw = 1;
      }
      return 0;
    case 10:
    case 13:
      if (cover_mode) L.coverret = (e.loop.w_keystat & 1) ? COVER_ALL : COVER_THIS;
      return 0;
    case 27:
      if (cover_mode) {
        L.coverret = COVER_LEAVE;
        return 0;
      }
      if (L.g_run_assume == 1) {
        L.g_run_assume = 0;
        L.g_redraw = 1;
        set_cursor(e);
      }
      L.exitflag = 1;
      return CODE_PASS;
    default:
      break;
  }
  if (key >= '1' && key <= '9') return 0;
  switch (key) {
    case 'A':
      step_path(e, -50);
      break;
    case 'S':
      step_path(e, 50);
      break;
    case 'M':
      e.cs.g_trans = e.cs.g_trans == 1.0f ? 0.5f : 1.0f;
      L.g_redraw = 1;
      break;
    case 'R':
      L.g_rainbow ^= 1;
      L.g_redraw = 1;
      break;
    case 'T':
      L.g_board_flag2 ^= 1;
      L.g_redraw = 1;
      break;
    case 'U':
      L.g_march++;
      L.g_redraw = 1;
      break;
    case 'V':
      L.g_march--;
      L.g_redraw = 1;
      break;
    case 'Z':
      L.g_march = 0;
      L.g_redraw = 1;
      break;
    case 'X':
      L.g_movie ^= 1;
      sim_log(e, L.g_movie ? "Movie mode on\n" : "Movie mode off\n",
              L.g_movie ? LOG_SUCCESS : LOG_PLAIN);
      break;
    case 'C':
      chain_display(e);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace kelvo
