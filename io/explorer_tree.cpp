// Copying, checking and comparing the directory trees and files the explorer
// moves through _temp (see explorer_internal.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "control/engine.h"
#include "io/binio.h"
#include "io/explorer.h"
#include "io/explorer_internal.h"
#include "io/scratch.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

// Whether p lies in dir or is dir, by the names alone (no link resolved).
bool lexically_within(const fs::path& p, const fs::path& dir) {
  const fs::path a = p.lexically_normal(), b = dir.lexically_normal();
  auto i = a.begin();
  // Normalized first, so "t/./a/../b" compares as "t/b"; a trailing empty component of dir is
  // skipped so "/r/t/" holds "/r/t/x".
  for (auto j = b.begin(); j != b.end(); ++j) {
    if (j->empty()) continue;  // a trailing '/'
    if (i == a.end() || *i != *j) return false;
    ++i;
  }
  return true;
}

// Copies one regular file through a scratch file renamed into place.
bool copy_one_file(const fs::path& src, const fs::path& dst) {
  BinFile in(src.string(), "rb");
  if (!in) return false;
  ScratchFile out(dst.string());
  if (!out) return false;
  uint8_t buf[1 << 16];
  size_t n;
  // A failed write or a read error returns before commit, so only a fully read source is
  // committed.
  while ((n = in.read(buf, sizeof buf)) > 0)
    if (!out.file().write(buf, n)) return false;
  if (std::ferror(in.get())) return false;
  return out.commit();
}

bool same_bytes(const fs::path& a, const fs::path& b) {
  BinFile x(a.string(), "rb"), y(b.string(), "rb");
  // Sizes are compared first; then both files are read chunk by chunk, and a chunk length that
  // differs also means a difference.
  if (!x || !y || x.size() != y.size()) return false;
  uint8_t p[1 << 15], q[1 << 15];
  for (;;) {
    const size_t n = x.read(p, sizeof p), m = y.read(q, sizeof q);
    if (n != m || std::memcmp(p, q, n) != 0) return false;
    // Both reads reached their end together; a read error on either side still counts as
    // different.
    if (n == 0) return !std::ferror(x.get()) && !std::ferror(y.get());
  }
}

// The entries a tree copy takes: regular files, directories and links.
bool taken(const fs::file_status& s) {
  return fs::is_regular_file(s) || fs::is_directory(s) || fs::is_symlink(s);
}

// Uses symlink_status so links are counted, not followed; ok is false when listing or a status
// failed, and the set then holds only the names read before.
std::set<std::string> entry_names(const fs::path& dir, bool& ok) {
  std::set<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status s = it->symlink_status(ec);
    if (ec) break;
    if (taken(s)) out.insert(it->path().filename().string());
  }
  ok = !ec;
  return out;
}

}  // namespace

bool link_moves(const Engine& e, const fs::path& top, const fs::path& link, bool cut) {
  std::error_code ec;
  const fs::path t = fs::read_symlink(link, ec);
  if (ec || t.empty()) return false;
  const fs::path base = fs::absolute(top, ec);
  // A relative target is judged from the link's directory: link top/a/l with target "../b" gives
  // top/b, inside top, so it is kept; "../../x" leaves top and is left out.
  if (t.is_relative()) return lexically_within(fs::absolute(link, ec).parent_path() / t, base);
  // An absolute link keeps working wherever the tree goes, as long as it
  // points into the roots, and, for a move, not into the tree that leaves.
  if (!inside_roots(e, t.string())) return false;
  return !cut || (!lexically_within(t, base) && !path_within(t.string(), base.string()));
}

std::vector<std::string> links_left_out(const Engine& e, const fs::path& top, bool cut) {
  std::vector<std::string> out;
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(top, ec);
  // A top that is itself a link to a directory gives no list.
  if (ec || !fs::is_directory(st)) return out;
  // The walk stops at the first error and returns the links found so far, sorted.
  for (fs::recursive_directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status s = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_symlink(s) && !link_moves(e, top, it->path(), cut))
      out.push_back(it->path().lexically_relative(top).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool copy_tree(const Engine& e, const fs::path& top, const fs::path& src, const fs::path& dst,
               bool cut) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(src, ec);
  if (ec) return false;
  if (fs::is_regular_file(st)) return copy_one_file(src, dst);
  if (fs::is_symlink(st)) {
    // The recursion passes the same top, so every link is judged against the whole tree being
    // copied.
    if (src == top) return false;  // the explorer moves no link itself
    if (!link_moves(e, top, src, cut)) return true;  // left out, reported before
    fs::create_symlink(fs::read_symlink(src, ec), dst, ec);
    return !ec;
  }
  if (!fs::is_directory(st)) return false;
  // create_directory returns false when dst already exists, so a copy never merges into an
  // existing directory.
  if (!fs::create_directory(dst, ec) || ec) return false;
  for (fs::directory_iterator it(src, ec), end; it != end; it.increment(ec)) {
    if (ec) return false;
    const fs::file_status s = it->symlink_status(ec);
    if (ec) return false;
    if (!taken(s)) continue;  // pipes, devices, sockets
    if (!copy_tree(e, top, it->path(), dst / it->path().filename(), cut)) return false;
  }
  return !ec;
}

bool same_tree(const fs::path& a, const fs::path& b) {
  std::error_code ec, ec2;
  const fs::file_status sa = fs::symlink_status(a, ec), sb = fs::symlink_status(b, ec2);
  // The entry types must match exactly; a link equals another link only by the same target text,
  // not by what it resolves to.
  if (ec || ec2 || sa.type() != sb.type()) return false;
  if (fs::is_symlink(sa)) return fs::read_symlink(a, ec) == fs::read_symlink(b, ec2) && !ec && !ec2;
  if (fs::is_regular_file(sa)) return same_bytes(a, b);
  // Pipes, devices and sockets at the top never compare equal; inside directories entry_names
  // ignores them.
  if (!fs::is_directory(sa)) return false;
  bool ok_a, ok_b;
  const std::set<std::string> na = entry_names(a, ok_a), nb = entry_names(b, ok_b);
  if (!ok_a || !ok_b || na != nb) return false;
  for (const std::string& n : na)
    if (!same_tree(a / n, b / n)) return false;
  return true;
}

bool entry_identity(const std::string& path, uint64_t& dev, uint64_t& ino) {
  struct stat st {};
  // lstat gives the link's own identity; on failure dev and ino are left unchanged.
  if (::lstat(path.c_str(), &st) != 0) return false;
  dev = static_cast<uint64_t>(st.st_dev);
  ino = static_cast<uint64_t>(st.st_ino);
  return true;
}

}  // namespace kelvo
