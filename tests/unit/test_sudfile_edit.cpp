// Rewrites of puzzle files: insert, delete, copy, paste, their limits, and the
// crash-safe replacement of the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "control/engine.h"
#include "io/file_commands.h"
#include "io/scratch.h"
#include "sudfile_fixture.h"

namespace kelvo::test {
namespace {

namespace fs = std::filesystem;

class SudEditTest : public SudFileTest {
 protected:
  std::vector<std::string> names() {
    load_casenames(*te);
    return te->files.gamenames;
  }
  ino_t inode() const {
    struct stat st {};
    ::stat(path().c_str(), &st);
    return st.st_ino;
  }
};

using Names = std::vector<std::string>;

TEST_F(SudEditTest, InsertPlacesTheCaseBeforeTheIndex) {
  fill(2);
  set_grid(*te, P2);
  EXPECT_EQ(insert_test_case(*te, 1, "new"), 2);
  EXPECT_EQ(names(), (Names{"case 0", "new", "case 1"}));
  EXPECT_EQ(header(1), 1);
  EXPECT_EQ(insert_test_case(*te, 99, "end"), 4);  // clamped: appended
  EXPECT_EQ(names(), (Names{"case 0", "new", "case 1", "end"}));
  char name[SUD_NAMESIZE];
  ASSERT_EQ(load_test_case(*te, 1, name, 1), 1);
  EXPECT_EQ(te->cube.G99[0], 1);  // P2 starts with a given 1
  // Every slot of a rewritten file is whole, the last one included.
  EXPECT_EQ(bytes().size(), 128u + 4 * 2000);
}

TEST_F(SudEditTest, DeleteOfTheHeadersCurrentCaseResetsIt) {
  fill(3);  // the last append leaves current case 2
  ASSERT_EQ(header(1), 2);
  EXPECT_EQ(delete_test_case(*te, 0), 1);
  EXPECT_EQ(header(1), 2);  // another case: kept
  EXPECT_EQ(delete_test_case(*te, 1), 1);
  EXPECT_EQ(names(), (Names{"case 1"}));
  EXPECT_EQ(delete_test_case(*te, 1), 0);
  EXPECT_EQ(scratch_files(), 0);
  char name[SUD_NAMESIZE];
  ASSERT_EQ(load_test_case(*te, 0, name, 1), 1);
  EXPECT_EQ(delete_test_case(*te, 0), 1);
  EXPECT_EQ(header(0), 0);
  EXPECT_EQ(header(1), 0);
}

struct DeleteN {
  std::vector<uint16_t> list;
  int follow;
  int result;
  int current;
  Names left;
};

TEST_F(SudEditTest, DeleteSeveralFollowsACase) {
  const DeleteN cases[] = {
      {{1, 3}, 4, 2, 1, {"case 0", "case 2", "case 4"}},
      {{3, 1}, 3, -1, 1, {"case 0", "case 2", "case 4"}},
      {{4}, 0, 0, 3, {"case 0", "case 1", "case 2", "case 3"}},
      {{0, 1, 2, 3, 4}, 2, -1, 0, {}},
      {{}, 5, 5, 0, {"case 0", "case 1", "case 2", "case 3", "case 4"}},
      {{2, 2}, -1, -1, 2, {"case 0", "case 1", "case 3", "case 4"}},
  };
  for (const DeleteN& c : cases) {
    SCOPED_TRACE(c.follow);
    fs::remove(path());
    ASSERT_EQ(new_case_file(*te, dir, "t.sud"), 1);
    fill(5);
    EXPECT_EQ(delete_n_test_cases(*te, c.list.data(), static_cast<int>(c.list.size()), c.follow),
              c.result);
    EXPECT_EQ(header(1), c.current);
    EXPECT_EQ(names(), c.left);
  }
  const uint16_t beyond[] = {0, 5};
  std::string before = bytes();
  EXPECT_EQ(delete_n_test_cases(*te, beyond, 2, 0), -2);
  EXPECT_NE(log().find("Cut beyond end of file\n"), std::string::npos);
  EXPECT_EQ(bytes(), before);
}

TEST_F(SudEditTest, PasteRenewsIdsBeforeTheIndexAndKeepsPastedOnes) {
  // The clipboard: cases 1 and 3 of a first file.
  fill(4);
  const uint16_t pick[] = {3, 1};
  ASSERT_EQ(copy_n_test_cases(*te, pick, 2), 1);
  int64_t id1 = record(1).id, id3 = record(3).id;
  const uint16_t beyond[] = {4};
  std::string clip = read_file(dir + "/__temp__.cbf");
  EXPECT_EQ(copy_n_test_cases(*te, beyond, 1), 0);
  EXPECT_NE(log().find("Cut beyond end of file4\n"), std::string::npos);
  EXPECT_EQ(read_file(dir + "/__temp__.cbf"), clip);

  // Paste before index 2 of a second file.
  te->files.filename = "u.sud";
  ASSERT_EQ(new_case_file(*te, dir, "u.sud"), 1);
  set_grid(*te, P2);
  for (const char* n : {"a", "b", "c"}) ASSERT_EQ(save_test_case(*te, -1, n), 1);
  BinFile f(dir + "/u.sud", "rb");
  RecordHeader a, b, c;
  read_record_header(f, 0, a), read_record_header(f, 1, b), read_record_header(f, 2, c);
  f.close();
  EXPECT_EQ(paste_n_test_cases(*te, 2), 2);
  EXPECT_EQ(names(), (Names{"a", "b", "case 1", "case 3", "c"}));
  std::vector<int64_t> ids;
  BinFile g(dir + "/u.sud", "rb");
  for (int k = 0; k < 5; ++k) {
    RecordHeader r;
    read_record_header(g, k, r);
    ids.push_back(r.id);
  }
  EXPECT_NE(ids[0], a.id);
  EXPECT_NE(ids[1], b.id);
  EXPECT_EQ(ids[2], id1);
  EXPECT_EQ(ids[3], id3);
  EXPECT_EQ(ids[4], c.id);
  SudHeader h;
  read_sud_header(g, h);
  EXPECT_EQ(h.count, 5);
  EXPECT_EQ(h.current, 2);

  copy_file_clean(*te);
  EXPECT_FALSE(fs::exists(dir + "/__temp__.cbf"));
  EXPECT_EQ(paste_n_test_cases(*te, 0), 0);
  EXPECT_NE(log().find("Can't open copy file5\n"), std::string::npos);
}

TEST_F(SudEditTest, OneLimitOf2000CasesInEveryPath) {
  fill(1998);
  ASSERT_EQ(insert_test_case(*te, 0, "1999th"), 1);
  ASSERT_EQ(insert_test_case(*te, 0, "2000th"), 1);  // an insert may fill the file
  std::string before = bytes();
  EXPECT_EQ(insert_test_case(*te, 0, "2001st"), 0);
  EXPECT_NE(log().find("File limit: 2000 puzzles\n"), std::string::npos);
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(save_test_case(*te, -1, "2001st"), 0);
  EXPECT_EQ(bytes(), before);

  // The clipboard and the file together may hold 2000 cases.
  const uint16_t one[] = {5};
  ASSERT_EQ(copy_n_test_cases(*te, one, 1), 1);
  EXPECT_EQ(paste_n_test_cases(*te, 3), 0);
  EXPECT_EQ(bytes(), before);
  const uint16_t first[] = {0};
  ASSERT_EQ(delete_n_test_cases(*te, first, 1, 0), -1);
  EXPECT_EQ(paste_n_test_cases(*te, 3), 1);
  EXPECT_EQ(header(0), 2000);

  // A full file lists, loads and resaves like any other.
  EXPECT_EQ(load_casenames(*te), 2000);
  EXPECT_TRUE(te->files.list_ok);
  EXPECT_EQ(te->files.gamenames.size(), 2000u);
  EXPECT_EQ(check_puzzle_file(path()), "");
  char name[SUD_NAMESIZE];
  ASSERT_EQ(load_test_case(*te, 1999, name, 1), 1);
  EXPECT_STREQ(name, "case 1997");
  EXPECT_EQ(save_test_case(*te, 1999, "last"), 1);
  EXPECT_EQ(header(0), 2000);

  // One case more, written by some other program, is refused by every path
  // with the same message.
  std::string over = bytes();
  put_i32(reinterpret_cast<uint8_t*>(over.data()), 0, 2001);
  over.resize(static_cast<size_t>(slot_offset(2001)), '\0');
  write_file(path(), over);
  te.host.logs.clear();
  EXPECT_EQ(load_casenames(*te), 0);
  EXPECT_FALSE(te->files.list_ok);
  EXPECT_EQ(load_test_case(*te, 0, name, 1), 0);
  EXPECT_EQ(save_test_case(*te, 0, "x"), 0);
  EXPECT_EQ(insert_test_case(*te, 0, "x"), 0);
  EXPECT_EQ(delete_test_case(*te, 0), 0);
  EXPECT_EQ(check_puzzle_file(path()), "File limit: 2000 puzzles\n");
  size_t limit_lines = 0;
  for (const auto& [text, level] : te.host.logs)
    if (text == "File limit: 2000 puzzles\n" && level == 3) ++limit_lines;
  EXPECT_EQ(limit_lines, 5u);
  EXPECT_EQ(bytes(), over);
}

TEST_F(SudEditTest, RewritesReplaceTheFileByRename) {
  fill(3);
  const uint16_t one[] = {1};
  ASSERT_EQ(copy_n_test_cases(*te, one, 1), 1);
  // A second name for the old file keeps the old contents only if the new file
  // was renamed into place rather than written over the old one.
  const std::function<bool()> rewrites[] = {
      [&] { return insert_test_case(*te, 1, "x") != 0; },
      [&] { return delete_test_case(*te, 0) != 0; },
      [&] { return delete_n_test_cases(*te, one, 1, 0) >= 0; },
      [&] { return paste_n_test_cases(*te, 1) != 0; },
  };
  for (const auto& rewrite : rewrites) {
    std::string old_bytes = bytes();
    std::string link = dir + "/old.lnk";
    fs::remove(link);
    fs::create_hard_link(path(), link);
    ino_t before = inode();
    ASSERT_TRUE(rewrite());
    EXPECT_NE(inode(), before);
    EXPECT_EQ(read_file(link), old_bytes);
    EXPECT_EQ(scratch_files(), 0);
  }
}

TEST_F(SudEditTest, ScratchFileLivesBesideTheTarget) {
  // The rename that replaces the file is one step only within one directory,
  // and rewrites of two files there must not share a scratch file.
  EXPECT_NE(fs::current_path(), fs::path(dir));
  ScratchFile a(path()), b(dir + "/other.sud"), c(path());
  ASSERT_TRUE(a && b && c);
  for (const ScratchFile* f : {&a, &b, &c}) {
    EXPECT_EQ(fs::path(f->path()).parent_path(), fs::path(dir));
    EXPECT_EQ(fs::path(f->path()).filename().string().rfind("___temp.tmp", 0), 0u);
  }
  EXPECT_NE(a.path(), b.path());
  EXPECT_NE(a.path(), c.path());
  ASSERT_TRUE(a.file().write("new", 3) && a.commit());
  EXPECT_EQ(bytes(), "new");
  b.abort();
  c.abort();
  EXPECT_EQ(scratch_files(), 0);
}

}  // namespace
}  // namespace kelvo::test
