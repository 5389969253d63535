// Translation of the command words and keys the GUI writes into command codes.
#include <cstdio>

#include "control/engine.h"
#include "control/loop_deps.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

// Runs a long operation with the wait cursor shown.
template <class F>
void under_waitflag(Engine& e, F&& f) {
  e.loop.waitflag = 1;
  f();
  e.loop.waitflag = 0;
}

void clear_screen(Engine& e) { e.loop.g_clear_screen = 1; }

// Whole-word bits of o_command in the order they are tested.
struct OBit {
  int32_t bit;
  int code;
};
constexpr OBit kPasteBits[] = {
    {0x100000, 1009}, {0x20, 1014},    {0x80, 1013},    {0x40, 1021},   {0x4000, 1017},
    {0x8000, 1018},   {0x10000, 1019}, {0x20000, 1020}, {0x1, 1016},
};

}  // namespace

int do_o_command(Engine& e) {
  const int32_t w = e.loop.o_command.load();
  int code = 0;
  bool keep = false;
  for (const OBit& b : kPasteBits)
    if (w & b.bit) {
      e.loop.o_command = 0;
      return b.code;
    }
  if (w & 0x2) {
    under_waitflag(e, [&] { auto_solve(e, 100, 0); });
  } else if (w & 0x4000000) {
    under_waitflag(e, [&] { auto_solve(e, 100, 1); });
  } else if (w & 0x100) {
    clear_screen(e);
    code = 101;
  } else if (w & 0x200) {
    clear_screen(e);
    code = 69;
  } else if (w & (0x1000 | 0x8000000 | 0x4 | 0x40000000)) {
    code = 27;
    keep = true;  // the next analysis pass reads the word
  } else if (w & 0x2000000) {
    under_waitflag(e, [&] { PM_clear_excess_sets(e, 1); });
    e.loop.g_redraw = 1;
    code = 1008;
  } else if (w & 0x8) {
    under_waitflag(e, [&] { PM_clear_excess_sets(e, 5); });
  } else if (w & 0x80000) {
    if (!e.loop.assume_active) clear_grave(e);
    e.loop.g_assume_set = w;
    e.loop.g_run_assume = 1;
    set_cursor(e);
    if (e.loop.assume_pending) {
      e.loop.g_redraw = 1;
      code = 1008;
    }
  }
  if (!keep) e.loop.o_command = 0;
  return code;
}

int do_p_command(Engine& e) {
  const int32_t w = e.loop.p_command.load();
  int code = 0;
  if (w & 0x100) {
    code = 1010;
  } else if (w & 0x40) {
    clear_marks(e);
  } else if (w & 0x400) {
    clear_cmarks(e);
  } else if (w & 0x200000) {
    clear_pencil(e, static_cast<uint8_t>(e.loop.g_tmpvar.load() & 0x0c));
  } else if (w & 0x400000) {
    code = restore_saved_puz(e) ? 1008 : 1000;
  } else if (w & 0x1) {
    code = 1000;
  } else if (w & 0x20) {
    ud_undo(e);
    e.loop.p_undo++;
    code = 1000;
  } else if (w & 0x200) {
    ud_redo(e);
    code = 1000;
  } else if (w & 0x8000) {
    under_waitflag(e, [&] { PM_clear_excess_sets(e, 2); });
    code = 1008;
  } else if (w & 0x2) {
    clear_screen(e);
    code = 1001;
  } else if (w & (0x800 | 0x2000)) {
    ud_push(e);
    send_path_to_buffer(e);
    code = 1008;
  } else if (w & 0x1000) {
    e.cs.a_options = (e.cs.a_options & ~(0x8000u | 0x4000000u | 0x8000000u)) | 0x8000u;
    set_cursor(e);
    code = 1008;
  } else if (w & 0x4000) {
    under_waitflag(e, [&] { PM_clear_excess_sets(e, 4); });
  } else if (w & 0x40000) {
    under_waitflag(e, [&] { PM_clear_excess_sets(e, 7); });
  } else if (w & 0x80000) {
    clear_buffer(e);
  }
  e.loop.p_command = 0;
  e.loop.g_redraw = 1;
  return code;
}

int r_dokeys(Engine& e, int key) {
  LoopState& L = e.loop;
  const bool cover_mode = e.cs.a_options & 0x8000000;
  switch (key) {
    case 316:  // right arrow
      if (e.cs.a_options & 0x4008000) step_path(e, 1);
      return 0;
    case 317:  // down arrow
      if ((e.cs.o_noperms & 0x20) && L.g_nperm > 0) {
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
      if (cover_mode) L.coverret = (e.loop.w_keystat & 1) ? 8192 : 2048;
      return 0;
    case 27:
      if (cover_mode) {
        L.coverret = 4096;
        return 0;
      }
      if (L.g_run_assume == 1) {
        L.g_run_assume = 0;
        L.g_redraw = 1;
        set_cursor(e);
      }
      L.exitflag = 1;
      return 27;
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
      sim_log(e, L.g_movie ? "Movie mode on\n" : "Movie mode off\n", L.g_movie ? 1 : 0);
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
