/*
 * Implements GuiHost, the GUI end of the engine bridge. Engine callbacks become wxThreadEvents
 * queued on the panel, each carrying the value as its int and the text as a UTF-8 string, so they
 * are handled on the GUI thread. log writes straight to the panel when called on the GUI thread
 * and otherwise queues the line. The three ask methods share on_gui_thread: it schedules the
 * dialog with CallAfter, releases the engine lock, and waits on done_ until the dialog has run or
 * shut_down sets closing_. When no answer comes, each ask keeps its default (false, value
 * unchanged).
 */
#include "app/gui_host.h"

#include "app/gui_trace.h"
#include "app/solver_window.h"

#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/textdlg.h>
#include <wx/thread.h>

#include <cstdio>
#include <memory>

#include "app/menus.h"
#include "app/sim_panel.h"
#include "control/engine.h"
#include "io/export.h"
#include "model/trace.h"

namespace kelvo {

// Event types bound by the panel; each posted event holds a callback's value and text.
wxDEFINE_EVENT(CB_EVT_XDRAW, wxThreadEvent);
wxDEFINE_EVENT(CB_EVT_EDRAW, wxThreadEvent);
wxDEFINE_EVENT(CB_EVT_LSTAT, wxThreadEvent);
wxDEFINE_EVENT(CB_EVT_POP, wxThreadEvent);
wxDEFINE_EVENT(CB_EVT_SETFP, wxThreadEvent);
wxDEFINE_EVENT(CB_EVT_LOG, wxThreadEvent);
wxDEFINE_EVENT(CB_EVT_TEXT, wxThreadEvent);
wxDEFINE_EVENT(CB_EVT_EXIT, wxThreadEvent);
// Copied text for the clipboard; the event string is the text (handled in sim_panel.cpp).
wxDEFINE_EVENT(CB_EVT_CLIP, wxThreadEvent);

// wxQueueEvent takes ownership of the heap event and delivers it on the GUI thread. A null text is
// sent as an empty string.
static void post(SimPanel* panel, const wxEventType& type, int value, const char* text) {
  auto* ev = new wxThreadEvent(type);
  ev->SetInt(value);
  ev->SetString(wxString::FromUTF8(text ? text : ""));
  wxQueueEvent(panel, ev);
}

// Maps each engine callback code to one event type. An unknown code is logged as an error.
void GuiHost::callback(int code, int value, const char* text) {
  switch (code) {
    case CB_FRAME:
      post(panel_, CB_EVT_XDRAW, value, text);
      break;
    case CB_EDITOR_FRAME:
      post(panel_, CB_EVT_EDRAW, value, text);
      break;
    case CB_STATS:
      post(panel_, CB_EVT_LSTAT, value, text);
      break;
    case CB_DIALOG:
      post(panel_, CB_EVT_POP, value, text);
      break;
    case CB_FRONT_PANEL:
      post(panel_, CB_EVT_SETFP, value, text);
      break;
    case CB_LOG:
      post(panel_, CB_EVT_LOG, value, text);
      break;
    case CB_BACKGROUND:
    case CB_CLEAR_LOG:
    case CB_TEXT:
      // These act at once in the original bridge; from the engine thread the
      // only safe "at once" is the next turn of the GUI loop.
      post(panel_, CB_EVT_TEXT, code * 1000 + value, text);
      break;
    case CB_MENUS:
      post(panel_, CB_EVT_MENUS, value, text);
      break;
    case CB_EXIT:
      post(panel_, CB_EVT_EXIT, value, text);
      break;
    case CB_SOLVER_STEP:  // 105, 107, 108: the solver window's
    case CB_SOLVER_STEP + 2:
    case CB_SOLVER_STEP + 3:
      // Solver step codes go straight to the solver window's handler on the calling thread, not
      // through the panel queue.
      solver_window_callback(code, value);
      break;
    case CB_CLIPBOARD:  // the engine copied text: the GUI thread owns the clipboard
      post(panel_, CB_EVT_CLIP, value, text);
      break;
    default: {
      char line[64];
      std::snprintf(line, sizeof line, "No callback=%d,%d!\n", code, value);
      log(line, LOG_ERROR);
      break;
    }
  }
}

// LOG_TRACE lines go only to standard output. The LOG_COLOUR bits of level choose the colour of a
// log-window line.
void GuiHost::log(const char* text, int level) {
  // Trace lines stay out of the log window.
  if (level & LOG_TRACE) {
    gui_tracef("%s", text);
    return;
  }
  if (wxIsMainThread()) {
    panel_->append_log(wxString::FromUTF8(text), level & LOG_COLOUR);
    // The tap sees only lines logged on the GUI thread, matching the thread on which it is set and
    // cleared.
    if (tap_) tap_(text, level & LOG_COLOUR);
    return;
  }
  // Off the GUI thread the line goes into the panel's queue. An event is posted only when
  // queue_log returns true; it carries just the colour, and the text stays in the queue.
  if (panel_->queue_log(text)) post(panel_, CB_EVT_LOG, level & LOG_COLOUR, "");
}

template <class F>
bool GuiHost::on_gui_thread(F f) {
  // After shut_down nothing runs and the caller gets false at once.
  if (closing_) return false;
  // On the GUI thread f runs directly. Waiting here would never end, because the queued call could
  // not run while this thread blocks.
  if (wxIsMainThread()) {
    f();
    return true;
  }
  // The flag outlives this call: after shut_down the waiter may leave first.
  auto finished = std::make_shared<bool>(false);
  // f is copied into the queued call and runs only if closing_ is still false when the call is
  // reached. finished is set under mutex_, so the waiter cannot miss the notify.
  panel_->CallAfter([this, finished, f] {
    if (!closing_) f();
    std::lock_guard<std::mutex> g(mutex_);
    *finished = true;
    done_.notify_all();
  });
  {
    // The engine lock is released for the length of the wait, so the GUI can read engine tables
    // while the dialog is open.
    EngineLockRelease free_lock(e_);
    std::unique_lock<std::mutex> g(mutex_);
    // Wakes when f has finished or when shut_down notifies.
    done_.wait(g, [&] { return *finished || closing_.load(); });
  }
  return *finished && !closing_;
}

bool GuiHost::ask_yes_no(const char* caption, const char* text) {
  bool yes = false;
  on_gui_thread([&] {
    yes = wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption),
                       wxYES_NO | wxICON_QUESTION, panel_) == wxYES;
  });
  return yes;
}

bool GuiHost::ask_number(const char* caption, const char* text, int& value) {
  bool ok = false;
  on_gui_thread([&] {
    // The range is 0 to 100000. A cancel returns -1, which leaves value unchanged and ok false.
    long n = wxGetNumberFromUser(wxString::FromUTF8(text), "", wxString::FromUTF8(caption), value,
                                 0, 100000, panel_);
    if (n >= 0) {
      value = static_cast<int>(n);
      ok = true;
    }
  });
  return ok;
}

bool GuiHost::ask_text(const char* caption, const char* text, std::string& value) {
  bool ok = false;
  on_gui_thread([&] {
    wxTextEntryDialog dlg(panel_, wxString::FromUTF8(text), wxString::FromUTF8(caption),
                          wxString::FromUTF8(value));
    if (dlg.ShowModal() == wxID_OK) {
      value = dlg.GetValue().utf8_string();
      ok = true;
    }
  });
  return ok;
}

void GuiHost::shut_down() {
  // closing_ is set before the notify, and the notify is made under mutex_. A waiter therefore
  // either sees closing_ in its predicate or is already waiting and is woken.
  closing_ = true;
  std::lock_guard<std::mutex> g(mutex_);
  done_.notify_all();
}

}  // namespace kelvo
