// The explorer's roots and name checks, its listings, and opening and closing
// the dialog.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "control/engine.h"
#include "io/explorer.h"
#include "io/explorer_internal.h"
#include "io/sudfile.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

// Makes p absolute and resolves the links and dots of its existing part (weakly_canonical keeps a
// missing tail as written); any error gives an empty path, which same_path and path_within treat
// as no match.
fs::path resolved(const std::string& p) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? fs::path() : r;
}

// Looks at the names of p one by one, so "a/../b" is caught before anything is resolved;
// inside_roots refuses such a path even when it would resolve inside the roots.
bool has_dotdot(const std::string& p) {
  for (const fs::path& part : fs::path(p))
    if (part == "..") return true;
  return false;
}

}  // namespace

// The whole FileState is copied into saved_ first, and only pathname and filename are then pointed
// at file; when file resolves to the current file nothing is changed or put back.
AsCurrentFile::AsCurrentFile(Engine& e, const std::string& file)
    : e_(e), same_(same_path(file, current_file(e))), saved_(e.files) {
  if (same_) return;
  const fs::path p(file);
  e.files.pathname = p.parent_path().string();
  e.files.filename = p.filename().string();
}

// Puts back the whole FileState, so any other field the operation changed while working on another
// file is undone as well.
AsCurrentFile::~AsCurrentFile() {
  if (!same_) e_.files = saved_;
}

bool same_path(const std::string& a, const std::string& b) {
  const fs::path x = resolved(a), y = resolved(b);
  // Two paths that both fail to resolve would be equal as empty paths; the emptiness check keeps
  // them from matching.
  return !x.empty() && x == y;
}

bool path_within(const std::string& path, const std::string& dir) {
  const fs::path p = resolved(path), d = resolved(dir);
  if (p.empty() || d.empty()) return false;
  // Every component of d must equal the one at the same place in p, so "/x/puzzle" holds
  // "/x/puzzle/a" but not "/x/puzzles"; a p that ends before d does is not inside.
  auto i = p.begin();
  for (auto j = d.begin(); j != d.end(); ++j, ++i)
    if (i == p.end() || *i != *j) return false;
  return true;
}

std::string current_file(const Engine& e) { return sud_path(e); }

std::string puzzle_root(const Engine& e) { return e.files.suddirname + "/puzzle"; }
std::string library_root(const Engine& e) { return e.files.suddirname + "/library"; }
std::string temp_dir(const Engine& e) { return e.files.suddirname + "/_temp"; }

bool inside_roots(const Engine& e, const std::string& path) {
  // Links are resolved by path_within, so a link inside a root that points out of both roots is
  // refused.
  if (path.empty() || has_dotdot(path)) return false;
  return path_within(path, puzzle_root(e)) || path_within(path, library_root(e));
}

bool is_root(const Engine& e, const std::string& path) {
  return same_path(path, puzzle_root(e)) || same_path(path, library_root(e));
}

// Returns the error text, or "" for a usable name; the length counts bytes, and a leading '.'
// (hidden names, "." and "..") and any slash are refused so the name stays a single visible entry.
std::string check_entry_name(const std::string& name) {
  if (name.empty() || name.size() > EXPLORER_NAME_MAX) return "Name length error 11\n";
  if (name[0] == '.') return "Can't edit filename\n";
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return "Can't edit filename\n";
  return "";
}

bool list_directory(const Engine& e, const std::string& dir, std::vector<std::string>& dirs,
                    std::vector<std::string>& files) {
  dirs.clear();
  files.clear();
  std::error_code ec;
  // Both lists are already cleared here; an error during the walk returns false with the names
  // read so far, unsorted.
  if (!inside_roots(e, dir)) return false;
  fs::directory_iterator it(dir, ec), end;
  if (ec) return false;
  for (; it != end; it.increment(ec)) {
    if (ec) return false;
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    if (name.empty() || name[0] == '.') continue;
    if (!inside_roots(e, p.string())) continue;  // a link out of the roots
    // is_directory and is_regular_file follow links, so a link to a directory or .sud file that
    // stays inside the roots is listed like the target.
    if (fs::is_directory(p, ec))
      dirs.push_back(name);
    else if (p.extension() == ".sud" && fs::is_regular_file(p, ec))
      files.push_back(name);
  }
  std::sort(dirs.begin(), dirs.end());
  std::sort(files.begin(), files.end());
  return true;
}

// Returns 0 once opened, 1 when no case is loaded, 2 when another mode is open and 3 when this
// mode already is; explorer_refusal turns 1 and 2 into a message.
int explorer_open(Engine& e, ExplorerState& x, int mode) {
  if (x.g_popmeth != POP_NONE) return x.g_popmeth == mode ? 3 : 2;
  if (e.files.case_number < 0) return 1;
  x = ExplorerState{};
  x.g_popmeth = mode;
  x.g_library = mode == POP_LIBRARY_VIEW ? 1 : mode == POP_LIBRARY_EDIT ? 2 : 0;
  x.twopane = mode == POP_LIBRARY_VIEW ? 0 : 1;
  x.open_fast = mode == POP_LIBRARY_VIEW ? 1 : 0;
  e.files.g_library = x.g_library;
  // Keeps the loaded state that explorer_close puts back when called with restore.
  save_orgiload(e);
  return 0;
}

// Refusal 1 gives the save message; every other value names the mode that is open.
void explorer_refusal(const ExplorerState& x, int refusal, std::string& title, std::string& text) {
  if (refusal == 1) {
    title = "Explorer";
    text = "Please save the current puzzle first";
    return;
  }
  title = "Switch Windows";
  text = x.g_popmeth == POP_LIBRARY_VIEW   ? "Please exit the Library Viewer first."
         : x.g_popmeth == POP_LIBRARY_EDIT ? "Please exit the Library Editor first."
                                           : "Please exit the Puzzle Explorer first.";
}

int explorer_close(Engine& e, ExplorerState& x, bool restore) {
  copy_file_clean(e);
  std::error_code ec;
  const fs::path tmp = temp_dir(e);
  // symlink_status keeps a link named _temp from being followed; only the entries inside are
  // removed, the directory stays.
  if (fs::is_directory(fs::symlink_status(tmp, ec)))
    for (const auto& entry : fs::directory_iterator(tmp, ec)) fs::remove_all(entry.path(), ec);
  int reload = 0;
  if (restore) {
    // Result 14 means the grid must be reloaded from the backup, so the caller gets 1; otherwise
    // 0.
    if (restore_orgiload(e) == 14) {
      e.files.loadwhat = 3;  // the grid as it was, from "puzzle.bak"
      reload = 1;
    } else {
      sim_log(e, "Puzzle saved in buffer\n", LOG_NOTE);
    }
  }
  e.files.g_library = 0;
  x = ExplorerState{};
  return reload;
}

}  // namespace kelvo
