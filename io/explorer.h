// The puzzle file explorer's work on files, without its window: the two roots
// (home/puzzle and home/library), the directory listings, copy, cut, paste,
// delete and rename of directories and puzzle files, and copy, cut, paste and
// delete of the puzzles inside them.
//
// Every name the user or a listing hands in is checked against the roots
// first: a path must lie inside one of them after every link is resolved, and
// a new name is one plain entry ("..", "/" and leading dots are refused). A
// link inside a copied directory is never followed.
//
// Nothing is lost on the way. A copied or cut directory or file waits in the
// work directory home/_temp; a cut one stays where it is until its paste has
// succeeded, and only then is removed; the paste first checks that the entry
// is still the one that was cut and holds what was cut, and refuses (keeping
// both) when it is not. Cut puzzles likewise stay in their file until pasted,
// and only cases found again by their id are removed. A directory is never
// replaced by a file or a file by a directory. Links inside a copied
// directory are copied as links where they keep working; a cut that would
// leave links behind is refused, naming them. A paste writes the new entry under a scratch name beside its
// target and renames it into place; an entry it would replace is only
// replaced when the caller's question says yes. Puzzle files change only
// through the puzzle-file procedures (io/sudfile.h), which lock the file and
// rewrite it through a scratch file.
//
//   io/explorer_paths.cpp  roots, name checks, listings, opening and closing
//   io/explorer_files.cpp  directories and files
//   io/explorer_cases.cpp  puzzles inside a file
//
// Messages go to the log through sim_log. Call with the engine lock held.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvo {

struct Engine;

// g_popmeth: which of the three dialogs is open.
enum : int { POP_NONE = 0, POP_EXPLORER = 1, POP_LIBRARY_VIEW = 2, POP_LIBRARY_EDIT = 3 };

constexpr int EXPLORER_LIMIT = 500;    // puzzles one copy or delete takes
constexpr int EXPLORER_NAME_MAX = 60;  // characters of a directory or file name

// A yes/no question: caption, text; true for yes (OK).
using ExplorerAsk = std::function<bool(const char* caption, const char* text)>;

struct ExplorerState {
  int g_popmeth = POP_NONE;
  int g_library = 0;  // 0 puzzle directory, 1 library viewer, 2 library editor
  int twopane = 0;
  int open_fast = 0;
  bool no_confirm = false;  // "No File Confirmation"
  // The directory or file waiting in _temp; empty when none.
  std::string held;
  bool held_dir = false;
  std::string cut_source;  // where a cut entry still is; removed after its paste
  // The cut entry itself (device, inode): its paste checks that the entry is
  // still this one and still holds what went to _temp.
  uint64_t cut_dev = 0, cut_ino = 0;
  // Puzzles in the puzzle clipboard, and for a cut where they still are: the
  // file and each case's index, id and a sum of its slot apart from the id.
  int clip_cases = 0;
  std::string cut_file;
  struct CutCase {
    int index;
    int64_t id;
    uint64_t sum;
  };
  std::vector<CutCase> cut_cases;
};

// ---- roots, names, listings (explorer_paths.cpp) ----
std::string puzzle_root(const Engine& e);
std::string library_root(const Engine& e);
std::string temp_dir(const Engine& e);
// True when path lies inside the puzzle or the library root (or is one), with
// every link resolved, and holds no ".." entry.
bool inside_roots(const Engine& e, const std::string& path);
bool is_root(const Engine& e, const std::string& path);
// A new directory or file name: one entry, 1..EXPLORER_NAME_MAX characters, no
// '/', '\\' or control characters, not starting with '.'. Empty when it is
// fine, otherwise the log line.
std::string check_entry_name(const std::string& name);
// The subdirectories and the ".sud" files of dir, sorted; links that leave the
// roots are not listed. False when dir cannot be read ("Can't open directory").
bool list_directory(const Engine& e, const std::string& dir, std::vector<std::string>& dirs,
                    std::vector<std::string>& files);
// Opens the dialog in mode (POP_*): the mode variables, the original-load
// snapshot. Returns 0 when opened, else the refusal: 1 the puzzle has no case
// number (save it first), 2 another mode is open, 3 this mode is open (raise it).
int explorer_open(Engine& e, ExplorerState& x, int mode);
// The text of a refusal 1 or 2 (title, message) for the message box.
void explorer_refusal(const ExplorerState& x, int refusal, std::string& title, std::string& text);
// Closes: the puzzle clipboard and every file in _temp go, pending cuts are
// forgotten (their entries stay where they are). restore: "Exit and Restore",
// the case loaded before the dialog opened comes back (1 when a reload of the
// engine is due).
int explorer_close(Engine& e, ExplorerState& x, bool restore);

// ---- directories and files (explorer_files.cpp) ----
// Copy or cut path into _temp; 1 on success.
int explorer_copy_entry(Engine& e, ExplorerState& x, const std::string& path, bool cut);
// Paste the held entry into dir, under as_name (empty: its own name). An
// existing entry of that name is replaced only when ask says yes. 1 on success.
int explorer_paste_entry(Engine& e, ExplorerState& x, const std::string& dir,
                         const std::string& as_name, const ExplorerAsk& ask);
// Deletes a directory or file (asking unless no_confirm). 1 when deleted.
int explorer_delete_entry(Engine& e, ExplorerState& x, const std::string& path,
                          const ExplorerAsk& ask);
// Renames a directory or file inside its directory; a file keeps ".sud". 1 when renamed.
// With x, renaming a waiting cut entry (or what holds it or lies in it)
// cancels the cut with a message.
int explorer_rename_entry(Engine& e, const std::string& path, const std::string& name);
int explorer_rename_entry(Engine& e, ExplorerState& x, const std::string& path,
                          const std::string& name);
// A new empty puzzle file (".sud" added when missing) or directory in dir.
int explorer_new_file(Engine& e, const std::string& dir, const std::string& name);
int explorer_new_dir(Engine& e, const std::string& dir, const std::string& name);

// ---- puzzles (explorer_cases.cpp) ----
// The selected cases of file (indices, at most EXPLORER_LIMIT taken) go to the
// puzzle clipboard; with cut they are removed from file once pasted. Returns
// the number copied.
int copy_puz(Engine& e, ExplorerState& x, const std::string& file, const std::vector<int>& sel,
             bool cut);
// Deletes the selected cases of file after ask ("Delete Puzzle(s)"), following
// the loaded case. Returns the number deleted.
int del_puz(Engine& e, ExplorerState& x, const std::string& file, const std::vector<int>& sel,
            const ExplorerAsk& ask);
// Pastes the clipboard before (after: after) the one selected case of file
// (the index of the "<new case>" line, the count, pastes at the end). Returns
// the index of the first pasted case, or -1.
int paste_puz(Engine& e, ExplorerState& x, const std::string& file, const std::vector<int>& sel,
              bool after);
// "Save Puzzle to Selected", "Save Before Selected", "Save After Selected",
// "Save as New Puzzle" (the Load+Save identifiers 219, 222, 221, 220) of the
// engine's puzzle into file at the selected case (sel: one index, or the
// count for the "new case" line) under name. On success file becomes the
// current puzzle file and the written case the loaded one; returns its index,
// or -1 with nothing changed.
int explorer_save(Engine& e, const std::string& file, int sel, int id, const std::string& name);
// The same; saving into a waiting cut entry cancels the cut with a message.
int explorer_save(Engine& e, ExplorerState& x, const std::string& file, int sel, int id,
                  const std::string& name);
// Makes case i of file the one the engine loads next (the caller raises
// g_reload). False when the file or the case cannot be used.
bool explorer_load_case(Engine& e, const std::string& file, int i);
// The lines of a puzzle list: "%-3d %s", "%-3d==>%s" for the loaded case.
std::vector<std::string> puzzle_list_lines(Engine& e, const std::string& file);

}  // namespace kelvo
