// The explorer's directory and file operations: copy or cut into _temp, paste
// from there, delete, rename and make new ones.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "control/engine.h"
#include "io/binio.h"
#include "io/explorer.h"
#include "io/explorer_internal.h"
#include "io/scratch.h"
#include "io/sudfile.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

// A fresh hidden name beside a target, for building or parking an entry.
fs::path side_name(const fs::path& dir, const char* tag) {
  // Seeded once and shared by every call.
  static std::mt19937_64 rng{std::random_device{}()};
  std::error_code ec;
  for (;;) {
    // Names look like ".___paste.<number>"; the leading dot hides them. The loop draws again until
    // no entry of that name exists, not even a dangling link.
    fs::path p = dir / (std::string(".___") + tag + "." + std::to_string(rng() % 1000000000));
    if (!fs::exists(fs::symlink_status(p, ec))) return p;
  }
}

bool exists_here(const fs::path& p) {
  std::error_code ec;
  // Uses symlink_status, so a link counts as existing even when its target is gone.
  return fs::exists(fs::symlink_status(p, ec));
}

bool is_puzzle_file_name(const std::string& name) {
  // Needs at least one character before ".sud", so ".sud" on its own is not a puzzle file name.
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".sud") == 0;
}

// The current puzzle file moved from `from` to `to`: follow it.
void follow_move(Engine& e, const fs::path& from, const fs::path& to) {
  const std::string cur = current_file(e);
  // Acts only when the current file is the moved entry itself or lies inside it.
  if (!path_within(cur, from.string())) return;
  std::error_code ec;
  const fs::path rel =
      fs::relative(fs::weakly_canonical(cur, ec), fs::weakly_canonical(from, ec), ec);
  const fs::path now = rel == "." ? to : to / rel;
  e.files.pathname = now.parent_path().string();
  e.files.filename = now.filename().string();
}

// The current puzzle file is gone: the puzzle stays in the buffer and the
// default puzzle file becomes current.
void lose_current(Engine& e) {
  FileState& f = e.files;
  // A case number of -1 keeps the puzzle only in the edit buffer.
  f.case_number = -1;
  f.csel_number = 0;
  f.pathname = puzzle_root(e);
  f.filename = "kelvon.sud";
  load_casenames(e);
}

bool empty_temp(Engine& e) {
  std::error_code ec;
  const fs::path tmp = temp_dir(e);
  // Something other than a directory at the temp path makes this fail; it is never removed.
  if (exists_here(tmp) && !fs::is_directory(fs::symlink_status(tmp, ec))) return false;
  if (!exists_here(tmp)) return fs::create_directory(tmp, ec);
  // Every entry in _temp is removed; the first error stops the loop with false.
  for (fs::directory_iterator it(tmp, ec), end; it != end; it.increment(ec)) {
    fs::remove_all(it->path(), ec);
    if (ec) return false;
  }
  return !ec;
}

// Up to five names for a message.
std::string name_list(const std::vector<std::string>& names) {
  std::string out;
  // Seven names, for example, give the first five followed by ", ...".
  for (size_t k = 0; k < names.size() && k < 5; ++k) out += (k ? ", " : "") + names[k];
  if (names.size() > 5) out += ", ...";
  return out;
}

void forget_cut(ExplorerState& x) {
  x.cut_source.clear();
  x.cut_dev = x.cut_ino = 0;
}

// The cut entry is still the one that was cut (the same inode) and holds
// what went to _temp.
bool cut_unchanged(const ExplorerState& x, const fs::path& held) {
  uint64_t dev, ino;
  // Both the inode identity and the content comparison must match.
  return entry_identity(x.cut_source, dev, ino) && dev == x.cut_dev && ino == x.cut_ino &&
         same_tree(x.cut_source, held);
}

}  // namespace

// A path counts when it is the cut entry, lies inside it or contains it. The name in held is
// dropped, but the copy stays in _temp until the next empty_temp.
void cut_touched(Engine& e, ExplorerState& x, const std::string& path) {
  if (x.cut_source.empty()) return;
  if (!path_within(path, x.cut_source) && !path_within(x.cut_source, path)) return;
  sim_logf(e, LOG_NOTE, "Cut of %s cancelled: it changed; it stays where it is\n",
           fs::path(x.cut_source).filename().c_str());
  forget_cut(x);
  x.held.clear();
}

int explorer_copy_entry(Engine& e, ExplorerState& x, const std::string& path, bool cut) {
  if (!inside_roots(e, path) || !exists_here(path)) {
    sim_log(e, "Copy:no such file 30\n", LOG_ERROR);
    return 0;
  }
  // A root is never copied or cut.
  if (is_root(e, path)) {
    sim_log(e, "Copy:can't copy file \n", LOG_ERROR);
    return 0;
  }
  const fs::path src(path);
  // A move takes a link along only where it keeps working: refuse one that
  // would leave links behind, naming them. A copy leaves them out and says so.
  const std::vector<std::string> lost = links_left_out(e, src, cut);
  if (cut && !lost.empty()) {
    sim_logf(e, LOG_ERROR, "Cut refused: these links would stop working: %s\n",
             name_list(lost).c_str());
    return 0;
  }
  // _temp is emptied before every copy, so held names the only entry in it.
  if (!empty_temp(e)) {
    sim_log(e, "Copy:delete buffer fail 31\n", LOG_ERROR);
    return 0;
  }
  // The earlier held entry and cut are forgotten first, so a failed copy leaves nothing waiting.
  x.held.clear();
  forget_cut(x);
  const std::string name = src.filename().string();
  const fs::path held = fs::path(temp_dir(e)) / name;
  // The identity is taken before the copy. For a cut, same_tree afterwards confirms that the
  // source did not change while it was being copied.
  uint64_t dev = 0, ino = 0;
  std::error_code ec;
  // A cut entry that changes while it is copied is not what was copied.
  if (!entry_identity(path, dev, ino) || !copy_tree(e, src, src, held, cut) ||
      (cut && !same_tree(src, held))) {
    fs::remove_all(held, ec);
    sim_log(e, cut ? "Copy: move to temp fail 32\n" : "Copy:can't copy file \n", LOG_ERROR);
    return 0;
  }
  if (!lost.empty())
    sim_logf(e, LOG_NOTE, "Copy: links left out: %s\n", name_list(lost).c_str());
  x.held = name;
  // Taken from the entry's own status, so a link at path is not seen as a directory.
  x.held_dir = fs::is_directory(fs::symlink_status(src, ec));
  if (cut) {
    x.cut_source = path;
    x.cut_dev = dev;
    x.cut_ino = ino;
  }
  return 1;
}

int explorer_paste_entry(Engine& e, ExplorerState& x, const std::string& dir,
                         const std::string& as_name, const ExplorerAsk& ask) {
  if (x.held.empty()) {
    sim_log(e, "Nothing to paste\n", LOG_ERROR);
    return 0;
  }
  std::error_code ec;
  if (!inside_roots(e, dir) || !fs::is_directory(dir, ec)) {
    sim_log(e, "Not a directory\n", LOG_ERROR);
    return 0;
  }
  std::string name = as_name.empty() ? x.held : as_name;
  // A file gets ".sud" added when it lacks it ("easy" becomes "easy.sud"); a directory keeps its
  // name.
  if (!x.held_dir && !is_puzzle_file_name(name)) name += ".sud";
  if (const std::string why = check_entry_name(name); !why.empty()) {
    sim_log(e, why.c_str(), LOG_ERROR);
    return 0;
  }
  const fs::path src = fs::path(temp_dir(e)) / x.held;
  if (!exists_here(src)) {
    sim_log(e, "No such file 41\n", LOG_ERROR);
    return 0;
  }
  const fs::path dest = fs::path(dir) / name;
  if (!x.cut_source.empty()) {
    // Changed since the cut (saved into, pasted into, renamed, replaced): the
    // copy in _temp is stale. Keep the entry as it is and paste nothing.
    if (!cut_unchanged(x, src)) {
      sim_logf(e, LOG_ERROR, "Paste refused: %s changed after the cut; it stays where it is\n",
               fs::path(x.cut_source).filename().c_str());
      forget_cut(x);
      x.held.clear();
      return 0;
    }
    // The cut is forgotten, but held and the copy in _temp stay, so the entry can still be pasted
    // elsewhere as a copy.
    if (same_path(dest.string(), x.cut_source)) {  // moved onto itself: nothing to do
      forget_cut(x);
      return 1;
    }
    // Refuses a paste into the cut entry or anywhere below it.
    if (path_within(dir, x.cut_source) || path_within(x.cut_source, dest.string())) {
      sim_log(e, "Move failed 42\n", LOG_ERROR);
      return 0;
    }
  }
  const bool replace = exists_here(dest);
  if (replace) {
    // Refuses replacing an entry that holds dir itself, or one that holds _temp.
    if (path_within(dir, dest.string()) || path_within(temp_dir(e), dest.string())) {
      sim_log(e, "Move failed 42\n", LOG_ERROR);
      return 0;
    }
    // A directory is never replaced by a file, nor a file by a directory.
    if (fs::is_directory(fs::symlink_status(dest, ec)) != x.held_dir) {
      sim_logf(e, LOG_ERROR, x.held_dir ? "Paste: %s is a file; a directory does not replace it\n"
                                        : "Paste: %s is a directory; a file does not replace it\n",
               name.c_str());
      return 0;
    }
    const std::string q = "Replace " + name + " ?";
    // With no ask callback, the answer counts as no.
    if (!ask || !ask(x.held_dir ? "Paste Directory" : "Paste File", q.c_str())) {
      sim_log(e, "Paste was aborted.\n", LOG_NOTE);
      return 0;
    }
  }
  // Build the new entry beside its place, then swap it in.
  const fs::path fresh = side_name(dir, "paste");
  // The copy is taken from _temp and the held entry stays there, so a copied entry can be pasted
  // again.
  if (!copy_tree(e, src, src, fresh, false)) {
    fs::remove_all(fresh, ec);
    sim_log(e, "Copy Failed 43\n", LOG_ERROR);
    return 0;
  }
  // Worked out before the swap, while dest still names the entry that holds the current file.
  const bool held_current = replace && path_within(current_file(e), dest.string());
  fs::path old;
  if (replace) {
    old = side_name(dir, "old");
    // The replaced entry is parked under a side name. If that rename fails, dest is untouched and
    // the fresh build is removed.
    fs::rename(dest, old, ec);
    if (ec) {
      fs::remove_all(fresh, ec);
      sim_log(e, "Move failed 42\n", LOG_ERROR);
      return 0;
    }
  }
  fs::rename(fresh, dest, ec);
  if (ec) {
    // When the new entry cannot take dest's name, the parked entry is moved back.
    if (replace) fs::rename(old, dest, ec);
    fs::remove_all(fresh, ec);
    sim_log(e, "Move failed 42\n", LOG_ERROR);
    return 0;
  }
  // The replaced entry is removed only once the new one is in place.
  if (replace) fs::remove_all(old, ec);
  if (held_current) lose_current(e);
  if (!x.cut_source.empty()) {
    // The copy is in place: only now does the cut entry leave.
    follow_move(e, x.cut_source, dest);
    fs::remove_all(x.cut_source, ec);
    if (ec) sim_log(e, "Can't delete file\n", LOG_ERROR);
    forget_cut(x);
    // After a cut, the _temp copy goes as well; after a plain copy it stays for further pastes.
    fs::remove_all(src, ec);
    x.held.clear();
  }
  // The case names are reloaded when the paste went into the directory of the current puzzle file.
  if (same_path(dir, e.files.pathname)) load_casenames(e);
  return 1;
}

int explorer_delete_entry(Engine& e, ExplorerState& x, const std::string& path,
                          const ExplorerAsk& ask) {
  if (!inside_roots(e, path) || !exists_here(path)) {
    sim_log(e, "No such file\n", LOG_ERROR);
    return 0;
  }
  if (is_root(e, path)) {
    sim_log(e, "Can't Delete root\n", LOG_ERROR);
    return 0;
  }
  std::error_code ec;
  const bool dir = fs::is_directory(fs::symlink_status(path, ec));
  // Worked out before the removal, while the path still exists.
  const bool current = path_within(current_file(e), path);
  const std::string name = fs::path(path).filename().string();
  // With no_confirm set, no question is asked at all.
  if (!x.no_confirm) {
    std::string q;
    if (current)
      q = dir ? "Deleting directory containing current puzzle ...\n\nThe current puzzle will "
                "remain in the edit buffer."
              : "This file contains the current puzzle ...\n\nThe current puzzle will remain "
                "in the edit buffer.";
    else
      q = "Delete " + name + " ?";
    if (!ask || !ask(dir ? "Delete Directory" : "Delete File", q.c_str())) {
      sim_log(e, "Delete was aborted.\n", LOG_NOTE);
      return 0;
    }
  }
  fs::remove_all(path, ec);
  if (ec) {
    sim_log(e, dir ? "Del dir error 22\n" : "Del file error 23\n", LOG_ERROR);
    return 0;
  }
  // A cut lying inside the deleted path is forgotten; held is left as it is.
  if (!x.cut_source.empty() && path_within(x.cut_source, path)) forget_cut(x);
  if (current) lose_current(e);
  return 1;
}

int explorer_rename_entry(Engine& e, const std::string& path, const std::string& name) {
  if (!inside_roots(e, path) || !exists_here(path)) {
    sim_log(e, "No such file 12\n", LOG_ERROR);
    return 0;
  }
  if (is_root(e, path)) {
    sim_log(e, "Can't edit filename\n", LOG_ERROR);
    return 0;
  }
  std::error_code ec;
  const bool dir = fs::is_directory(fs::symlink_status(path, ec));
  std::string to = name;
  if (!dir && !is_puzzle_file_name(to)) to += ".sud";
  // Checked after ".sud" is added: a 58-character file name becomes 62 characters and is refused.
  if (to.size() > EXPLORER_NAME_MAX) {
    sim_log(e, "Filename too loong 9\n", LOG_ERROR);
    return 0;
  }
  if (const std::string why = check_entry_name(to); !why.empty()) {
    sim_log(e, why.c_str(), LOG_ERROR);
    return 0;
  }
  const fs::path src(path), dest = src.parent_path() / to;
  // Rename never overwrites; even a dangling link under the new name blocks it.
  if (exists_here(dest)) {
    sim_log(e, "Rename error 10\n", LOG_ERROR);
    return 0;
  }
  const bool current = path_within(current_file(e), path);
  // Taken before the rename, so the current file's place inside the renamed entry can be carried
  // over to dest.
  const std::string before = current_file(e);
  fs::rename(src, dest, ec);
  if (ec) {
    sim_log(e, "Rename error 10\n", LOG_ERROR);
    return 0;
  }
  if (current) {
    const fs::path rel = fs::relative(before, src, ec);
    const fs::path now = rel == "." ? dest : dest / rel;
    e.files.pathname = now.parent_path().string();
    e.files.filename = now.filename().string();
  }
  return 1;
}

int explorer_rename_entry(Engine& e, ExplorerState& x, const std::string& path,
                          const std::string& name) {
  // Worked out before the rename, because afterwards path no longer names the entry.
  const bool touches = !x.cut_source.empty() &&
                       (path_within(path, x.cut_source) || path_within(x.cut_source, path));
  const int r = explorer_rename_entry(e, path, name);
  // Only a rename that succeeded cancels the cut; a failed one leaves it waiting.
  if (r && touches) {
    sim_logf(e, LOG_NOTE, "Cut of %s cancelled: it was renamed; it stays where it is\n",
             fs::path(x.cut_source).filename().c_str());
    forget_cut(x);
    x.held.clear();
  }
  return r;
}

int explorer_new_file(Engine& e, const std::string& dir, const std::string& name) {
  std::string to = name;
  if (!is_puzzle_file_name(to)) to += ".sud";
  if (const std::string why = check_entry_name(to); !why.empty()) {
    sim_log(e, why.c_str(), LOG_ERROR);
    return 0;
  }
  std::error_code ec;
  if (!inside_roots(e, dir) || !fs::is_directory(dir, ec)) {
    sim_log(e, "Not a directory\n", LOG_ERROR);
    return 0;
  }
  AsCurrentFile as(e, dir + "/" + to);  // the new file's count is not the current one's
  return new_case_file(e, dir, to);
}

int explorer_new_dir(Engine& e, const std::string& dir, const std::string& name) {
  if (const std::string why = check_entry_name(name); !why.empty()) {
    sim_log(e, why.c_str(), LOG_ERROR);
    return 0;
  }
  std::error_code ec;
  if (!inside_roots(e, dir) || !fs::is_directory(dir, ec)) {
    sim_log(e, "Not a directory\n", LOG_ERROR);
    return 0;
  }
  // An existing entry of that name, even a dangling link, is refused rather than reused.
  if (exists_here(fs::path(dir) / name) || !fs::create_directory(fs::path(dir) / name, ec)) {
    sim_log(e, "Can't make directory\n", LOG_ERROR);
    return 0;
  }
  return 1;
}

}  // namespace kelvo
