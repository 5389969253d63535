// A scratch home with an empty puzzle file, shared by the puzzle-file tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "io/binio.h"
#include "io/case_record.h"
#include "support.h"

namespace kelvo::test {

// Each cell owns entries 9*cell to 9*cell+8 of G99: a digit sets its own entry to 1 and the other
// eight to 0, while any other character leaves all nine at 2. For example '5' at cell 0 gives
// G99[4] = 1. The string must hold at least 81 characters.
inline void set_grid(Engine& e, const char* puzzle) {
  for (int cell = 0; cell < 81; ++cell) {
    int d = puzzle[cell] >= '1' && puzzle[cell] <= '9' ? puzzle[cell] - '0' : 0;
    for (int k = 0; k < 9; ++k) e.cube.G99[9 * cell + k] = d ? (k + 1 == d ? 1 : 0) : 2;
  }
}

// P1 marks empty cells with '0' and P2 with '.'; set_grid reads both as empty.
constexpr const char* P1 =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
constexpr const char* P2 =
    "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1";

class SudFileTest : public ::testing::Test {
 protected:
  TestEngine te;
  std::string dir;

  // The engine's file names point at the scratch directory before the empty t.sud is created
  // there.
  void SetUp() override {
    dir = make_temp_dir("sud");
    te->files.suddirname = dir;
    te->files.pathname = dir;
    te->files.filename = "t.sud";
    ASSERT_EQ(new_case_file(*te, dir, "t.sud"), 1);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string path() const { return dir + "/t.sud"; }
  std::string bytes() const { return read_file(path()); }
  // Field k is the 32-bit value at byte offset 4*k, so field 2 reads bytes 8 to 11.
  int32_t header(int field) const {
    std::string b = bytes();
    return get_i32(reinterpret_cast<const uint8_t*>(b.data()), 4 * field);
  }
  RecordHeader record(int i) const {
    BinFile f(path(), "rb");
    RecordHeader r;
    read_record_header(f, i, r);
    return r;
  }
  // Appends n cases named "case <k>".
  void fill(int n) {
    set_grid(*te, P1);
    for (int k = 0; k < n; ++k) {
      std::string name = "case " + std::to_string(k);
      // A failed save ends fill at once, leaving fewer than n cases.
      ASSERT_EQ(save_test_case(*te, -1, name.c_str()), 1);
    }
  }
  std::string log() const { return te.host.log_text(); }
  // Scratch files ("___temp.tmp...") left in the directory.
  int scratch_files() const {
    int n = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir))
      if (f.path().filename().string().rfind("___temp.tmp", 0) == 0) ++n;
    return n;
  }
};

}  // namespace kelvo::test
