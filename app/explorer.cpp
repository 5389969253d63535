/*
 * A file-explorer dialog over the puzzle and library directories. Each of one or two sides has a
 * root choice, a tree of directories and their ".sud" files, and a list of the chosen file's
 * cases. Tree and list events call back into the owning D_POP5, which runs each file operation
 * through locked(): the operation runs only once the engine is idle and while its lock is held,
 * and afterwards refresh() usually rebuilds both sides. ExplorerState x_ carries the mode, the
 * held entry and the options, and goes back to explorer_close when the dialog closes. At most one
 * dialog exists, tracked by g_open; while it is open, explorer_lock_menus disables the main
 * frame's menus, and close() enables them again.
 */
#include "app/explorer.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/gui_host.h"
#include "app/gui_trace.h"
#include "app/sim_frame.h"
#include "control/engine.h"
#include "control/menu_commands.h"
#include "io/explorer.h"
#include "io/file_commands.h"
#include "io/sudfile.h"

namespace kelvo {

namespace {

namespace fs = std::filesystem;

class D_POP5;
// Set by explorer_command and cleared by close() and the destructor. explorer_command reads its
// state when reopening and raises it on refusal 3.
D_POP5* g_open = nullptr;  // the one explorer window, while it exists

// Three blocks starting at 9101, 9201 and 9301: the 15 tree ids end at 9115 and the 13 list ids at
// 9213, so tree, list and button ids never collide.
enum : int {
  // Directory tree pop-up.
  T_EDIT = 9101,
  T_RENAME_DIR,
  T_RENAME_FILE,
  T_COPY_DIR,
  T_CUT_DIR,
  T_DELETE_DIR,
  T_COPY_FILE,
  T_CUT_FILE,
  T_DELETE_FILE,
  T_PASTE_DIR,
  T_PASTE_DIR_AS,
  T_PASTE_FILE,
  T_PASTE_FILE_AS,
  T_NEW_FILE,
  T_NEW_DIR,
  // Puzzle list pop-up.
  Y_EDIT = 9201,
  Y_INFO,
  Y_URL,
  Y_GOTO_URL,
  Y_COPY,
  Y_CUT,
  Y_DELETE,
  Y_PASTE_BEFORE,
  Y_PASTE_AFTER,
  Y_SAVE_TO,
  Y_SAVE_BEFORE,
  Y_SAVE_AFTER,
  Y_SAVE_NEW,
  // Buttons.
  B_KEEP = 9301,
  B_RESTORE,
};

// Attached to each tree item: path is the full path joined with '/', and dir tells directories
// from files.
struct EntryData : wxTreeItemData {
  EntryData(std::string p, bool d) : path(std::move(p)), dir(d) {}
  std::string path;
  bool dir;
};

// A directory tree of one root: directories, and their ".sud" files as leaves.
class TTree : public wxTreeCtrl {
 public:
  TTree(wxWindow* parent, D_POP5& owner, int side);
  void fill(Engine& e, const std::string& root);
  // The entry under the selection; false when none.
  bool selected(std::string& path, bool& dir) const;
  bool select_path(const std::string& path);

 private:
  void add_dir(Engine& e, const wxTreeItemId& item, const std::string& path, int depth);
  void OnSelect(wxTreeEvent& ev);
  void OnMenu(wxTreeEvent& ev);
  void CellPop();
  D_POP5& owner_;
  int side_;
};

// A puzzle list: one line per case of the chosen file, several selectable.
class YList : public wxListBox {
 public:
  YList(wxWindow* parent, D_POP5& owner, int side);
  std::vector<int> selection() const;

 private:
  void OnDClick(wxCommandEvent& ev);
  void OnSelect(wxCommandEvent& ev);
  void OnWheel(wxMouseEvent& ev);
  void OnRight(wxMouseEvent& ev);
  void CellPop();
  D_POP5& owner_;
  int side_;
};

class D_POP5 : public wxDialog {
 public:
  D_POP5(SimFrame& frame, Engine& e, ExplorerState x);
  ~D_POP5() override;
  int mode() const { return x_.g_popmeth; }

  // From the trees and lists.
  void file_chosen(int side, const std::string& path);
  void load_case(int side, int index);
  void tree_command(int side, int id);
  void list_command(int side, int id);
  void focus(int side) {
    focus_ = side;
    update_title();
  }
  bool open_fast() const { return x_.open_fast != 0; }
  const ExplorerState& state() const { return x_; }
  const std::string& file(int side) const { return sides_[side].file; }
  // Whether line index of a side's list is the loaded case.
  bool is_loaded(int side, int index);

 private:
  struct Side {
    wxChoice* root = nullptr;
    TTree* tree = nullptr;
    YList* list = nullptr;
    std::string file;  // the puzzle file the list shows
  };
  void fill_side(int side, int root);  // root 0 library, 1 puzzles
  void refresh();
  void update_title();
  void close(bool restore);
  bool ask(const char* caption, const char* text);
  bool prompt(const char* caption, const char* text, const char* def, std::string& out);
  // Runs f with the engine lock held once the engine is idle; false when busy.
  template <class F>
  bool locked(F f);
  ExplorerAsk asker();

  SimFrame& frame_;
  Engine& e_;
  ExplorerState x_;
  Side sides_[2];
  int nsides_;
  int focus_ = 0;
  wxCheckBox* no_confirm_ = nullptr;
  wxStaticText* status_ = nullptr;  // why the last operation did nothing (or what it noted)
  std::unique_lock<std::mutex>* held_ = nullptr;  // the lock a question lets go of
};

// ---- TTree ----

TTree::TTree(wxWindow* parent, D_POP5& owner, int side)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(300, 200),
                 wxTR_DEFAULT_STYLE | wxTR_SINGLE),
      owner_(owner),
      side_(side) {
  Bind(wxEVT_TREE_SEL_CHANGED, &TTree::OnSelect, this);
  Bind(wxEVT_TREE_ITEM_MENU, &TTree::OnMenu, this);
}

void TTree::add_dir(Engine& e, const wxTreeItemId& item, const std::string& path, int depth) {
  std::vector<std::string> dirs, files;
  // Listing stops past depth 8, so the root (depth 0) and eight levels below it are shown. A
  // failed listing leaves the item without children. Subdirectories come before files.
  if (depth > 8 || !list_directory(e, path, dirs, files)) return;
  for (const std::string& d : dirs) {
    const std::string p = path + "/" + d;
    add_dir(e, AppendItem(item, wxString::FromUTF8(d), -1, -1, new EntryData(p, true)), p,
            depth + 1);
  }
  for (const std::string& f : files)
    AppendItem(item, wxString::FromUTF8(f), -1, -1, new EntryData(path + "/" + f, false));
}

void TTree::fill(Engine& e, const std::string& root) {
  DeleteAllItems();
  // The root item is labelled with the last path component but carries the full root path with dir
  // true, so it can be selected like any directory.
  const wxTreeItemId top = AddRoot(wxString::FromUTF8(fs::path(root).filename().string()), -1, -1,
                                   new EntryData(root, true));
  add_dir(e, top, root, 0);
  ExpandAll();
}

bool TTree::selected(std::string& path, bool& dir) const {
  const wxTreeItemId id = GetSelection();
  if (!id.IsOk()) return false;
  const auto* d = static_cast<const EntryData*>(GetItemData(id));
  if (!d) return false;
  path = d->path;
  dir = d->dir;
  return true;
}

// A depth-first walk over every item with an explicit stack. It compares stored paths as plain
// strings, so the argument must be spelled as add_dir built it. When nothing matches it returns
// false and leaves the selection unchanged.
bool TTree::select_path(const std::string& path) {
  std::vector<wxTreeItemId> todo{GetRootItem()};
  while (!todo.empty()) {
    const wxTreeItemId id = todo.back();
    todo.pop_back();
    if (!id.IsOk()) continue;
    const auto* d = static_cast<const EntryData*>(GetItemData(id));
    if (d && d->path == path) {
      SelectItem(id);
      return true;
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(id, cookie); c.IsOk(); c = GetNextChild(id, cookie))
      todo.push_back(c);
  }
  return false;
}

void TTree::OnSelect(wxTreeEvent& ev) {
  owner_.focus(side_);
  const auto* d = static_cast<const EntryData*>(GetItemData(ev.GetItem()));
  // Selecting a directory only moves the focus; only a file refills the list.
  if (d && !d->dir) owner_.file_chosen(side_, d->path);
}

void TTree::OnMenu(wxTreeEvent& ev) {
  // A right-click selects the clicked item first, so the menu and tree_command act on it rather
  // than on the old selection.
  if (ev.GetItem().IsOk()) SelectItem(ev.GetItem());
  CellPop();
}

void TTree::CellPop() {
  std::string path;
  // dir starts true, so with no selection the directory menu shows; tree_command then returns at
  // once because selected() fails.
  bool dir = true;
  selected(path, dir);
  const ExplorerState& x = owner_.state();
  wxMenu m;
  m.Append(T_EDIT, dir ? "Edit Directory" : "Edit File Entry");
  m.AppendSeparator();
  if (dir) {
    m.Append(T_RENAME_DIR, "Rename Dir");
    m.Append(T_COPY_DIR, "Copy Dir");
    m.Append(T_CUT_DIR, "Cut Dir");
    m.Append(T_DELETE_DIR, "Delete Dir");
    m.AppendSeparator();
    m.Append(T_PASTE_DIR, "Paste Directory");
    m.Append(T_PASTE_DIR_AS, "Paste Directory As");
    m.Append(T_PASTE_FILE, "Paste File");
    m.Append(T_PASTE_FILE_AS, "Paste File As");
    m.AppendSeparator();
    m.Append(T_NEW_FILE, "New File");
    m.Append(T_NEW_DIR, "New Dir");
    const bool held = !x.held.empty();
    // The roots themselves are neither renamed, moved nor deleted.
    const bool root = GetSelection() == GetRootItem();
    for (int id : {T_EDIT, T_RENAME_DIR, T_COPY_DIR, T_CUT_DIR, T_DELETE_DIR}) m.Enable(id, !root);
    // A paste item is enabled only when something is held and its kind matches: a held directory
    // enables the two directory pastes, and a held file enables the two file pastes.
    m.Enable(T_PASTE_DIR, held && x.held_dir);
    m.Enable(T_PASTE_DIR_AS, held && x.held_dir);
    m.Enable(T_PASTE_FILE, held && !x.held_dir);
    m.Enable(T_PASTE_FILE_AS, held && !x.held_dir);
  } else {
    m.Append(T_RENAME_FILE, "Rename File");
    m.Append(T_COPY_FILE, "Copy Flie");
    m.Append(T_CUT_FILE, "Cut Flie");
    m.Append(T_DELETE_FILE, "Delete Flie");
  }
  const int id = GetPopupMenuSelectionFromUser(m);
  if (id != wxID_NONE) owner_.tree_command(side_, id);
}

// ---- YList ----

YList::YList(wxWindow* parent, D_POP5& owner, int side)
    : wxListBox(parent, wxID_ANY, wxDefaultPosition, wxSize(300, 300), 0, nullptr,
                wxLB_EXTENDED | wxLB_HSCROLL),
      owner_(owner),
      side_(side) {
  Bind(wxEVT_LISTBOX_DCLICK, &YList::OnDClick, this);
  Bind(wxEVT_LISTBOX, &YList::OnSelect, this);
  Bind(wxEVT_MOUSEWHEEL, &YList::OnWheel, this);
  Bind(wxEVT_RIGHT_DOWN, &YList::OnRight, this);
}

std::vector<int> YList::selection() const {
  wxArrayInt sel;
  GetSelections(sel);
  std::vector<int> out(sel.begin(), sel.end());
  return out;
}

void YList::OnDClick(wxCommandEvent& ev) { owner_.load_case(side_, ev.GetSelection()); }

void YList::OnSelect(wxCommandEvent& ev) {
  owner_.focus(side_);
  // IsSelection filters out deselection events, so only a newly selected line loads at once in
  // open-fast mode.
  if (owner_.open_fast() && ev.IsSelection()) owner_.load_case(side_, ev.GetSelection());
}

void YList::OnWheel(wxMouseEvent& ev) {
  // Shift with the wheel, or any turn in the library viewer, moves the
  // selection one puzzle and loads it.
  if (!ev.ShiftDown() && !owner_.open_fast()) {
    ev.Skip();
    return;
  }
  const std::vector<int> sel = selection();
  int k = sel.empty() ? 0 : sel.front() + (ev.GetWheelRotation() < 0 ? 1 : -1);
  if (k < 0 || k >= static_cast<int>(GetCount())) return;
  // The list allows several selections, so it is cleared first; otherwise SetSelection would add
  // the line to the old selection.
  SetSelection(wxNOT_FOUND);
  SetSelection(k);
  owner_.load_case(side_, k);
}

void YList::OnRight(wxMouseEvent& ev) {
  owner_.focus(side_);
  const int hit = HitTest(ev.GetPosition());
  // A right-click on an unselected line makes it the only selection. A click on an already
  // selected line keeps a multi-selection, so the commands act on all of it.
  if (hit != wxNOT_FOUND && !IsSelected(hit)) {
    SetSelection(wxNOT_FOUND);
    SetSelection(hit);
  }
  CellPop();
}

void YList::CellPop() {
  const int n = static_cast<int>(selection().size());
  // For n = 3 the menu reads "Copy 3 Puzzles"; for 0 or 1 a space takes the place of the 's'.
  const char s = n > 1 ? 's' : ' ';
  wxMenu m;
  m.Append(Y_EDIT, wxString::Format("Edit %d Puzzle%c", n, s));
  m.Append(Y_INFO, "Edit Puzzle Info");
  m.Append(Y_URL, "Edit Puzzle URL");
  m.Append(Y_GOTO_URL, "Goto URL");
  m.AppendSeparator();
  m.Append(Y_COPY, wxString::Format("Copy %d Puzzle%c", n, s));
  m.Append(Y_CUT, wxString::Format("Cut %d Puzzle%c", n, s));
  m.Append(Y_DELETE, wxString::Format("Delete %d Puzzle%c", n, s));
  m.AppendSeparator();
  m.Append(Y_PASTE_BEFORE, "Paste Before Here");
  m.Append(Y_PASTE_AFTER, "Paste After Here");
  m.AppendSeparator();
  m.Append(Y_SAVE_TO, "Save Puzzle to Selected");
  m.Append(Y_SAVE_BEFORE, "Save Before Selected");
  m.Append(Y_SAVE_AFTER, "Save After Selected");
  m.Append(Y_SAVE_NEW, "Save as New Puzzle");
  // Notes and URL belong to the loaded case: resaved as the main window's menu does.
  const bool loaded = n == 1 && owner_.is_loaded(side_, selection().front());
  for (int id : {Y_INFO, Y_URL, Y_GOTO_URL}) m.Enable(id, loaded);
  // The three save-into-position items need exactly one line; Save as New Puzzle stays enabled.
  for (int id : {Y_SAVE_TO, Y_SAVE_BEFORE, Y_SAVE_AFTER}) m.Enable(id, n == 1);
  const bool any = n > 0;
  for (int id : {Y_EDIT, Y_COPY, Y_CUT, Y_DELETE}) m.Enable(id, any);
  const int id = GetPopupMenuSelectionFromUser(m);
  if (id != wxID_NONE) owner_.list_command(side_, id);
}

// ---- D_POP5 ----

D_POP5::D_POP5(SimFrame& frame, Engine& e, ExplorerState x)
    : wxDialog(&frame, wxID_ANY, "Puzzle File Explore", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      frame_(frame),
      e_(e),
      x_(std::move(x)),
      nsides_(x_.twopane ? 2 : 1) {
  const std::string icon = e_.files.suddirname + "/bitmaps/expo2$.bmp";
  // The icon is set only when its file exists.
  if (fs::exists(icon)) SetIcon(wxIcon(wxString::FromUTF8(icon), wxBITMAP_TYPE_BMP));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* cols = new wxBoxSizer(wxHORIZONTAL);
  const wxString roots[] = {"Library", "Puzzles"};
  for (int s = 0; s < nsides_; ++s) {
    Side& d = sides_[s];
    auto* col = new wxBoxSizer(wxVERTICAL);
    // Both choices list the same two roots, index 0 library and 1 puzzles, matching fill_side's
    // root argument.
    d.root = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, roots);
    d.root->SetToolTip("Choose Left or Right Directory Listing");
    d.tree = new TTree(this, *this, s);
    d.list = new YList(this, *this, s);
    col->Add(d.root, 0, wxEXPAND | wxALL, 3);
    col->Add(d.tree, 1, wxEXPAND | wxALL, 3);
    col->Add(d.list, 2, wxEXPAND | wxALL, 3);
    cols->Add(col, 1, wxEXPAND);
    // s is captured by value, so each choice refills only its own side.
    d.root->Bind(wxEVT_CHOICE, [this, s](wxCommandEvent& ev) { fill_side(s, ev.GetSelection()); });
  }
  top->Add(cols, 1, wxEXPAND);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxButton(this, B_KEEP, "Keep and Exit"), 0, wxALL, 4);
  row->Add(new wxButton(this, B_RESTORE, "Exit and Restore"), 0, wxALL, 4);
  no_confirm_ = new wxCheckBox(this, wxID_ANY, "No File Confirmation");
  row->Add(no_confirm_, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
  top->Add(row, 0);
  status_ = new wxStaticText(this, wxID_ANY, "");
  status_->SetForegroundColour(wxColour(204, 0, 0));
  top->Add(status_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  SetSizerAndFit(top);
  // After fitting, the size is fixed at 640 high and 680 wide for two panes or 360 for one.
  SetSize(wxSize(nsides_ == 2 ? 680 : 360, 640));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { close(false); }, B_KEEP);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { close(true); }, B_RESTORE);
  no_confirm_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& ev) { x_.no_confirm = ev.IsChecked(); });
  // Closing the window frame takes the same path as Keep and Exit, so the explorer state is closed
  // and the menus come back either way.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { close(false); });

  // Left / right start roots: the explorer both puzzles, the viewer the
  // library, the editor puzzles and library.
  const int left = x_.g_popmeth == POP_LIBRARY_VIEW ? 0 : 1;
  const int right = x_.g_popmeth == POP_EXPLORER ? 1 : 0;
  sides_[0].root->SetSelection(left);
  fill_side(0, left);
  if (nsides_ == 2) {
    sides_[1].root->SetSelection(right);
    fill_side(1, right);
  }
  // The loaded case's file is shown on the left.
  std::string cur;
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    cur = sud_path(e_);
  }
  // The loaded file is listed only when the left side shows puzzles and its path is found in that
  // tree.
  if (left == 1 && sides_[0].tree->select_path(cur)) file_chosen(0, cur);
  update_title();
}

D_POP5::~D_POP5() {
  if (g_open == this) g_open = nullptr;
  // Destroyed with the main window rather than closed: still empty _temp and
  // the puzzle clipboard when the engine lets go of its tables.
  if (x_.g_popmeth != POP_NONE) {
    // try_to_lock keeps the destructor from waiting for a busy engine; if the lock is held
    // elsewhere, explorer_close is skipped.
    std::unique_lock<std::mutex> hold(e_.lock, std::try_to_lock);
    if (hold.owns_lock()) explorer_close(e_, x_, false);
  }
}

template <class F>
bool D_POP5::locked(F f) {
  // The operation's refusals and notes go to the log behind this window and
  // are shown in the window's own status line too.
  std::string said;
  // The tap keeps only the last error or note logged during the call. An engine host that is not a
  // GuiHost gets no tap, and the status line is cleared.
  auto* host = dynamic_cast<GuiHost*>(e_.host);
  if (host)
    host->set_tap([&said](const char* text, int level) {
      if (level == LOG_ERROR || level == LOG_NOTE) said = text;
    });
  bool ran = false;
  // The busy message goes through sim_log while the tap is set, so it also shows in the status
  // line; f is not run and false is returned.
  if (!idle_or_stop(e_)) {
    sim_log(e_, "The engine is busy: try again\n", LOG_ERROR);
  } else {
    std::unique_lock<std::mutex> hold(e_.lock);
    // held_ points at the live lock only while f runs, so ask() can release it; outside locked()
    // ask touches no lock.
    held_ = &hold;
    f();
    held_ = nullptr;
    ran = true;
  }
  if (host) host->set_tap(nullptr);
  while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
  status_->SetLabel(wxString::FromUTF8(said));
  if (!said.empty()) gui_tracef("explorer: shows \"%s\"\n", said.c_str());
  return ran;
}

bool D_POP5::ask(const char* caption, const char* text) {
  // The engine only waits meanwhile; it gets its lock back while the user reads.
  if (held_) held_->unlock();
  const bool yes = wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption),
                                wxOK | wxCANCEL | wxICON_WARNING, this) == wxOK;
  if (held_) held_->lock();
  return yes;
}

ExplorerAsk D_POP5::asker() {
  // The function captures this, so it may be called only while the dialog exists.
  return [this](const char* c, const char* t) { return ask(c, t); };
}

bool D_POP5::prompt(const char* caption, const char* text, const char* def, std::string& out) {
  wxTextEntryDialog dlg(this, text, caption, wxString::FromUTF8(def));
  // A cancelled dialog returns false and leaves out unchanged.
  if (dlg.ShowModal() != wxID_OK) return false;
  out = dlg.GetValue().utf8_string();
  return true;
}

void D_POP5::fill_side(int side, int root) {
  Side& d = sides_[side];
  std::lock_guard<std::mutex> hold(e_.lock);
  // The tree is filled under the engine lock because list_directory takes the engine. Clearing the
  // list and file afterwards means a side never shows cases of a file outside its new tree.
  d.tree->fill(e_, root == 0 ? library_root(e_) : puzzle_root(e_));
  gui_tracef("explorer: side %d shows %s\n", side, root == 0 ? "library" : "puzzle");
  std::fflush(stdout);
  d.list->Clear();
  d.file.clear();
}

void D_POP5::file_chosen(int side, const std::string& path) {
  Side& d = sides_[side];
  d.file = path;
  std::vector<std::string> lines;
  int loaded = -1;
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    lines = puzzle_list_lines(e_, path);
    std::error_code ec;
    // equivalent with an error_code gives false when either path is missing, so no line is marked
    // loaded. Otherwise the engine's case_number becomes the line to select.
    if (fs::equivalent(path, sud_path(e_), ec)) loaded = e_.files.case_number;
  }
  d.list->Clear();
  for (const std::string& l : lines) d.list->Append(wxString::FromUTF8(l));
  // The loaded case starts selected, so the wheel moves on from it.
  if (loaded >= 0 && loaded < static_cast<int>(d.list->GetCount())) d.list->SetSelection(loaded);
  gui_tracef("explorer: side %d lists %s (%zu cases)\n", side, fs::path(path).filename().c_str(),
              lines.size());
  std::fflush(stdout);
  focus_ = side;
  update_title();
}

void D_POP5::refresh() {
  for (int s = 0; s < nsides_; ++s) {
    Side& d = sides_[s];
    // The file and first selection are saved before fill_side clears them, then restored when the
    // file is still in the tree and the line is still in range. A vanished file leaves that side's
    // list empty. The main window's list is reloaded too.
    const std::string file = d.file;
    const std::vector<int> sel = d.list->selection();
    fill_side(s, d.root->GetSelection());
    if (!file.empty() && d.tree->select_path(file)) {
      file_chosen(s, file);
      if (!sel.empty() && sel.front() < static_cast<int>(d.list->GetCount()))
        d.list->SetSelection(sel.front());
    }
  }
  frame_.load_puzzle_list();
  update_title();
}

void D_POP5::update_title() {
  const bool library = x_.g_popmeth == POP_LIBRARY_VIEW;
  // The title shows the focused side's file as parent directory and name: "/x/puzzle/set1/a.sud"
  // gives "set1/a.sud".
  const std::string& f = sides_[focus_].file;
  if (f.empty()) {
    SetTitle(library ? "Sample Library" : "Puzzle File Explore");
    return;
  }
  const fs::path p(f);
  SetTitle(wxString::Format(library ? "Sample Library: %s/%s" : "Puzzle File Explore: %s/%s",
                            wxString::FromUTF8(p.parent_path().filename().string()),
                            wxString::FromUTF8(p.filename().string())));
}

bool D_POP5::is_loaded(int side, int index) {
  const std::string& f = sides_[side].file;
  if (f.empty()) return false;
  std::error_code ec;
  std::lock_guard<std::mutex> hold(e_.lock);
  // True only when the line is the engine's current case number and the side's file is the
  // engine's puzzle file.
  return index == e_.files.case_number && fs::equivalent(f, sud_path(e_), ec);
}

void D_POP5::load_case(int side, int index) {
  const std::string file = sides_[side].file;
  if (file.empty() || index < 0) return;
  // may_replace_work is asked before any lock is taken.
  if (!frame_.may_replace_work()) return;
  bool ok = false;
  locked([&] { ok = explorer_load_case(e_, file, index); });
  if (!ok) return;
  // g_reload is set only after a successful load.
  e_.loop.g_reload = 1;
  gui_tracef("explorer: load case %d of %s\n", index + 1, fs::path(file).filename().c_str());
  std::fflush(stdout);
  frame_.load_puzzle_list();
  // The list marks the newly loaded case.
  file_chosen(side, file);
  if (index < static_cast<int>(sides_[side].list->GetCount()))
    sides_[side].list->SetSelection(index);
}

void D_POP5::tree_command(int side, int id) {
  std::string path;
  bool dir = true;
  if (!sides_[side].tree->selected(path, dir)) return;
  std::string name;
  switch (id) {
    case T_EDIT:
    case T_RENAME_DIR:
    case T_RENAME_FILE:
      // All three rename entries prompt with the name without its extension.
      if (!prompt("Rename", "New name:", fs::path(path).stem().string().c_str(), name)) return;
      locked([&] { explorer_rename_entry(e_, x_, path, name); });
      break;
    case T_COPY_DIR:
    case T_COPY_FILE:
    case T_CUT_DIR:
    case T_CUT_FILE:
      locked([&] { explorer_copy_entry(e_, x_, path, id == T_CUT_DIR || id == T_CUT_FILE); });
      return;
    case T_DELETE_DIR:
    case T_DELETE_FILE:
      locked([&] { explorer_delete_entry(e_, x_, path, asker()); });
      break;
    case T_PASTE_DIR_AS:
    case T_PASTE_FILE_AS:
      // Paste As falls through with the typed name; the plain pastes pass name as declared.
      if (!prompt("Paste As", "New name:", x_.held.c_str(), name)) return;
      [[fallthrough]];
    case T_PASTE_DIR:
    case T_PASTE_FILE:
      locked([&] { explorer_paste_entry(e_, x_, path, name, asker()); });
      break;
    case T_NEW_FILE:
      if (!prompt("New Puzzle File", "Name for new Puzzle File:", "newfile", name)) return;
      locked([&] { explorer_new_file(e_, path, name); });
      break;
    case T_NEW_DIR:
      if (!prompt("New Directory", "Name for new Directory:", "newdir", name)) return;
      locked([&] { explorer_new_dir(e_, path, name); });
      break;
    default:
      return;
  }
  refresh();
}

void D_POP5::list_command(int side, int id) {
  const Side& d = sides_[side];
  const std::vector<int> sel = d.list->selection();
  const std::string file = d.file;
  if (file.empty()) return;
  switch (id) {
    case Y_EDIT:
      // Edit loads only the first selected case.
      if (!sel.empty()) load_case(side, sel.front());
      return;
    case Y_COPY:
    case Y_CUT:
      locked([&] { copy_puz(e_, x_, file, sel, id == Y_CUT); });
      return;
    case Y_DELETE:
      locked([&] { del_puz(e_, x_, file, sel, asker()); });
      break;
    case Y_INFO:
    case Y_URL:
    case Y_GOTO_URL:
      // Only a single selected line that is the loaded case reaches the main frame's run_command;
      // otherwise nothing runs, though the sides are still refreshed.
      if (sel.size() == 1 && is_loaded(side, sel.front()))
        frame_.run_command(id == Y_INFO ? FILE_RESAVE_NOTES : id == Y_URL ? FILE_RESAVE_URL : 228);
      break;
    case Y_SAVE_TO:
    case Y_SAVE_BEFORE:
    case Y_SAVE_AFTER:
    case Y_SAVE_NEW: {
      const int cmd = id == Y_SAVE_TO       ? FILE_SAVE_SELECTED
                      : id == Y_SAVE_BEFORE ? FILE_SAVE_BEFORE
                      : id == Y_SAVE_AFTER  ? FILE_SAVE_AFTER
                                            : FILE_SAVE_NEW;
      // Saving into a position needs exactly one selected line; saving as new works with any
      // selection.
      if (cmd != FILE_SAVE_NEW && sel.size() != 1) return;
      FilePrompt p;
      {
        // The prompt texts are read under the lock, but the dialog is shown after releasing it, so
        // the engine is not held while the user types.
        std::lock_guard<std::mutex> hold(e_.lock);
        file_prompt(e_, cmd, p);
      }
      std::string name;
      if (!prompt(p.caption.c_str(), p.message.c_str(), p.text.c_str(), name)) return;
      // With nothing selected the position is 0.
      const int at = sel.empty() ? 0 : sel.front();
      locked([&] { explorer_save(e_, x_, file, at, cmd, name); });
      break;
    }
    case Y_PASTE_BEFORE:
    case Y_PASTE_AFTER: {
      int first = -1;
      // paste_puz returns the first pasted line. After refresh() that line becomes the only
      // selection; a negative or out-of-range index keeps refresh's selection.
      locked([&] { first = paste_puz(e_, x_, file, sel, id == Y_PASTE_AFTER); });
      refresh();
      if (first >= 0 && first < static_cast<int>(d.list->GetCount())) {
        d.list->SetSelection(wxNOT_FOUND);
        d.list->SetSelection(first);
      }
      return;
    }
    default:
      return;
  }
  refresh();
}

void D_POP5::close(bool restore) {
  int reload = 0;
  {
    std::lock_guard<std::mutex> hold(e_.lock);
    // A nonzero result from explorer_close asks the engine to reload. The menus, the window with
    // id 196 and the main list are restored afterwards, outside the lock.
    reload = explorer_close(e_, x_, restore);
  }
  if (reload) e_.loop.g_reload = 1;
  if (wxMenuBar* bar = frame_.GetMenuBar())
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) bar->EnableTop(i, true);
  if (wxWindow* list = frame_.FindWindow(196)) list->Enable(true);
  frame_.load_puzzle_list();
  // g_open is cleared before Destroy, so a new explorer can open at once.
  g_open = nullptr;
  Destroy();
}

}  // namespace

void explorer_lock_menus(SimFrame& frame) {
  // Does nothing when no explorer is open; otherwise it disables every top-level menu and the
  // window with id 196.
  if (!g_open) return;
  if (wxMenuBar* bar = frame.GetMenuBar())
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) bar->EnableTop(i, false);
  if (wxWindow* list = frame.FindWindow(196)) list->Enable(false);
}

bool explorer_command(SimFrame& frame, Engine& e, int id) {
  // Only ids 71, 72, 165 and 166 open the explorer. Any other id returns false, so gui_command
  // tries its next handler.
  const int mode = id == 71                 ? POP_LIBRARY_VIEW
                   : id == 72               ? POP_LIBRARY_EDIT
                   : id == 165 || id == 166 ? POP_EXPLORER
                                            : POP_NONE;
  if (mode == POP_NONE) return false;
  ExplorerState x;
  // When a dialog is already open, its state (held entry and options) goes to explorer_open.
  if (g_open) x = g_open->state();
  int refusal;
  {
    std::lock_guard<std::mutex> hold(e.lock);
    refusal = explorer_open(e, x, mode);
  }
  // Refusal 3 raises the open dialog instead of making a second one. Other refusals show their
  // text, with the error icon only for refusal 1.
  if (refusal == 3) {
    g_open->Raise();
    return true;
  }
  if (refusal) {
    std::string title, text;
    explorer_refusal(x, refusal, title, text);
    wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(title),
                 refusal == 1 ? wxOK | wxICON_ERROR : wxOK, &frame);
    return true;
  }
  // The dialog is modeless and parented to the frame, so it is destroyed by close() or along with
  // the main window.
  g_open = new D_POP5(frame, e, std::move(x));
  explorer_lock_menus(frame);
  g_open->Show();
  return true;
}

}  // namespace kelvo
