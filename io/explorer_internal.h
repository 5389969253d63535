// Helpers shared by the explorer modules (not part of the public interface).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "io/sudfile.h"

namespace kelvo {

struct Engine;

// The puzzle-file procedures work on the current file. For one operation on
// another file this points the current-file fields at it and puts them back
// afterwards; on the current file itself it changes nothing and keeps what the
// operation wrote.
class AsCurrentFile {
 public:
  AsCurrentFile(Engine& e, const std::string& file);
  ~AsCurrentFile();
  AsCurrentFile(const AsCurrentFile&) = delete;
  AsCurrentFile& operator=(const AsCurrentFile&) = delete;
  bool is_current() const { return same_; }

 private:
  Engine& e_;
  bool same_;
  FileState saved_;
};

// Whether two paths name the same entry once links and dots are resolved.
bool same_path(const std::string& a, const std::string& b);
// Whether path is dir or lies inside it (links resolved).
bool path_within(const std::string& path, const std::string& dir);
// The loaded case's file, "pathname/filename".
std::string current_file(const Engine& e);

struct ExplorerState;
// path (a file saved or pasted into, a directory) is or holds or lies in the
// waiting cut entry: the cut is cancelled with a message.
void cut_touched(Engine& e, ExplorerState& x, const std::string& path);

// ---- trees (explorer_tree.cpp) ----
// A link inside the tree top keeps working when the tree is copied (cut:
// moved) elsewhere inside the roots: a relative link that stays inside the
// tree, or an absolute one into the roots (for a move, not into the tree).
bool link_moves(const Engine& e, const std::filesystem::path& top,
                const std::filesystem::path& link, bool cut);
// The links of the tree top that a copy (cut: a move) would leave out,
// relative to top and sorted.
std::vector<std::string> links_left_out(const Engine& e, const std::filesystem::path& top,
                                        bool cut);
// Copies src (the tree top or an entry inside it) to dst: regular files
// through scratch files, directories, and the links that link_moves keeps;
// pipes, devices and the other links are left out.
bool copy_tree(const Engine& e, const std::filesystem::path& top,
               const std::filesystem::path& src, const std::filesystem::path& dst, bool cut);
// Whether two trees hold the same entries (files, directories, links) with
// the same contents and link targets.
bool same_tree(const std::filesystem::path& a, const std::filesystem::path& b);
// The device and inode of path itself (a link is not followed).
bool entry_identity(const std::string& path, uint64_t& dev, uint64_t& ino);

}  // namespace kelvo
