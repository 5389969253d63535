/*
 * Runs the Load+Save puzzle-file commands on the GUI thread. Each command first checks
 * idle_or_stop, reads what it needs from the engine under e.lock, drops the lock while a dialog is
 * open, then takes the lock again to apply the answer through the io procedures. Because no dialog
 * is shown while the lock is held, a user who leaves a dialog open does not stall the engine
 * thread. After a write, delete or file switch, show_file_state refreshes the list, the front
 * panel and the title. The resave enable handler reads the same engine fields but only tries the
 * lock.
 */
#include "app/file_commands.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "app/sim_frame.h"
#include "control/engine.h"
#include "control/menu_commands.h"
#include "io/file_commands.h"
#include "io/sudfile.h"

namespace kelvo {

namespace {

// The list shows the written or deleted case and the title names the loaded one.
void show_file_state(SimFrame& frame, Engine& e) {
  // The list and panel are updated before the lock is taken. The title reads the file name and
  // case number under one hold, so the two always match each other.
  frame.load_puzzle_list();
  frame.set_front_panel(1);
  std::lock_guard<std::mutex> hold(e.lock);
  frame.SetTitle(version_title(e.files.filename.c_str(), e.files.case_number));
}

// id can be remapped before anything else looks at it, and a resave can be refused before any
// dialog opens. When no prompt is needed, the last case name is saved without asking.
void save_command(SimFrame& frame, Engine& e, int id) {
  if (!idle_or_stop(e)) return;
  FilePrompt p;
  bool ask;
  const char* refusal = nullptr;
  std::string text;
  {
    std::lock_guard<std::mutex> hold(e.lock);
    // file_is_resave, file_prompt and file_save all see the remapped id, not the menu identifier
    // that came in.
    id = save_command_for(e, id);
    if (file_is_resave(id)) refusal = resave_refusal(e);
    ask = file_prompt(e, id, p);
    // The default text is copied while locked, so the dialog below reads no engine state.
    text = ask ? p.text : std::string(e.files.last_case_name);
  }
  if (refusal) {
    // The refusal box keeps the title the program has always given it.
    wxMessageBox(refusal, "Delete Puzzle", wxOK, &frame);
    return;
  }
  if (ask) {
    wxTextEntryDialog dlg(&frame, wxString::FromUTF8(p.message), wxString::FromUTF8(p.caption),
                          wxString::FromUTF8(text));
    // Cancel leaves the puzzle file untouched.
    if (dlg.ShowModal() != wxID_OK) return;
    text = dlg.GetValue().utf8_string();
  }
  int written;
  {
    std::lock_guard<std::mutex> hold(e.lock);
    written = file_save(e, id, text);
  }
  // A negative result means nothing was written, so the list and title are left as they were.
  if (written >= 0) show_file_state(frame, e);
}

void delete_command(SimFrame& frame, Engine& e) {
  if (!idle_or_stop(e)) return;
  const char* question;
  {
    std::lock_guard<std::mutex> hold(e.lock);
    question = delete_question(e);
  }
  // A null question means no puzzle is selected, so there is nothing to ask about.
  if (!question) {
    sim_log(e, "Select a puzzle in the list to delete\n", LOG_ERROR);
    return;
  }
  // Every answer but OK, including closing the box, cancels the delete.
  if (wxMessageBox(question, "Delete Puzzle", wxOK | wxCANCEL | wxICON_WARNING, &frame) != wxOK)
    return;
  int done;
  {
    std::lock_guard<std::mutex> hold(e.lock);
    done = delete_selected(e);
  }
  // A zero result means nothing was deleted, so the list stays as it is.
  if (done) show_file_state(frame, e);
}

void select_file_command(SimFrame& frame, Engine& e) {
  if (!idle_or_stop(e)) return;
  std::string dir;
  {
    std::lock_guard<std::mutex> hold(e.lock);
    dir = e.files.pathname;
  }
  // The dialog opens in the current puzzle directory, and only existing .sud files can be picked.
  wxFileDialog dlg(&frame, "Select a puzzle file", wxString::FromUTF8(dir), "",
                   "Puzzle files (*.sud)|*.sud", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dlg.ShowModal() != wxID_OK) return;
  const std::string path = dlg.GetPath().utf8_string();
  // A foreign file is refused before the question, so the answer always means something.
  const std::string why = check_puzzle_file(path);
  if (!why.empty()) {
    sim_log(e, why.c_str(), LOG_ERROR);
    wxMessageBox(wxString::FromUTF8(why), "Select Puzzle File", wxOK | wxICON_ERROR, &frame);
    return;
  }
  if (wxMessageBox("Use this puzzle file?", "Select Puzzle File", wxYES_NO | wxICON_QUESTION,
                   &frame) != wxYES)
    return;
  // The engine may have started work while the two dialogs were open, so it is asked again.
  // may_replace_work gives the user a chance to keep unsaved work.
  if (!idle_or_stop(e)) return;
  if (!frame.may_replace_work()) return;
  int n;
  {
    std::lock_guard<std::mutex> hold(e.lock);
    n = use_puzzle_file(e, path);
  }
  // A negative n leaves everything as it was. Zero still refreshes the list and title but requests
  // no reload.
  if (n < 0) return;
  if (n > 0) e.loop.g_reload = 1;  // case 0 of the new file becomes the loaded one
  show_file_state(frame, e);
}

}  // namespace

// Returns true for the three handled kinds even when the command was refused or cancelled, so the
// caller does not handle id a second time.
bool file_command(SimFrame& frame, Engine& e, int id) {
  if (file_is_save(id)) {
    save_command(frame, e, id);
  } else if (id == FILE_DELETE) {
    delete_command(frame, e);
  } else if (id == FILE_SELECT) {
    select_file_command(frame, e);
  } else {
    return false;
  }
  return true;
}

// Once Shift is held the result is true on every path, including refusal and cancel, so the caller
// skips its plain load.
bool load_by_number(SimFrame& frame, Engine& e) {
  if (!wxGetKeyState(WXK_SHIFT)) return false;
  if (!idle_or_stop(e)) return true;
  int count, current;
  {
    std::lock_guard<std::mutex> hold(e.lock);
    count = e.files.g_ncase;
    current = e.files.case_number;
  }
  if (count <= 0) {
    sim_log(e, "The puzzle file holds no puzzles\n", LOG_ERROR);
    return true;
  }
  // The suggested number is the next case, kept in 1..count. With case 3 of 10 loaded it offers 4;
  // with case 10 of 10, clamp(11,1,10) offers 10; with case_number -1 it offers 1.
  const long n = wxGetNumberFromUser("Puzzle number:", "", "Load Puzzle",
                                     std::clamp(current + 1, 1, count), 1, count, &frame);
  if (n < 1) return true;  // cancelled
  if (!frame.may_replace_work()) return true;
  {
    std::lock_guard<std::mutex> hold(e.lock);
    // When load_number fails, no reload is requested.
    if (!load_number(e, static_cast<int>(n))) return true;
  }
  // The reload flag is set after the lock is released; the engine loop acts on it.
  e.loop.g_reload = 1;
  return true;
}

void bind_resave_items(SimFrame& frame, Engine& e) {
  // Resaving needs a case of the file: a puzzle only in the buffer has no slot.
  // "Resave This Puzzle" stays on: for such a puzzle it saves a new case.
  frame.Bind(
      wxEVT_UPDATE_UI,
      [&e](wxUpdateUIEvent& ev) {
        // try_to_lock keeps this frequent UI-update handler from waiting on the engine. While the
        // lock is busy the items keep their previous state.
        std::unique_lock<std::mutex> hold(e.lock, std::try_to_lock);
        if (hold.owns_lock()) ev.Enable(e.files.case_number >= 0);
      },
      FILE_RESAVE_NOTES, FILE_RESAVE_URL);
}

}  // namespace kelvo
