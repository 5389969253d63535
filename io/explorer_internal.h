// Helpers shared by the explorer modules (not part of the public interface).
#pragma once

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

}  // namespace kelvo
