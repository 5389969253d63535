// The solver window at work: "Find in Grid", "Solve Puzzle ...", "Apply
// Path", the step and path buttons, the solution list with its score, the
// print to the dump file, Escape and the arrow keys, and closing.
#include <wx/button.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "app/gui_trace.h"
#include "app/solver_window.h"
#include "app/solver_window_ids.h"
#include "control/engine.h"
#include "io/defaults.h"
#include "io/export.h"
#include "logic/edit_buffer.h"
#include "model/undo.h"
#include "solver/classify.h"
#include "solver/solve_step.h"
#include "solver/solver.h"
#include "solver/train.h"

namespace kelvo {

namespace {

const wxColour kCurrent(0, 0, 204), kOther(80, 80, 80), kPlain(0, 0, 0);

std::unique_lock<std::mutex> hold_engine(Engine& e) {
  if (e.loop.exitflag.load() == 0) e.loop.exitflag = 1;
  return std::unique_lock<std::mutex>(e.lock);
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  char buf[2048];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

}  // namespace

// ---- the run buttons ----

void D_POP::start_run(int32_t word) {
  if (running_ || e_.loop.exitflag.load() == 0) {
    e_.loop.exitflag = 1;  // "Stop ..": the run ends at its next poll
    return;
  }
  ran_ = true;
  set_running(true);
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    solver_settings_clamp(e_.solv.set);
    // Each step of a solve reaches the list as it is recorded.
    int numbered = 0;
    for (const SolverStep& s : solver_steps(e_))
      if (!(s.text[0] == 0 && s.size == 0)) ++numbered;
    live_ = std::make_shared<LiveSteps>();
    live_->number = numbered;
    const bool notation = e_.solv.set.t_opts & SO_NOTATION;
    set_step_hook(e_, [live = live_, notation](const SolverStep& s, const StepSummary*) {
      if (s.text[0] == 0 && s.size == 0) return;  // the empty step where a solve starts
      std::lock_guard<std::mutex> g(live->mutex);
      std::string line = format("%2d [%d.%d](r%d) ", ++live->number, s.size, s.npaths, s.state);
      line += s.text;
      if (s.kill[0] && std::string(s.kill) != " ") line += std::string(" => ") + s.kill;
      if (notation && s.fig[0] && std::string(s.fig) != " ") line += std::string("\n      ") + s.fig;
      live->lines.push_back(line + "\n");
    });
    shown_tops_ = -1;
    pop_search_update();  // the list so far, under it " -- Solving"
    run_word_ = word;
    e_.loop.o_command = word;
  }
  watch_.Start();
}

void D_POP::show_live_steps() {
  if (!live_) return;
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> g(live_->mutex);
    lines.swap(live_->lines);
  }
  const long ms = watch_.Time();
  time_->SetLabel(wxString::Format("Time: %.1fs", ms / 1000.0));
  if (lines.empty() || solving_at_ < 0) return;
  list_->Freeze();
  list_->Remove(solving_at_, list_->GetLastPosition());
  list_->SetDefaultStyle(wxTextAttr(kPlain));
  for (const std::string& l : lines) {
    list_->AppendText(wxString::FromUTF8(l));
    for (char ch : l)
      if (ch == '\n') line_slot_.push_back(-1);
  }
  solving_at_ = list_->GetLastPosition();
  list_->SetDefaultStyle(wxTextAttr(kOther));
  list_->AppendText(" -- Solving\n");
  list_->SetDefaultStyle(wxTextAttr(kPlain));
  list_->Thaw();
  list_->ShowPosition(list_->GetLastPosition());
}

void D_POP::end_run() {
  set_step_hook(e_, nullptr);
  live_.reset();
  solving_at_ = -1;
  if (run_word_ != O_SOLVE_PUZZLE) return;
  run_word_ = 0;
  // Why the solve ended, under the list and in the log.
  const char* why = solve_end_text(last_solve_end(e_));
  list_->SetDefaultStyle(wxTextAttr(kOther));
  list_->AppendText(wxString::Format(" -- Solve ended: %s\n", why));
  list_->SetDefaultStyle(wxTextAttr(kPlain));
  line_slot_.push_back(-1);
  sim_logf(e_, LOG_INFO, "Solve ended: %s\n", why);
}

void D_POP::on_find(wxCommandEvent&) { start_run(O_FIND_IN_GRID); }

void D_POP::on_solve(wxCommandEvent&) { start_run(O_SOLVE_PUZZLE); }

void D_POP::on_apply(wxCommandEvent&) {
  if (running_) return;
  {
    auto hold = hold_engine(e_);
    if (e_.loop.g_pathcount <= 0) return;
    fixall_ae(e_);  // does nothing without a path with truths
    ran_ = true;     // the recorded step is kept when the window closes
    e_.solv.cls.classic[0] = 0;
    e_.loop.g_redraw = 1;
    shown_tops_ = -1;
    pop_search_update();
  }
  set_running(false);
}

void D_POP::on_step(wxCommandEvent& ev) {
  const int id = ev.GetId();
  {
    auto hold = hold_engine(e_);
    switch (id) {
      case ID_POP_STEP_PREV:
        mud_undo(e_);
        break;
      case ID_POP_STEP_NEXT:
        mud_redo(e_);
        break;
      case ID_POP_PATH_PREV:
        step_path(e_, -1);
        break;
      case ID_POP_PATH_NEXT:
        step_path(e_, 1);
        break;
      default:
        break;
    }
    e_.loop.g_redraw = 1;
    shown_tops_ = -1;
    pop_search_update();
  }
  running_ = false;
  set_running(false);
}

void D_POP::set_running(bool on) {
  running_ = on;
  if (on) {
    find_->SetLabel("Stop ..");
    solve_->SetLabel("Stop ..");
    apply_->Enable(false);
    return;
  }
  find_->SetLabel("Find in Grid");
  const int step = e_.undo.mud_head;
  solve_->SetLabel(step <= 1 ? wxString("Solve Puzzle ...") : wxString::Format("Solve From step %d", step));
}

// ---- polling the engine ----

void D_POP::place() {
  if (placed_ || !IsShownOnScreen()) return;
  if (want_ != wxDefaultPosition && place_tries_ < 3) {
    const wxPoint now = ClientToScreen(wxPoint(0, 0));
    if (now != want_) {
      moved_to_ += want_ - now;
      Move(moved_to_);
      ++place_tries_;
      return;
    }
  }
  placed_ = true;
}

void D_POP::on_timer(wxTimerEvent&) {
  place();
  LoopState& L = e_.loop;
  if (running_) {
    // Posted and not taken yet, or taken and still running: the lock is busy.
    show_live_steps();
    if (L.o_command.load() & (O_FIND_IN_GRID | O_SOLVE_PUZZLE)) return;
    std::unique_lock<std::mutex> hold(e_.lock, std::try_to_lock);
    if (!hold.owns_lock() || e_.solv.train_running) return;
    running_ = false;
    const long ms = watch_.Time();
    time_->SetLabel(ms >= 1000 ? wxString::Format("Time: %.3fs", ms / 1000.0)
                               : wxString::Format("Time: %.2fms", static_cast<double>(ms)));
    shown_tops_ = -1;
    pop_search_update();
    end_run();
    hold.unlock();
    set_running(false);
    return;
  }
  std::unique_lock<std::mutex> hold(e_.lock, std::try_to_lock);
  if (!hold.owns_lock()) return;
  // A new puzzle (pasted, loaded, made): nothing of the old one's run stays.
  if (e_.undo.mud_tops > 0 && std::memcmp(shown_grid_, e_.undo.MUDB[0], sizeof shown_grid_) != 0) {
    std::memcpy(shown_grid_, e_.undo.MUDB[0], sizeof shown_grid_);
    train(e_).tot_path = 0;
    time_->SetLabel("Time: 0.00ms");
    shown_tops_ = -1;
  }
  // Something else moved the steps or paths (the main window's arrows).
  if (e_.undo.mud_tops != shown_tops_ || e_.undo.mud_head != shown_head_ ||
      L.g_pathcount != shown_paths_ || e_.cs.g_pathno != shown_path_) {
    pop_search_update();
    hold.unlock();
    set_running(false);
  }
}

void solver_window_callback(int code, int value) {
  wxTheApp->CallAfter([code, value] {
    (void)code;
    (void)value;
    // The list follows at the next timer tick, once the engine lets go of its tables.
    if (D_POP::navigate) D_POP::navigate->request_refresh();
  });
}

// ---- the solution list ----

void D_POP::pop_search_update() {
  const std::vector<SolverStep> steps = solver_steps(e_);
  const UndoState& u = e_.undo;
  const TrainState& T = train(e_);
  const int npaths = e_.loop.g_pathcount;
  const int cur = e_.cs.g_pathno;
  const bool notation = e_.solv.set.t_opts & SO_NOTATION;
  shown_tops_ = u.mud_tops;
  shown_head_ = u.mud_head;
  shown_paths_ = npaths;
  shown_path_ = cur;

  list_->Freeze();
  list_->Clear();
  line_slot_.clear();
  long caret = 0;
  int what = -1;  // the slot or path the lines added next show
  auto add = [&](const std::string& text, const wxColour& c) {
    list_->SetDefaultStyle(wxTextAttr(c));
    list_->AppendText(wxString::FromUTF8(text));
    for (char ch : text)
      if (ch == '\n') line_slot_.push_back(what);
  };
  // The paths of the current step, under it.
  auto add_paths = [&] {
    for (int p = 0; p < npaths && p < 4999; ++p) {
      const SudPath& sp = e_.ebuf.sudpath[p];
      if (sp.nsets <= 0) continue;
      const int64_t perms = p < static_cast<int>(T.psperm.size()) ? T.psperm[p] : sp.nperm;
      what = -2 - p;
      std::string line = format("r%2d:%4lld (%d) path[%d] %s => ", sp.t_rule,
                                static_cast<long long>(perms), p + 1, sp.nsets, path_class(e_, p));
      if (p < static_cast<int>(T.pdead.size())) line += T.pdead[p];
      if (notation && p < static_cast<int>(T.pfig.size())) line += "\n      " + T.pfig[p];
      add(line + "\n", p == cur ? kCurrent : kOther);
    }
    what = -1;
  };
  int number = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const SolverStep& s = steps[i];
    what = static_cast<int>(i);
    if (static_cast<int>(i) == u.mud_head) caret = list_->GetLastPosition();
    if (i == 0 && s.text[0] == 0 && s.size == 0) {
      // The grid the window opened with.
      if (steps.size() == 1 && npaths <= 1) add("----\n", kPlain);
      if (static_cast<int>(i) == u.mud_head && npaths > 0) add_paths();
      continue;
    }
    if (s.text[0] == 0 && s.size == 0) {
      // An empty step (where a solve started): no logic, no number.
      add("----\n", static_cast<int>(i) == u.mud_head ? kCurrent : kPlain);
      if (static_cast<int>(i) == u.mud_head && npaths > 1) add_paths();
      continue;
    }
    ++number;
    std::string line = format("%2d [%d.%d](r%d) ", number, s.size, s.npaths, s.state);
    line += s.text;
    if (s.kill[0] && std::string(s.kill) != " ") line += std::string(" => ") + s.kill;
    if (notation && s.fig[0] && std::string(s.fig) != " ") line += std::string("\n      ") + s.fig;
    add(line + "\n", static_cast<int>(i) == u.mud_head ? kCurrent : kPlain);
    if (static_cast<int>(i) == u.mud_head && npaths > 1) add_paths();
  }
  if (u.mud_head >= static_cast<int>(steps.size())) {
    caret = list_->GetLastPosition();
    what = -1;
    if (running_) {
      // The run's steps and " -- Solving" follow.
    } else if (npaths > 1 || (npaths == 1 && e_.ebuf.sudpath[0].nsets > 0)) {
      add_paths();
      add(" -- Find/Apply/Solve?\n", kOther);
    } else {
      add(steps.size() <= 1 ? " -- Find/Solve?\n" : "----\n", kOther);
    }
  }
  what = -1;
  solving_at_ = -1;
  if (running_) {
    solving_at_ = list_->GetLastPosition();
    add(" -- Solving\n", kOther);
  }
  list_->SetDefaultStyle(wxTextAttr(kPlain));
  list_->Thaw();
  list_->SetInsertionPoint(caret);
  list_->ShowPosition(caret);

  const SolveScore sc = solution_score(e_);
  score_->ChangeValue(wxString::Format("%3.2f", sc.top3));
  smile_->SetBitmap(smiles_[std::clamp(sc.longest - 1, 0, 5)]);
  // The counter names the step the grid shows as the list numbers it.
  int shown = 0, numbered = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].text[0] == 0 && steps[i].size == 0) continue;
    ++numbered;
    if (static_cast<int>(i) <= u.mud_head) shown = numbered;
  }
  // A fresh grid with no step yet reads "1 of 1", the grid itself.
  if (numbered == 0) shown = numbered = 1;
  stepcount_->SetLabel(wxString::Format("%d of %d", shown, numbered));
  pathcount_->SetLabel(wxString::Format("%d of %d", npaths ? cur + 1 : 0, npaths));
  found_->SetLabel(wxString::Format("Found: %d paths", T.tot_path));
  const bool have_path =
      npaths > 1 || (npaths == 1 && cur >= 0 && e_.ebuf.sudpath[0].nsets > 0);
  apply_->Enable(have_path && !running_);
}

void D_POP::print_solution() {
  std::string text = "\nRUZ solver solution:\n";
  {
    auto hold = hold_engine(e_);
    const SolveScore sc = solution_score(e_);
    text += format("\nSCORE: Truths: total=%d, longest=%d, top 3 avg.=%3.2f Perms: total=%lld avg.=%3.2f\n",
                   sc.total, sc.longest, sc.top3, static_cast<long long>(sc.perms), sc.avg_perms);
    int number = 0;
    for (const SolverStep& s : solver_steps(e_)) {
      if (s.text[0]) ++number;
      if (s.size <= 0) continue;
      text += format("%2d pith[%2d] %s => (%s)\n", number, s.size, s.text, s.kill);
    }
    if (!dump_string(e_, text.c_str(), 0)) return;  // the dump file says why
  }
  sim_log(e_, "Solution printed to <xdump.txt>\n", LOG_SUCCESS);
}

// ---- keys, closing ----

void D_POP::on_key(wxKeyEvent& ev) {
  const int key = ev.GetKeyCode();
  if (key == WXK_ESCAPE) {
    escape_ = true;
    return;
  }
  if ((key == WXK_UP || key == WXK_DOWN) && FindFocus() == list_) {
    long x = 0, y = 0;
    list_->PositionToXY(list_->GetInsertionPoint(), &x, &y);
    y += key == WXK_UP ? -1 : 1;
    if (y < 0) y = 0;
    const long pos = list_->XYToPosition(0, y);
    if (pos >= 0) list_->SetInsertionPoint(pos);
    select_line(y);
    return;
  }
  ev.Skip();
}

void D_POP::on_list_click(wxMouseEvent& ev) {
  ev.Skip();
  // The caret lands on the clicked line once the control has handled the click.
  CallAfter([this] {
    long x = 0, y = 0;
    if (list_->PositionToXY(list_->GetInsertionPoint(), &x, &y)) select_line(y);
  });
}

void D_POP::select_line(long line) {
  if (running_ || line < 0 || line >= static_cast<long>(line_slot_.size())) return;
  const int what = line_slot_[line];
  if (what == -1) return;
  {
    auto hold = hold_engine(e_);
    if (what >= 0) {
      // The grid as it was before that step, with the step's logic drawn on it.
      mud_goto(e_, what);
      gui_tracef("^  D_POP::RUZKey: isud=%d mud=%d\n", what, e_.undo.mud_head);
    } else {
      const int path = -2 - what;
      if (path >= e_.loop.g_pathcount) return;
      e_.cs.g_pathno = path;
      select_path(e_, path);
    }
    e_.loop.g_redraw = 1;
    pop_search_update();
  }
  list_->SetInsertionPoint(list_->XYToPosition(0, line));
  set_running(false);
}

void D_POP::on_idle(wxIdleEvent& ev) {
  ev.Skip();
  if (!escape_) return;
  escape_ = false;
  if (wxMessageBox("Do you want to close the Solver window?", "Confirm", wxYES_NO, this) == wxYES)
    Close();
}

void D_POP::on_exit(wxCommandEvent&) { Close(); }

void D_POP::on_close(wxCloseEvent& ev) {
  timer_.Stop();
  save_values();
  {
    auto hold = hold_engine(e_);
    e_.loop.exitflag = 1;
    e_.undo.mud_enabled = false;
    // Never run: the grid goes back to where it was when the window opened.
    if (!ran_) ud_undo(e_);
    save_defs(e_);
    e_.loop.g_redraw = 1;
  }
  navigate = nullptr;
  ev.Skip();  // destroys the window
}

}  // namespace kelvo
