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
  static std::mt19937_64 rng{std::random_device{}()};
  std::error_code ec;
  for (;;) {
    fs::path p = dir / (std::string(".___") + tag + "." + std::to_string(rng() % 1000000000));
    if (!fs::exists(fs::symlink_status(p, ec))) return p;
  }
}

// Copies one regular file through a scratch file renamed into place.
bool copy_one_file(const fs::path& src, const fs::path& dst) {
  BinFile in(src.string(), "rb");
  if (!in) return false;
  ScratchFile out(dst.string());
  if (!out) return false;
  uint8_t buf[1 << 16];
  size_t n;
  while ((n = in.read(buf, sizeof buf)) > 0)
    if (!out.file().write(buf, n)) return false;
  if (std::ferror(in.get())) return false;
  return out.commit();
}

// Copies a file or a directory tree; links inside a tree are left out.
bool copy_tree(const fs::path& src, const fs::path& dst) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(src, ec);
  if (ec) return false;
  if (fs::is_regular_file(st)) return copy_one_file(src, dst);
  if (!fs::is_directory(st)) return false;
  if (!fs::create_directory(dst, ec) || ec) return false;
  for (fs::directory_iterator it(src, ec), end; it != end; it.increment(ec)) {
    if (ec) return false;
    const fs::file_status s = it->symlink_status(ec);
    if (ec) return false;
    if (fs::is_symlink(s) || !(fs::is_regular_file(s) || fs::is_directory(s))) continue;
    if (!copy_tree(it->path(), dst / it->path().filename())) return false;
  }
  return !ec;
}

bool exists_here(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool is_puzzle_file_name(const std::string& name) {
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".sud") == 0;
}

// The current puzzle file moved from `from` to `to`: follow it.
void follow_move(Engine& e, const fs::path& from, const fs::path& to) {
  const std::string cur = current_file(e);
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
  f.case_number = -1;
  f.csel_number = 0;
  f.pathname = puzzle_root(e);
  f.filename = "kelvon.sud";
  load_casenames(e);
}

bool empty_temp(Engine& e) {
  std::error_code ec;
  const fs::path tmp = temp_dir(e);
  if (exists_here(tmp) && !fs::is_directory(fs::symlink_status(tmp, ec))) return false;
  if (!exists_here(tmp)) return fs::create_directory(tmp, ec);
  for (fs::directory_iterator it(tmp, ec), end; it != end; it.increment(ec)) {
    fs::remove_all(it->path(), ec);
    if (ec) return false;
  }
  return !ec;
}

}  // namespace

int explorer_copy_entry(Engine& e, ExplorerState& x, const std::string& path, bool cut) {
  if (!inside_roots(e, path) || !exists_here(path)) {
    sim_log(e, "Copy:no such file 30\n", LOG_ERROR);
    return 0;
  }
  if (is_root(e, path)) {
    sim_log(e, "Copy:can't copy file \n", LOG_ERROR);
    return 0;
  }
  const fs::path src(path);
  if (!empty_temp(e)) {
    sim_log(e, "Copy:delete buffer fail 31\n", LOG_ERROR);
    return 0;
  }
  x.held.clear();
  x.cut_source.clear();
  const std::string name = src.filename().string();
  std::error_code ec;
  if (!copy_tree(src, fs::path(temp_dir(e)) / name)) {
    fs::remove_all(fs::path(temp_dir(e)) / name, ec);
    sim_log(e, cut ? "Copy: move to temp fail 32\n" : "Copy:can't copy file \n", LOG_ERROR);
    return 0;
  }
  x.held = name;
  x.held_dir = fs::is_directory(fs::symlink_status(src, ec));
  if (cut) x.cut_source = path;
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
    if (same_path(dest.string(), x.cut_source)) {  // moved onto itself: nothing to do
      x.cut_source.clear();
      return 1;
    }
    if (path_within(dir, x.cut_source) || path_within(x.cut_source, dest.string())) {
      sim_log(e, "Move failed 42\n", LOG_ERROR);
      return 0;
    }
  }
  const bool replace = exists_here(dest);
  if (replace) {
    if (path_within(dir, dest.string()) || path_within(temp_dir(e), dest.string())) {
      sim_log(e, "Move failed 42\n", LOG_ERROR);
      return 0;
    }
    const std::string q = "Replace " + name + " ?";
    if (!ask || !ask(x.held_dir ? "Paste Directory" : "Paste File", q.c_str())) {
      sim_log(e, "Paste was aborted.\n", LOG_NOTE);
      return 0;
    }
  }
  // Build the new entry beside its place, then swap it in.
  const fs::path fresh = side_name(dir, "paste");
  if (!copy_tree(src, fresh)) {
    fs::remove_all(fresh, ec);
    sim_log(e, "Copy Failed 43\n", LOG_ERROR);
    return 0;
  }
  const bool held_current = replace && path_within(current_file(e), dest.string());
  fs::path old;
  if (replace) {
    old = side_name(dir, "old");
    fs::rename(dest, old, ec);
    if (ec) {
      fs::remove_all(fresh, ec);
      sim_log(e, "Move failed 42\n", LOG_ERROR);
      return 0;
    }
  }
  fs::rename(fresh, dest, ec);
  if (ec) {
    if (replace) fs::rename(old, dest, ec);
    fs::remove_all(fresh, ec);
    sim_log(e, "Move failed 42\n", LOG_ERROR);
    return 0;
  }
  if (replace) fs::remove_all(old, ec);
  if (held_current) lose_current(e);
  if (!x.cut_source.empty()) {
    // The copy is in place: only now does the cut entry leave.
    follow_move(e, x.cut_source, dest);
    fs::remove_all(x.cut_source, ec);
    if (ec) sim_log(e, "Can't delete file\n", LOG_ERROR);
    x.cut_source.clear();
    fs::remove_all(src, ec);
    x.held.clear();
  }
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
  const bool current = path_within(current_file(e), path);
  const std::string name = fs::path(path).filename().string();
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
  if (!x.cut_source.empty() && path_within(x.cut_source, path)) x.cut_source.clear();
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
  if (to.size() > EXPLORER_NAME_MAX) {
    sim_log(e, "Filename too loong 9\n", LOG_ERROR);
    return 0;
  }
  if (const std::string why = check_entry_name(to); !why.empty()) {
    sim_log(e, why.c_str(), LOG_ERROR);
    return 0;
  }
  const fs::path src(path), dest = src.parent_path() / to;
  if (exists_here(dest)) {
    sim_log(e, "Rename error 10\n", LOG_ERROR);
    return 0;
  }
  const bool current = path_within(current_file(e), path);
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
  if (exists_here(fs::path(dir) / name) || !fs::create_directory(fs::path(dir) / name, ec)) {
    sim_log(e, "Can't make directory\n", LOG_ERROR);
    return 0;
  }
  return 1;
}

}  // namespace kelvo
