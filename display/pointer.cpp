// Clicks, double clicks, the wheel, the rubber band and the panel's modifier
// dispatch (see pointer.h).
#include "display/pointer.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "display/grid.h"
#include "display/gx.h"
#include "control/engine.h"
#include "display/pointer.h"
#include "logic/morph.h"
#include "logic/perm.h"
#include "model/defaults_record.h"
#include "logic/edit_buffer.h"

namespace kelvo {

namespace {

constexpr int kRubberColour = 0x505050;

bool live(uint8_t v) { return v & CUBE_LIVE; }
bool mode_c(const Engine& e) { return e.cs.a_options & OPT_CANDS; }
bool mode_a(const Engine& e) {
  return !mode_c(e) && (e.cs.a_options & OPT_TRUTHS) && (e.cs.a_options & OPT_AUTO);
}
bool editing_logic(const Engine& e) { return e.cs.a_options & (OPT_TRUTHS | OPT_CANDS); }
bool view_3d(const Engine& e) { return !(e.cs.board_mode & BOARD_2D) && !e.gx.g_board_2d; }

int finish(Engine& e, int flags = 0) {
  e.loop.o_command.fetch_or(O_ANALYSE);
  e.loop.g_redraw = 1;
  return flags | PTR_REDRAW;
}

// The set two clicked candidates share, by the placement rules; -1 for none,
// -2 for "toggle the candidate as a node" (same candidate in mode C).
int two_click_set(const Engine& e, int prev, int n, bool alt) {
  const int r0 = prev / 81, c0 = prev % 81 / 9, d0 = prev % 9;
  const int r1 = n / 81, c1 = n % 81 / 9, d1 = n % 9;
  const bool same_cell = r0 == r1 && c0 == c1;
  if (same_cell) {
    if (d0 == d1) return mode_c(e) ? -2 : -1;
    return bu_candset(n, 2);
  }
  if (d0 != d1) return -1;
  if (r0 == r1) return alt ? bu_candset(n, 3) : bu_candset(n, 0);
  if (c0 == c1) return alt ? bu_candset(n, 3) : bu_candset(n, 1);
  return bu_candset(n, 3);
}

bool set_holds(const Engine& e, int set, int a, int b) {
  int list[NCAND];
  const int k = set_live(e, set, list);
  bool ha = false, hb = false;
  for (int i = 0; i < k; ++i) {
    ha |= list[i] == a;
    hb |= list[i] == b;
  }
  return k > 0 && ha && hb;
}

// The one selected candidate: the last selection click when it is still selected.
int previous_candidate(const Engine& e) {
  const PointerState& p = e.ptr;
  if (p.gro >= 0 && p.gco >= 0 && p.gno >= 0) {
    const int n = 81 * p.gro + 9 * p.gco + p.gno;
    if (n < NCAND && e.cube.cur3d[n]) return n;
  }
  return get_cursor3d(e, 0);
}

void reset_selection(Engine& e) {
  clear_cursors(e);
  e.ptr.gro = -1;
}

// The click routine; right 0 left click, 1 right click.
int sud_click(Engine& e, int right) {
  PointerState& p = e.ptr;
  LoopState& L = e.loop;
  const int ks = L.w_keystat;
  const bool ctrl = ks & KS_CTRL, shift = ks & KS_SHIFT, alt = ks & KS_ALT;

  // 1-2: the logic diagram and the rubber band take their clicks first.
  if (!right && get_pera_mouse(e, 0)) return finish(e);
  if (p.g_rubber) {
    if (right) {
      p.g_rubber = 0;
      p.rb_save = 1;
    } else {
      p.rb_x = L.wox + e.lay.BUFDX + 93;
      p.rb_y = L.woy + e.lay.BUFDY + 104;
    }
    L.g_redraw = 1;
    return PTR_REDRAW;
  }

  // 3: off the grid.
  if (!get_pos_coord(e)) {
    clear_cursors(e);
    p.gro = -2;
    return finish(e);
  }
  const int n = p.g_lad;
  const int r = e.edit.g_row, c = e.edit.g_col, d = e.edit.g_cand;

  // 4: the assumption toggle mode hands the candidate to the engine.
  if (L.g_run_assume == 1) {
    L.g_run_assume = 2;
    set_cursor(e);
    L.g_redraw = 1;
    return PTR_REDRAW;
  }

  // 5: the candidate editor view edits the editor flags.
  uint8_t m = e.cube.G99[n];
  if (e.cs.g_dispmode & DM_HIDE_CANDIDATES) {
    bool valued = false;
    for (int k = 0; k < 9; ++k)
      valued |= (e.cube.G99[81 * r + 9 * c + k] & CUBE_STATE) == CUBE_TRUE;
    if (!right && !valued) {
      const uint8_t flag = shift ? CUBE_RED : CUBE_BLUE;
      const uint8_t other = shift ? CUBE_BLUE : CUBE_RED;
      e.cube.G99[n] = static_cast<uint8_t>((e.cube.G99[n] & ~other) ^ flag);
      L.g_redraw = 1;
      return PTR_REDRAW;
    }
    m = 0;
  }

  // 6: selection state of the hit; stop a running search.
  const int s = e.cube.cur3d[n] ? 3 : e.cube.cur2d[9 * c + r] ? 2 : 0;
  const bool same = n == p.glado;
  if (same) p.glado = -1;
  L.exitflag = 1;
  const int n3d = count_cursor3d(e);

  // 7: the chain display.
  if (e.grid.g_chain_rec) {
    chain_click(e, right);
    return finish(e);
  }

  // 8: a plain click on another selected position drops the selection.
  if (!right && !ctrl && s && !same) {
    reset_selection(e);
    return finish(e);
  }

  // 9: two-click placement.
  if (!ctrl && (s == 0 || (same && !right))) {
    bool done = false;
    if (!right && n3d == 1 && live(m) && editing_logic(e)) {
      const int prev = previous_candidate(e);
      const int set = prev >= 0 ? two_click_set(e, prev, n, alt) : -1;
      if (set == -2) {
        done = make_node(e, n) != 0;
      } else if (set >= 0 && set_holds(e, set, prev, n)) {
        e.ebuf.g_ptrcand = n;
        e.ebuf.g_prevcand = prev;
        place_one_set(e, set, p.qedit_lset);
        p.g_sel = 0;
        done = true;
      }
    }
    clear_cursors(e);
    if (done) {
      p.gro = -1;
      return finish(e);
    }
  }

  // 10: a right click on the selection opens the pop-up for it.
  if (right && s) {
    p.glado = n;
    return finish(e, PTR_POPUP);
  }

  // 11: toggle the selection.
  if (live(m) && !shift) {
    const bool last = p.gro == r && p.gco == c && p.gno == d;
    if (last && count_cursor3d(e) + count_cursor2d(e) - (e.cube.cur3d[n] ? 1 : 0) == 0) {
      reset_selection(e);
      return finish(e);
    }
    p.gro = r;
    p.gco = c;
    p.gno = d;
    e.cube.cur3d[n] ^= 1;
    if (!e.cube.cur3d[n] && count_cursor3d(e) + count_cursor2d(e) == 0) {
      reset_selection(e);
      return finish(e);
    }
  } else {
    const int k = 9 * c + r;
    const bool last = p.gro == r && p.gco == c && p.gno == -1;
    if (last && count_cursor3d(e) + count_cursor2d(e) - (e.cube.cur2d[k] ? 1 : 0) == 0) {
      reset_selection(e);
      return finish(e);
    }
    p.gro = r;
    p.gco = c;
    p.gno = -1;
    e.cube.cur2d[k] ^= 1;
    if (!e.cube.cur2d[k] && count_cursor3d(e) + count_cursor2d(e) == 0) {
      reset_selection(e);
      return finish(e);
    }
  }
  p.glado = n;
  return finish(e, right ? PTR_POPUP : 0);
}

}  // namespace

int left_click(Engine& e) {
  e.ptr.this_lrc = 1;
  if (e.loop.train_running.load()) return 0;
  return sud_click(e, 0);
}

int left_dclick(Engine& e) {
  if (diagram_dclick(e)) return finish(e);
  if (mode_c(e) || mode_a(e)) {
    if (e.loop.train_running.load()) return 0;
    e.ptr.this_lrc = 1;
    sud_click(e, 0);
  } else {
    e.ptr.qedit_lset ^= 1;
    set_cursor(e);
  }
  return finish(e);
}

int left_clickup(Engine& e) {
  e.ptr.this_lrc = 0;
  get_pera_mouse(e, 1);
  e.loop.g_redraw = 1;
  return PTR_REDRAW;
}

// The cube starts to follow the pointer from the angles it has now: the
// pointer's distance from (xfreeze, yfreeze) turns it (prepare_scene), so the
// reference is placed where the present angles sit. Entering with no angles
// shows the default view, wherever the double click was.
void start_following(Engine& e) {
  CaseSettings& cs = e.cs;
  if (cs.anglex == 0 && cs.angley == 0) {
    cs.anglex = VIEW3D_AX;
    cs.angley = VIEW3D_AY;
  }
  e.ptr.xfreeze = e.loop.wox - int(std::lround((cs.angley - VIEW3D_AY) * 300.0f));
  e.ptr.yfreeze = e.loop.woy - int(std::lround((cs.anglex - VIEW3D_AX) * 300.0f));
  e.ptr.g_drag = 1;
}

int right_click(Engine& e) {
  PointerState& p = e.ptr;
  LoopState& L = e.loop;
  p.this_lrc = 2;
  if (view_3d(e)) {
    if (p.g_drag) {
      p.g_drag = 0;
      p.xfreeze = L.wox;
      p.yfreeze = L.woy;
    } else {
      const int dx = L.wox - p.xfreeze, dy = L.woy - p.yfreeze;
      if (dx * dx + dy * dy < 30) {
        start_following(e);
        L.g_redraw = 1;
        return PTR_REDRAW;
      }
    }
  }
  if (e.loop.train_running.load()) return 0;
  return sud_click(e, 1);
}

int right_dclick(Engine& e) {
  const bool freeze = dfs_u16(e, DFS_DISPLAY) & DISP_FREEZE_3D;
  if (e.cs.board_mode & BOARD_2D) {
    e.cs.board_mode &= ~1;
    e.ptr.g_drag = 0;
    if (!freeze) start_following(e);
  } else {
    e.cs.board_mode |= 1;
    e.ptr.g_drag = 0;
    if (!freeze) e.cs.anglex = e.cs.angley = e.cs.anglez = 0;
  }
  scale_grid(e);
  return finish(e);
}

bool wheel_loads_case(const Engine& e, int keystat) {
  return !(e.cs.a_options & OPT_COVER) && editing_logic(e) && (keystat & KS_SHIFT) &&
         e.files.g_ncase > 1;
}

int do_wheels(Engine& e, int delta) {
  PointerState& p = e.ptr;
  LoopState& L = e.loop;
  if (p.g_wheelpath == 99) {
    p.g_wheelpath = delta < 0 ? 1 : -1;
    return 1;
  }
  if (e.cs.a_options & OPT_COVER) {
    const int nc = L.g_ncover;
    if (nc > 0) L.g_curcover = delta < 0 ? (L.g_curcover + nc - 1) % nc : (L.g_curcover + 1) % nc;
  } else if (wheel_loads_case(e, L.w_keystat)) {
    if (!L.g_reload) {
      const int nc = e.files.g_ncase;
      const int cur = e.files.case_number < 0 ? 0 : e.files.case_number;
      const int next = delta < 0 ? (cur + 1) % nc : (cur + nc - 1) % nc;
      e.files.csel_number = next;
      e.files.case_number = next;
      L.g_reload = 1;
    }
  } else if (editing_logic(e)) {
    if (L.g_pathcount >= 2 && p.g_wheelpath == 0) p.g_wheelpath = delta < 0 ? 1 : -1;
  } else {
    return 0;
  }
  L.exitflag = 1;
  L.g_redraw = 1;
  return 1;
}

void apply_wheelpath(Engine& e) {
  int v = e.ptr.g_wheelpath.load();
  if (v != 1 && v != -1) return;
  if (!e.ptr.g_wheelpath.compare_exchange_strong(v, 0)) return;
  step_path(e, v);
  e.loop.g_redraw = 1;
}

void mouse_morph(Engine& e, int on) {
  e.ptr.g_morph = on ? 1 : 0;
  morph_drag(e, on, get_pos_coord(e) != 0);
  e.loop.g_redraw = 1;
}

void rubber_band(Engine& e) {
  PointerState& p = e.ptr;
  p.g_rubber = 1;
  p.rb_xo = p.rb_x = e.loop.wox + e.lay.BUFDX + 93;
  p.rb_yo = p.rb_y = e.loop.woy + e.lay.BUFDY + 104;
  e.loop.g_redraw = 1;
}

void draw_rubber(const Engine& e, Canvas& cv) {
  const PointerState& p = e.ptr;
  if (!p.g_rubber || !cv.prb) return;
  GxSetContext(cv, cv.prb, PRB_W, cv.prb_size);
  GxBox(cv, p.rb_xo, p.rb_yo, p.rb_x, p.rb_y, kRubberColour);
}

// ---- the panel's entry point ----

namespace {

constexpr int kLockTries = 1000;  // 2 ms apart: a busy engine gets two seconds to let go

int modifier_count(int ks) { return (ks & 1) + ((ks >> 1) & 1) + ((ks >> 2) & 1); }

// Locks the engine. Events that edit first raise the stop request so a running
// search lets go of its tables; the wait is bounded, because the candidate
// editor keeps the lock while it owns the pointer, and then the event is
// dropped. Other events only run when the engine is free at once.
}  // namespace

std::unique_lock<std::mutex> pointer_lock(Engine& e, bool stop) {
  std::unique_lock<std::mutex> lk(e.lock, std::try_to_lock);
  if (lk.owns_lock() || !stop) return lk;
  e.loop.exitflag = 1;
  for (int i = 0; i < kLockTries; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (lk.try_lock()) break;
  }
  return lk;
}

namespace {

template <class F>
int run_locked(Engine& e, bool stop, F fn) {
  auto lk = pointer_lock(e, stop);
  if (!lk.owns_lock() || e.edit.editing) return 0;
  return fn(e);
}

int wheel(Engine& e) {
  const int before = e.ptr.g_wheelpath.load();
  const int r = do_wheels(e, e.ptr.pending_delta);
  // Only a request made here is carried out at once; a direction stored for a
  // waiting reader (99) stays for it.
  if (before == 0) apply_wheelpath(e);
  return r ? PTR_REDRAW : 0;
}

int morph_down(Engine& e) {
  mouse_morph(e, 1);
  return PTR_REDRAW;
}

int morph_up(Engine& e) {
  mouse_morph(e, 0);
  return PTR_REDRAW;
}

int end_rubber(Engine& e) {
  PointerState& p = e.ptr;
  p.g_rubber = 0;
  p.rb_save = 1;
  e.loop.g_redraw = 1;
  return PTR_REDRAW;
}

// A right click ends the rubber band while one is drawn.
int right_down(Engine& e) { return e.ptr.g_rubber ? end_rubber(e) : right_click(e); }

}  // namespace

int pointer_event(Engine& e, PtrEvent ev, int x, int y, int keystat, int delta) {
  LoopState& L = e.loop;
  L.wox = x;
  L.woy = y;
  L.w_keystat = keystat & 7;
  // The candidate editor reads the pointer and the buttons itself.
  if (ev == PtrEvent::LeftDown || ev == PtrEvent::LeftDClick) {
    L.w_clip.fetch_or(1);
    L.w_press.fetch_or(1);
  }
  if (ev == PtrEvent::RightDown || ev == PtrEvent::RightDClick) {
    L.w_clip.fetch_or(2);
    L.w_press.fetch_or(2);
  }
  if (ev == PtrEvent::LeftUp) L.w_clip.fetch_and(~1);
  if (ev == PtrEvent::RightUp) L.w_clip.fetch_and(~2);

  const int ks = keystat & 7;
  if (ks == (KS_ALT | KS_CTRL)) {
    if (ev == PtrEvent::LeftDown) return run_locked(e, true, morph_down);
    if (ev == PtrEvent::LeftUp) return run_locked(e, true, morph_up);
    return 0;
  }
  if (ev == PtrEvent::LeftUp && e.ptr.g_morph) return run_locked(e, true, morph_up);
  if (modifier_count(ks) > 1) return 0;
  const bool plain = ks == 0;

  switch (ev) {
    case PtrEvent::LeftDown:
      return run_locked(e, true, left_click);
    case PtrEvent::LeftUp:
      return run_locked(e, false, left_clickup);
    case PtrEvent::LeftDClick:
      return run_locked(e, true, plain ? left_dclick : left_click);
    case PtrEvent::RightDown:
      return run_locked(e, true, right_down);
    case PtrEvent::RightUp:
      return 0;
    case PtrEvent::RightDClick:
      return plain ? run_locked(e, true, right_dclick) : 0;
    case PtrEvent::Motion:
      if (e.ptr.g_drag || e.diag.dragflag) L.g_redraw = 1;  // the cube or a diagram drag follows
      return 0;
    case PtrEvent::Wheel:
      return run_locked(e, true, [delta](Engine& en) {
        en.ptr.pending_delta = delta;
        return wheel(en);
      });
  }
  return 0;
}

}  // namespace kelvo
