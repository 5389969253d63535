// The puzzle file explorer's file work on a scratch home: copy, cut, paste,
// delete and rename of directories, files and puzzles; names that would leave
// the puzzle and library roots; a cut whose paste fails; a full file; the
// loaded case followed through deletes and pastes; opening and closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "control/engine.h"
#include "io/binio.h"
#include "io/case_record.h"
#include "io/explorer.h"
#include "io/sudfile.h"
#include "sudfile_fixture.h"
#include "support.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The scratch home holds puzzle/a.sud (cases a0-a3), puzzle/b.sud (b0, b1), puzzle/sub and
// library/methods/lib.sud, with case 2 of a.sud loaded. A separate outside directory holds
// secret.sud, which no refused operation may touch. asked collects the captions of the questions
// the explorer asks.
struct Explorer : ::testing::Test {
  test::TestEngine t;
  Engine& e = *t;
  ExplorerState x;
  std::string home, outside;
  std::vector<std::string> asked;  // captions of the questions asked

  // asked is cleared because the table tests call TearDown and SetUp again for each case on the
  // same fixture object.
  void SetUp() override {
    asked.clear();
    home = test::make_temp_dir("explorer");
    outside = test::make_temp_dir("explorer-outside");
    fs::create_directories(home + "/puzzle/sub");
    fs::create_directories(home + "/library/methods");
    e.files.suddirname = home;
    make_file(P("a.sud"), {"a0", "a1", "a2", "a3"});
    make_file(P("b.sud"), {"b0", "b1"});
    make_file(home + "/library/methods/lib.sud", {"l0"});
    make_file(outside + "/secret.sud", {"s0"});
    e.files.pathname = home + "/puzzle";
    e.files.filename = "a.sud";
    load_casenames(e);
    e.files.case_number = e.files.csel_number = 2;
    // The explorer starts in the open state; explorer_close resets g_popmeth to POP_NONE, so a
    // test that keeps going after a close sets it again.
    x.g_popmeth = POP_EXPLORER;
  }
  void TearDown() override {
    fs::remove_all(home);
    fs::remove_all(outside);
  }
  std::string P(const std::string& rel) const { return home + "/puzzle/" + rel; }

  // e.files is saved and restored, so writing a file leaves the loaded file, directory and case
  // number as they were.
  void make_file(const std::string& path, const Names& names) {
    const FileState keep = e.files;
    e.files.pathname = fs::path(path).parent_path().string();
    e.files.filename = fs::path(path).filename().string();
    test::set_grid(e, test::P1);
    ASSERT_EQ(append_test_cases(e, static_cast<int>(names.size()),
                                [&](int k, std::string& n) {
                                  // G99[0] holds the case index, so cases stay distinct after
                                  // moves.
                                  e.cube.G99[0] = static_cast<uint8_t>(k);  // a mark of each case
                                  n = names[k];
                                }),
              static_cast<int>(names.size()));
    e.files = keep;
  }
  // load_casenames reads the names into e.files, and e.files is restored afterwards, so reading a
  // file does not change the current one.
  Names names(const std::string& path) {
    const FileState keep = e.files;
    e.files.pathname = fs::path(path).parent_path().string();
    e.files.filename = fs::path(path).filename().string();
    load_casenames(e);
    Names out = e.files.gamenames;
    e.files = keep;
    return out;
  }
  // The returned question callback records each caption and always gives the same yes or no.
  ExplorerAsk answer(bool yes) {
    return [this, yes](const char* caption, const char*) {
      asked.push_back(caption);
      return yes;
    };
  }
  int copy(const std::string& path, bool cut) { return explorer_copy_entry(e, x, path, cut); }
  std::string log() const { return t.host.log_text(); }
  // symlink_status is used so that a link counts as present even when its target lies outside or
  // is missing, and it is not followed.
  bool exists(const std::string& p) const { return fs::exists(fs::symlink_status(p)); }
};

// ---- directories and files ----

struct EntryCase {
  const char* name;
  std::function<int(Explorer&)> run;
  Names present, absent;  // paths relative to home after the operation
};

// Each run returns 1 for success; the && calls the paste only when the copy or cut succeeded. The
// paths listed are checked under home afterwards.
const EntryCase kEntries[] = {
    {"copy a file into a directory",
     [](Explorer& f) {
       return f.copy(f.P("b.sud"), false) &&
              explorer_paste_entry(f.e, f.x, f.P("sub"), "", f.answer(true));
     },
     {"puzzle/b.sud", "puzzle/sub/b.sud"},
     {}},
    {"cut a file and paste it elsewhere",
     [](Explorer& f) {
       return f.copy(f.P("b.sud"), true) &&
              explorer_paste_entry(f.e, f.x, f.home + "/library", "", f.answer(true));
     },
     {"library/b.sud"},
     {"puzzle/b.sud"}},
    {"cut a directory into the library",
     [](Explorer& f) {
       return f.copy(f.P("sub"), true) &&
              explorer_paste_entry(f.e, f.x, f.home + "/library", "", f.answer(true));
     },
     {"library/sub"},
     {"puzzle/sub"}},
    {"copy a directory and paste it under a new name",
     [](Explorer& f) {
       // A non-empty name makes the pasted copy take that name in the target directory.
       return f.copy(f.home + "/library/methods", false) &&
              explorer_paste_entry(f.e, f.x, f.P(""), "copied", f.answer(true));
     },
     {"puzzle/copied/lib.sud", "library/methods/lib.sud"},
     {}},
    {"delete a file",
     [](Explorer& f) { return explorer_delete_entry(f.e, f.x, f.P("b.sud"), f.answer(true)); },
     {"puzzle/a.sud"},
     {"puzzle/b.sud"}},
    {"delete a directory",
     [](Explorer& f) {
       return explorer_delete_entry(f.e, f.x, f.home + "/library/methods", f.answer(true));
     },
     {"library"},
     {"library/methods"}},
    {"rename a file keeps .sud",
     [](Explorer& f) { return explorer_rename_entry(f.e, f.P("b.sud"), "bee"); },
     {"puzzle/bee.sud"},
     {"puzzle/b.sud"}},
    {"rename a directory",
     [](Explorer& f) { return explorer_rename_entry(f.e, f.P("sub"), "other"); },
     {"puzzle/other"},
     {"puzzle/sub"}},
    {"new file and directory",
     [](Explorer& f) {
       return explorer_new_file(f.e, f.P("sub"), "newfile") &&
              explorer_new_dir(f.e, f.P(""), "newdir");
     },
     {"puzzle/sub/newfile.sud", "puzzle/newdir"},
     {}},
};

// Each case starts from a fresh home, so one case's changes do not carry into the next.
TEST_F(Explorer, DirectoryAndFileOperations) {
  for (const EntryCase& c : kEntries) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    EXPECT_EQ(c.run(*this), 1) << log();
    for (const std::string& p : c.present) EXPECT_TRUE(exists(home + "/" + p)) << p;
    for (const std::string& p : c.absent) EXPECT_FALSE(exists(home + "/" + p)) << p;
    // A moved or copied puzzle file keeps its cases.
    if (exists(home + "/puzzle/sub/b.sud")) EXPECT_EQ(names(P("sub/b.sud")), (Names{"b0", "b1"}));
    // A cut or copied puzzle file must keep its case names after the paste.
    if (exists(home + "/library/b.sud"))
      EXPECT_EQ(names(home + "/library/b.sud"), (Names{"b0", "b1"}));
    // No scratch or parked entries are left behind.
    for (const auto& d : fs::recursive_directory_iterator(home))
      EXPECT_NE(d.path().filename().string().rfind(".___", 0), 0u) << d.path();
  }
}

// ---- names that leave the roots ----

TEST_F(Explorer, NamesThatLeaveTheRootsAreRefused) {
  fs::create_symlink(outside, P("escape"));
  fs::create_symlink(outside + "/secret.sud", P("link.sud"));
  // This climbs from puzzle/sub through home into the directory shared by both temp directories
  // and down into outside, so it assumes make_temp_dir puts them side by side.
  const std::string dotdot =
      P("sub/../../../") + fs::path(outside).filename().string() + "/secret.sud";
  struct Refused {
    const char* name;
    std::function<int()> run;
  };
  // Each operation must return 0. The rename to "a" is refused because it becomes a.sud, which
  // exists, and the 70-character name is refused for its length.
  const Refused cases[] = {
      {"copy through ..", [&] { return copy(dotdot, false); }},
      {"copy an absolute name outside", [&] { return copy(outside + "/secret.sud", false); }},
      {"copy a link that leaves", [&] { return copy(P("link.sud"), false); }},
      {"copy through a directory link", [&] { return copy(P("escape/secret.sud"), false); }},
      {"delete outside",
       [&] { return explorer_delete_entry(e, x, outside + "/secret.sud", answer(true)); }},
      {"delete through a link",
       [&] { return explorer_delete_entry(e, x, P("escape/secret.sud"), answer(true)); }},
      {"delete a root",
       [&] { return explorer_delete_entry(e, x, home + "/puzzle", answer(true)); }},
      {"rename outside", [&] { return explorer_rename_entry(e, outside + "/secret.sud", "x"); }},
      {"rename to ..", [&] { return explorer_rename_entry(e, P("b.sud"), ".."); }},
      {"rename into another directory",
       [&] { return explorer_rename_entry(e, P("b.sud"), "../b"); }},
      {"rename to an absolute name",
       [&] { return explorer_rename_entry(e, P("b.sud"), outside + "/b"); }},
      {"rename over an existing file", [&] { return explorer_rename_entry(e, P("b.sud"), "a"); }},
      {"rename a root", [&] { return explorer_rename_entry(e, home + "/library", "lib2"); }},
      {"a name too long",
       [&] { return explorer_rename_entry(e, P("b.sud"), std::string(70, 'x')); }},
      {"new directory outside", [&] { return explorer_new_dir(e, outside, "d"); }},
      {"new file through a link", [&] { return explorer_new_file(e, P("escape"), "f"); }},
      {"new file named ..", [&] { return explorer_new_dir(e, P(""), ".."); }},
      {"paste into a directory outside",
       [&] {
         copy(P("b.sud"), false);
         return explorer_paste_entry(e, x, outside, "", answer(true));
       }},
      {"paste through a link",
       [&] {
         copy(P("b.sud"), false);
         return explorer_paste_entry(e, x, P("escape"), "", answer(true));
       }},
      {"paste as ../name",
       [&] {
         copy(P("b.sud"), false);
         return explorer_paste_entry(e, x, P("sub"), "../../x", answer(true));
       }},
      {"copy a case from a file outside",
       [&] { return copy_puz(e, x, outside + "/secret.sud", {0}, false); }},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.run(), 0);
  }
  // Nothing outside changed, and no link was listed or followed.
  EXPECT_EQ(names(outside + "/secret.sud"), (Names{"s0"}));
  // outside still holds only secret.sud.
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
  Names dirs, files;
  // The listing leaves out both links, escape and link.sud, and listing outside the roots fails.
  ASSERT_TRUE(list_directory(e, home + "/puzzle", dirs, files));
  EXPECT_EQ(dirs, (Names{"sub"}));
  EXPECT_EQ(files, (Names{"a.sud", "b.sud"}));
  EXPECT_FALSE(list_directory(e, outside, dirs, files));
  EXPECT_TRUE(exists(P("b.sud")));
}

// ---- a cut is only completed by a successful paste ----

TEST_F(Explorer, ACutFollowedByAFailedPasteLosesNothing) {
  // The original bytes of b.sud are kept, so each failed paste can be shown to leave the file
  // intact.
  const std::string before = test::read_file(P("b.sud"));
  ASSERT_EQ(copy(P("b.sud"), true), 1);
  // The same name exists and the question is answered no.
  ASSERT_EQ(copy(P("b.sud"), true), 1);
  // sub/b.sud is made from a.sud, so the paste meets an existing name; the answer no keeps both
  // files and only the Paste File question is asked.
  fs::copy_file(P("a.sud"), P("sub/b.sud"));
  EXPECT_EQ(explorer_paste_entry(e, x, P("sub"), "", answer(false)), 0);
  EXPECT_EQ(asked, (Names{"Paste File"}));
  EXPECT_EQ(test::read_file(P("b.sud")), before);
  EXPECT_EQ(names(P("sub/b.sud")), (Names{"a0", "a1", "a2", "a3"}));
  // Into a directory outside the roots.
  EXPECT_EQ(explorer_paste_entry(e, x, outside, "", answer(true)), 0);
  EXPECT_EQ(test::read_file(P("b.sud")), before);
  // A directory into itself.
  ASSERT_EQ(copy(P("sub"), true), 1);
  // A directory pasted into itself is refused, and its contents stay.
  EXPECT_EQ(explorer_paste_entry(e, x, P("sub"), "", answer(true)), 0);
  EXPECT_TRUE(exists(P("sub/b.sud")));
  // Closing with a cut still waiting leaves the entry where it was.
  ASSERT_EQ(copy(P("b.sud"), true), 1);
  explorer_close(e, x, false);
  EXPECT_EQ(test::read_file(P("b.sud")), before);
  // Replacing is asked, and yes replaces.
  x.g_popmeth = POP_EXPLORER;
  ASSERT_EQ(copy(P("b.sud"), false), 1);
  EXPECT_EQ(explorer_paste_entry(e, x, P("sub"), "", answer(true)), 1);
  EXPECT_EQ(names(P("sub/b.sud")), (Names{"b0", "b1"}));
}

// With no_confirm set, no question is asked at all, so asked holds only the caption from the
// first, refused delete.
TEST_F(Explorer, DeletingAsksUnlessNoConfirmationAndFollowsTheLoadedFile) {
  EXPECT_EQ(explorer_delete_entry(e, x, P("b.sud"), answer(false)), 0);
  EXPECT_TRUE(exists(P("b.sud")));
  EXPECT_NE(log().find("Delete was aborted."), std::string::npos);
  x.no_confirm = true;
  EXPECT_EQ(explorer_delete_entry(e, x, P("b.sud"), answer(false)), 1);
  EXPECT_FALSE(exists(P("b.sud")));
  EXPECT_EQ(asked, (Names{"Delete File"}));
  // The loaded case's file: the puzzle stays in the buffer.
  x.no_confirm = false;
  // Deleting the file of the loaded case marks the puzzle as held only in the buffer (case -1) and
  // switches the file name to kelvon.sud.
  EXPECT_EQ(explorer_delete_entry(e, x, P("a.sud"), answer(true)), 1);
  EXPECT_EQ(e.files.case_number, -1);
  EXPECT_EQ(e.files.filename, "kelvon.sud");
}

// A rename keeps the loaded case's number and changes only the file name, with .sud added.
TEST_F(Explorer, RenamingOrMovingTheLoadedFileFollowsIt) {
  ASSERT_EQ(explorer_rename_entry(e, P("a.sud"), "moved"), 1);
  EXPECT_EQ(e.files.filename, "moved.sud");
  EXPECT_EQ(e.files.case_number, 2);
  ASSERT_EQ(copy(P("moved.sud"), true), 1);
  ASSERT_EQ(explorer_paste_entry(e, x, P("sub"), "", answer(true)), 1);
  // weakly_canonical makes the comparison ignore trailing separators and dot segments in the
  // stored path.
  EXPECT_EQ(fs::weakly_canonical(e.files.pathname), fs::weakly_canonical(P("sub")));
  EXPECT_EQ(names(P("sub/moved.sud")).size(), 4u);
}

// ---- puzzles ----

TEST_F(Explorer, PuzzleCopyCutPasteAndDelete) {
  struct Case {
    const char* name;
    std::function<void(Explorer&)> run;
    Names a, b;       // the two files afterwards
    int case_number;  // the loaded case of a.sud afterwards
  };
  // paste_puz returns the index of the first pasted case; a selection {k} pastes before case k, or
  // after it when the last argument is true. The loaded case index moves with inserts and deletes
  // in front of it, and becomes -1 when the loaded case itself is cut or deleted.
  const Case cases[] = {
      {"copy two into b before the second",
       [](Explorer& f) {
         EXPECT_EQ(copy_puz(f.e, f.x, f.P("a.sud"), {0, 3}, false), 2);
         EXPECT_EQ(paste_puz(f.e, f.x, f.P("b.sud"), {1}, false), 1);
       },
       {"a0", "a1", "a2", "a3"},
       {"b0", "a0", "a3", "b1"},
       2},
      {"cut one into b after the last",
       [](Explorer& f) {
         EXPECT_EQ(copy_puz(f.e, f.x, f.P("a.sud"), {1}, true), 1);
         EXPECT_EQ(f.names(f.P("a.sud")).size(), 4u);  // still there until pasted
         EXPECT_EQ(paste_puz(f.e, f.x, f.P("b.sud"), {1}, true), 2);
       },
       {"a0", "a2", "a3"},
       {"b0", "b1", "a1"},
       1},
      {"cut the loaded case within its file",
       [](Explorer& f) {
         EXPECT_EQ(copy_puz(f.e, f.x, f.P("a.sud"), {2}, true), 1);
         EXPECT_EQ(paste_puz(f.e, f.x, f.P("a.sud"), {0}, false), 0);
       },
       {"a2", "a0", "a1", "a3"},
       {"b0", "b1"},
       -1},
      {"paste before the loaded case moves it down",
       [](Explorer& f) {
         EXPECT_EQ(copy_puz(f.e, f.x, f.P("b.sud"), {0, 1}, false), 2);
         EXPECT_EQ(paste_puz(f.e, f.x, f.P("a.sud"), {1}, false), 1);
       },
       {"a0", "b0", "b1", "a1", "a2", "a3"},
       {"b0", "b1"},
       4},
      {"paste at the end line of an empty selection",
       [](Explorer& f) {
         EXPECT_EQ(copy_puz(f.e, f.x, f.P("b.sud"), {1}, false), 1);
         EXPECT_EQ(paste_puz(f.e, f.x, f.P("a.sud"), {4}, false), 4);
       },
       {"a0", "a1", "a2", "a3", "b1"},
       {"b0", "b1"},
       2},
      {"delete before the loaded case",
       [](Explorer& f) {
         EXPECT_EQ(del_puz(f.e, f.x, f.P("a.sud"), {0, 1}, f.answer(true)), 2);
       },
       {"a2", "a3"},
       {"b0", "b1"},
       0},
      {"delete the loaded case",
       [](Explorer& f) {
         EXPECT_EQ(del_puz(f.e, f.x, f.P("a.sud"), {2}, f.answer(true)), 1);
         EXPECT_EQ(f.asked, (Names{"Delete Puzzle(s)"}));
       },
       {"a0", "a1", "a3"},
       {"b0", "b1"},
       -1},
      {"delete answered no",
       [](Explorer& f) { EXPECT_EQ(del_puz(f.e, f.x, f.P("b.sud"), {0}, f.answer(false)), 0); },
       {"a0", "a1", "a2", "a3"},
       {"b0", "b1"},
       2},
      {"paste with two lines selected",
       [](Explorer& f) {
         copy_puz(f.e, f.x, f.P("a.sud"), {0}, true);
         EXPECT_EQ(paste_puz(f.e, f.x, f.P("b.sud"), {0, 1}, false), -1);
         EXPECT_NE(f.log().find("Select One Puzzle\n"), std::string::npos);
       },
       {"a0", "a1", "a2", "a3"},
       {"b0", "b1"},
       2},
      {"paste with an empty clipboard",
       [](Explorer& f) {
         EXPECT_EQ(paste_puz(f.e, f.x, f.P("b.sud"), {0}, false), -1);
         EXPECT_NE(f.log().find("Nothing to Paste\n"), std::string::npos);
       },
       {"a0", "a1", "a2", "a3"},
       {"b0", "b1"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.run(*this);
    EXPECT_EQ(names(P("a.sud")), c.a);
    EXPECT_EQ(names(P("b.sud")), c.b);
    EXPECT_EQ(e.files.case_number, c.case_number);
  }
}

// The record of case 3 is read straight from the file at 128 + 3 × 2000 bytes, taking a 2000-byte
// slot per case after a 128-byte start, so the moved case can be compared byte for byte.
TEST_F(Explorer, AMovedPuzzleKeepsItsContentAndId) {
  BinFile f(P("a.sud"), "rb");
  RecordHeader before;
  ASSERT_TRUE(read_record_header(f, 3, before));
  std::string slot = test::read_file(P("a.sud")).substr(128 + 3 * 2000, 2000);
  slot.resize(2000, '\0');  // the last slot of a file may stop at its used bytes
  ASSERT_EQ(copy_puz(e, x, P("a.sud"), {3}, true), 1);
  ASSERT_EQ(paste_puz(e, x, P("b.sud"), {0}, false), 0);
  BinFile g(P("b.sud"), "rb");
  RecordHeader after;
  ASSERT_TRUE(read_record_header(g, 0, after));
  EXPECT_EQ(after.id, before.id);
  EXPECT_TRUE(test::read_file(P("b.sud")).substr(128, 2000) == slot);
}

// full.sud has SUD_MAXCASE cases, so two more do not fit.
TEST_F(Explorer, APasteIntoAFullFileIsRefusedWithNothingLost) {
  Names many;
  for (int k = 0; k < SUD_MAXCASE; ++k) many.push_back("f" + std::to_string(k));
  make_file(P("full.sud"), many);
  const std::string full = test::read_file(P("full.sud")), a = test::read_file(P("a.sud"));
  ASSERT_EQ(copy_puz(e, x, P("a.sud"), {0, 1}, true), 2);
  // Both files stay byte for byte as they were, and the clipboard keeps the cut cases.
  EXPECT_EQ(paste_puz(e, x, P("full.sud"), {5}, false), -1);
  EXPECT_NE(log().find("File limit"), std::string::npos);
  EXPECT_EQ(test::read_file(P("full.sud")), full);
  EXPECT_EQ(test::read_file(P("a.sud")), a);
  // The clipboard still holds them: a paste elsewhere completes the cut.
  EXPECT_EQ(paste_puz(e, x, P("b.sud"), {0}, false), 0);
  EXPECT_EQ(names(P("b.sud")), (Names{"a0", "a1", "b0", "b1"}));
  EXPECT_EQ(names(P("a.sud")), (Names{"a2", "a3"}));
}

// An empty puzzle file has no puzzle to select: a paste fills it from its
// start. A file with puzzles still needs the one that marks the place.
TEST_F(Explorer, APasteFillsAnEmptyFile) {
  // In an empty file, pasting with no selection puts the cases at its start.
  ASSERT_TRUE(explorer_new_file(e, P(""), "empty"));
  ASSERT_EQ(copy_puz(e, x, P("a.sud"), {1, 2}, false), 2);
  EXPECT_EQ(paste_puz(e, x, P("empty.sud"), {}, true), 0);
  EXPECT_EQ(names(P("empty.sud")), (Names{"a1", "a2"}));
  EXPECT_EQ(paste_puz(e, x, P("b.sud"), {}, true), -1);
  EXPECT_NE(log().find("Select One Puzzle"), std::string::npos);
  EXPECT_EQ(names(P("b.sud")), (Names{"b0", "b1"}));
}

// A 600-case file is made so that both copy and delete meet their 500-item limit.
TEST_F(Explorer, SixHundredSelectedCopiesTheFirstFiveHundred) {
  Names many;
  for (int k = 0; k < 600; ++k) many.push_back("m" + std::to_string(k));
  make_file(P("many.sud"), many);
  std::vector<int> sel;
  for (int k = 0; k < 600; ++k) sel.push_back(k);
  // Only the first 500 selected cases are copied, and they are pasted in order from index 2, so m0
  // lands at 2 and m499 at 501.
  EXPECT_EQ(copy_puz(e, x, P("many.sud"), sel, false), 500);
  EXPECT_NE(log().find("Limit 500 Items\n"), std::string::npos);
  ASSERT_EQ(paste_puz(e, x, P("b.sud"), {2}, false), 2);
  const Names b = names(P("b.sud"));
  ASSERT_EQ(b.size(), 502u);
  EXPECT_EQ(b[2], "m0");
  EXPECT_EQ(b[501], "m499");
  // Delete also stops at 500, leaving 100 cases.
  EXPECT_EQ(del_puz(e, x, P("many.sud"), sel, answer(true)), 500);
  EXPECT_NE(log().find("Limit: 500 Deletes 3\n"), std::string::npos);
  EXPECT_EQ(names(P("many.sud")).size(), 100u);
}

// The inline comments on cases name the save commands. explorer_save returns the index the buffer
// was saved at and makes that file and index the current case; a.sud must not change.
TEST_F(Explorer, SavingTheBufferIntoAListedFileMakesItCurrent) {
  struct Case {
    int id, sel;
    Names b;
    int index;
  };
  const Case cases[] = {
      {219, 0, {"mine", "b1"}, 0},        // Save Puzzle to Selected
      {222, 1, {"b0", "mine", "b1"}, 1},  // Save Before Selected
      {221, 1, {"b0", "b1", "mine"}, 2},  // Save After Selected
      {220, 0, {"b0", "b1", "mine"}, 2},  // Save as New Puzzle
      {222, 2, {"b0", "b1", "mine"}, 2},  // before the "new case" line: appended
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TearDown();
    SetUp();
    EXPECT_EQ(explorer_save(e, P("b.sud"), c.sel, c.id, "mine"), c.index);
    EXPECT_EQ(names(P("b.sud")), c.b);
    EXPECT_EQ(e.files.filename, "b.sud");
    EXPECT_EQ(e.files.case_number, c.index);
    EXPECT_EQ(names(P("a.sud")), (Names{"a0", "a1", "a2", "a3"}));
  }
  // Refused: another command, or a file outside the roots; nothing changes.
  EXPECT_EQ(explorer_save(e, P("a.sud"), 0, 224, "x"), -1);
  EXPECT_EQ(explorer_save(e, outside + "/secret.sud", 0, 219, "x"), -1);
  EXPECT_EQ(e.files.filename, "b.sud");
  EXPECT_EQ(names(outside + "/secret.sud"), (Names{"s0"}));
}

// ---- opening, the list lines, loading, closing ----

TEST_F(Explorer, OpeningInThreeModesAndClosingEmptiesTheWorkDirectory) {
  // explorer_open returns 0 when it opens and otherwise a refusal code that explorer_refusal turns
  // into a title and text. Library view opens one pane in fast mode, and library edit opens two
  // panes.
  ExplorerState y;
  EXPECT_EQ(explorer_open(e, y, POP_LIBRARY_VIEW), 0);
  EXPECT_EQ(y.g_library, 1);
  EXPECT_EQ(y.twopane, 0);
  EXPECT_EQ(y.open_fast, 1);
  // A second library view gives code 3, and the explorer while the viewer is open gives code 2.
  EXPECT_EQ(explorer_open(e, y, POP_LIBRARY_VIEW), 3);
  EXPECT_EQ(explorer_open(e, y, POP_EXPLORER), 2);
  std::string title, text;
  explorer_refusal(y, 2, title, text);
  EXPECT_EQ(title, "Switch Windows");
  EXPECT_EQ(text, "Please exit the Library Viewer first.");
  // Copy a file and puzzles, then close: _temp and the clipboard are emptied.
  ASSERT_EQ(explorer_copy_entry(e, y, P("b.sud"), false), 1);
  ASSERT_EQ(copy_puz(e, y, P("a.sud"), {0}, false), 1);
  EXPECT_TRUE(exists(home + "/__temp__.cbf"));
  EXPECT_TRUE(exists(home + "/_temp/b.sud"));
  EXPECT_EQ(explorer_close(e, y, false), 0);
  EXPECT_FALSE(exists(home + "/__temp__.cbf"));
  EXPECT_TRUE(fs::is_empty(home + "/_temp"));
  EXPECT_EQ(y.g_popmeth, POP_NONE);
  EXPECT_EQ(explorer_open(e, y, POP_LIBRARY_EDIT), 0);
  EXPECT_EQ(y.twopane, 1);
  // A puzzle only in the buffer: save it first.
  explorer_close(e, y, false);
  // A puzzle held only in the buffer blocks opening the explorer with code 1.
  e.files.case_number = -1;
  EXPECT_EQ(explorer_open(e, y, POP_EXPLORER), 1);
  explorer_refusal(y, 1, title, text);
  EXPECT_EQ(text, "Please save the current puzzle first");
}

// The puzzle id is set from the file's record, so closing can find the case that was loaded before
// the explorer opened.
TEST_F(Explorer, ExitAndRestoreBringsBackTheCaseLoadedBefore) {
  {
    BinFile f(P("a.sud"), "rb");  // the loaded case's id, as a load records it
    RecordHeader r;
    ASSERT_TRUE(read_record_header(f, 2, r));
    e.files.puzzleid = r.id;
  }
  ExplorerState y;
  ASSERT_EQ(explorer_open(e, y, POP_EXPLORER), 0);
  ASSERT_TRUE(explorer_load_case(e, P("b.sud"), 1));
  // Closing with restore returns to a.sud case 2 and asks for a reload from the backup; closing
  // without it keeps the case loaded in the explorer.
  EXPECT_EQ(explorer_close(e, y, true), 1);  // a reload of the engine is due
  EXPECT_EQ(e.files.filename, "a.sud");
  EXPECT_EQ(e.files.case_number, 2);
  EXPECT_EQ(e.files.loadwhat, 3);  // the grid as it was, from the backup
  // Keep and Exit keeps the case loaded in the explorer.
  ASSERT_EQ(explorer_open(e, y, POP_EXPLORER), 0);
  ASSERT_TRUE(explorer_load_case(e, P("b.sud"), 1));
  EXPECT_EQ(explorer_close(e, y, false), 0);
  EXPECT_EQ(e.files.filename, "b.sud");
  EXPECT_EQ(e.files.case_number, 1);
}

// The loaded case's line is marked ==>, and the others are padded to line up.
TEST_F(Explorer, ListLinesAndLoadingACaseOfAnotherFile) {
  EXPECT_EQ(puzzle_list_lines(e, P("a.sud")), (Names{"1   a0", "2   a1", "3  ==>a2", "4   a3"}));
  EXPECT_EQ(puzzle_list_lines(e, P("b.sud")), (Names{"1   b0", "2   b1"}));
  e.files.case_number = -1;  // the puzzle lives only in the buffer
  // When the puzzle lives only in the buffer, every line is marked * and one more line, numbered
  // count + 1, offers a new case.
  EXPECT_EQ(puzzle_list_lines(e, P("a.sud")),
            (Names{"1  *a0", "2  *a1", "3  *a2", "4  *a3", "<new case 5>"}));
  e.files.case_number = 2;
  EXPECT_EQ(e.files.filename, "a.sud");  // listing another file leaves the current one
  EXPECT_EQ(e.files.g_ncase, 4);
  EXPECT_TRUE(explorer_load_case(e, P("b.sud"), 1));
  EXPECT_EQ(e.files.filename, "b.sud");
  EXPECT_EQ(e.files.case_number, 1);
  // An index past the end and a file outside the roots both fail to load and leave the current
  // file alone.
  EXPECT_FALSE(explorer_load_case(e, P("b.sud"), 7));
  EXPECT_FALSE(explorer_load_case(e, outside + "/secret.sud", 0));
  EXPECT_EQ(e.files.filename, "b.sud");
}

// ---- a cut that changed before its paste ----

TEST_F(Explorer, APasteRefusesACutEntryThatChangedAndKeepsBoth) {
  // Each change is made by a call that is not given the explorer's state (explorer_save and
  // explorer_rename_entry without x, or paste_puz on another ExplorerState). The paste must
  // therefore notice the change itself: it refuses and logs, keeps the source as it now is, and
  // drops the held cut, which the second paste confirms.
  struct Case {
    const char* name;
    std::string cut;                       // relative to home/puzzle
    std::function<void(Explorer&)> change;  // done by something that does not know of the cut
    std::string into;                       // where the paste goes, relative to home
    std::string pasted;                     // what the paste would have made
    std::string source;                     // a puzzle file at the cut place afterwards
    Names source_names;
  };
  const Case cases[] = {
      {"a puzzle saved into the cut file", "b.sud",
       [](Explorer& f) { ASSERT_EQ(explorer_save(f.e, f.P("b.sud"), 0, 219, "new"), 0); },
       "puzzle/sub",
       "puzzle/sub/b.sud", "b.sud", {"new", "b1"}},
      {"a puzzle file changed inside the cut directory", "sub",
       [](Explorer& f) { f.make_file(f.P("sub/c.sud"), {"c1"}); }, "library",
       "library/sub", "sub/c.sud", {"c0", "c1"}},
      {"puzzles pasted into the cut file", "b.sud",
       [](Explorer& f) {
         ExplorerState other;
         ASSERT_EQ(copy_puz(f.e, other, f.P("a.sud"), {0}, false), 1);
         ASSERT_EQ(paste_puz(f.e, other, f.P("b.sud"), {0}, false), 0);
       },
       "puzzle/sub", "puzzle/sub/b.sud", "b.sud", {"a0", "b0", "b1"}},
      {"the cut file renamed away and another renamed to its name", "b.sud",
       [](Explorer& f) {
         ASSERT_EQ(explorer_rename_entry(f.e, f.P("b.sud"), "gone"), 1);
         ASSERT_EQ(explorer_rename_entry(f.e, f.P("a.sud"), "b"), 1);
       },
       "puzzle/sub", "puzzle/sub/b.sud", "b.sud", {"a0", "a1", "a2", "a3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // sub/c.sud is made for every case, so the directory case has a file inside the cut that
    // make_file can then extend.
    make_file(P("sub/c.sud"), {"c0"});
    ASSERT_EQ(copy(P(c.cut), true), 1);
    c.change(*this);
    EXPECT_EQ(explorer_paste_entry(e, x, home + "/" + c.into, "", answer(true)), 0);
    EXPECT_NE(log().find("Paste refused: " + fs::path(c.cut).filename().string() +
                         " changed after the cut"),
              std::string::npos);
    EXPECT_FALSE(exists(home + "/" + c.pasted));
    EXPECT_EQ(names(P(c.source)), c.source_names);
    EXPECT_EQ(explorer_paste_entry(e, x, home + "/" + c.into, "", answer(true)), 0);  // nothing held
  }
}

// These calls are given x, so the explorer knows of the cut: touching the cut file cancels it at
// once, and the clipboard and cut source are emptied.
TEST_F(Explorer, SavingIntoOrRenamingACutEntryCancelsTheCut) {
  const std::function<int(Explorer&)> changes[] = {
      [](Explorer& f) { return explorer_save(f.e, f.x, f.P("b.sud"), 0, 220, "new") >= 0; },
      [](Explorer& f) { return explorer_rename_entry(f.e, f.x, f.P("b.sud"), "bee"); },
      [](Explorer& f) {
        return copy_puz(f.e, f.x, f.P("a.sud"), {0}, false) == 1 &&
               paste_puz(f.e, f.x, f.P("b.sud"), {0}, false) == 0;
      },
  };
  for (const auto& change : changes) {
    TearDown();
    SetUp();
    ASSERT_EQ(copy(P("b.sud"), true), 1);
    ASSERT_TRUE(change(*this));
    EXPECT_NE(log().find("Cut of b.sud cancelled"), std::string::npos);
    EXPECT_TRUE(x.held.empty());
    EXPECT_TRUE(x.cut_source.empty());
  }
  // An unrelated rename leaves the cut waiting.
  TearDown();
  SetUp();
  ASSERT_EQ(copy(P("b.sud"), true), 1);
  // A rename of another file leaves the cut waiting, so the later paste still moves b.sud.
  ASSERT_EQ(explorer_rename_entry(e, x, P("a.sud"), "other"), 1);
  EXPECT_EQ(explorer_paste_entry(e, x, P("sub"), "", answer(true)), 1);
  EXPECT_FALSE(exists(P("b.sud")));
  EXPECT_EQ(names(P("sub/b.sud")), (Names{"b0", "b1"}));
}

// Each case cuts puzzles, changes the same file with the explorer's state, then pastes. Only cut
// cases still present in the file are removed, and a cut case overwritten by a save stays under
// its new name while the copy still goes to b.sud.
TEST_F(Explorer, ACutOfPuzzlesRemovesOnlyTheCasesFoundAgain) {
  struct Case {
    const char* name;
    std::function<void(Explorer&)> run;
    Names a, b;
  };
  const Case cases[] = {
      {"cut, save before selected, paste after",
       [](Explorer& f) {
         ASSERT_EQ(copy_puz(f.e, f.x, f.P("a.sud"), {1}, true), 1);
         ASSERT_EQ(explorer_save(f.e, f.x, f.P("a.sud"), 0, 222, "new"), 0);
         EXPECT_EQ(paste_puz(f.e, f.x, f.P("a.sud"), {3}, true), 4);
       },
       {"new", "a0", "a2", "a1", "a3"},
       {"b0", "b1"}},
      {"cut, save after selected, paste before",
       [](Explorer& f) {
         ASSERT_EQ(copy_puz(f.e, f.x, f.P("a.sud"), {2}, true), 1);
         ASSERT_EQ(explorer_save(f.e, f.x, f.P("a.sud"), 0, 221, "new"), 1);
         EXPECT_EQ(paste_puz(f.e, f.x, f.P("a.sud"), {1}, false), 1);
       },
       {"a0", "a2", "new", "a1", "a3"},
       {"b0", "b1"}},
      {"cut, delete in front, paste before the first",
       [](Explorer& f) {
         ASSERT_EQ(copy_puz(f.e, f.x, f.P("a.sud"), {3}, true), 1);
         ASSERT_EQ(del_puz(f.e, f.x, f.P("a.sud"), {0}, f.answer(true)), 1);
         EXPECT_EQ(paste_puz(f.e, f.x, f.P("a.sud"), {0}, false), 0);
       },
       {"a3", "a1", "a2"},
       {"b0", "b1"}},
      {"the cut case overwritten by a save stays",
       [](Explorer& f) {
         ASSERT_EQ(copy_puz(f.e, f.x, f.P("a.sud"), {1}, true), 1);
         ASSERT_EQ(explorer_save(f.e, f.x, f.P("a.sud"), 1, 219, "over"), 1);
         EXPECT_EQ(paste_puz(f.e, f.x, f.P("b.sud"), {0}, false), 0);
       },
       {"a0", "over", "a2", "a3"},
       {"a1", "b0", "b1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.run(*this);
    EXPECT_EQ(names(P("a.sud")), c.a);
    EXPECT_EQ(names(P("b.sud")), c.b);
  }
}

// ---- what a paste replaces, and links inside a moved directory ----

TEST_F(Explorer, ADirectoryIsNeverReplacedByAFileNorAFileByADirectory) {
  // x.sud is a directory holding a puzzle file, and pasting b.sud under the name x targets it
  // because .sud is added.
  fs::create_directories(P("x.sud"));
  make_file(P("x.sud/inside.sud"), {"i0"});
  ASSERT_EQ(copy(P("b.sud"), false), 1);
  EXPECT_EQ(explorer_paste_entry(e, x, P(""), "x", answer(true)), 0);
  EXPECT_NE(log().find("Paste: x.sud is a directory; a file does not replace it"),
            std::string::npos);
  EXPECT_EQ(names(P("x.sud/inside.sud")), (Names{"i0"}));
  ASSERT_EQ(copy(P("sub"), true), 1);
  // A cut directory may not replace b.sud either; both refusals come before any question.
  EXPECT_EQ(explorer_paste_entry(e, x, P(""), "b.sud", answer(true)), 0);
  EXPECT_EQ(names(P("b.sud")), (Names{"b0", "b1"}));
  EXPECT_TRUE(fs::is_directory(P("sub")));
  EXPECT_TRUE(asked.empty());  // refused before any question
}

// rel.sud is relative within sub, abs.sud is absolute inside the roots, out.sud points outside and
// up.sud climbs above sub. Only the last two would stop working once sub is moved.
TEST_F(Explorer, LinksInsideAMovedDirectoryMoveAsLinksOrTheCutIsRefused) {
  make_file(P("sub/c.sud"), {"c0"});
  fs::create_symlink("c.sud", P("sub/rel.sud"));
  fs::create_symlink(P("a.sud"), P("sub/abs.sud"));
  fs::create_symlink(outside + "/secret.sud", P("sub/out.sud"));
  fs::create_symlink("../b.sud", P("sub/up.sud"));
  // The whole cut is refused, and nothing in sub is moved.
  EXPECT_EQ(copy(P("sub"), true), 0);
  EXPECT_NE(log().find("Cut refused: these links would stop working: out.sud, up.sud"),
            std::string::npos)
      << log();
  EXPECT_TRUE(exists(P("sub/out.sud")));
  // A copy leaves them out and says so.
  ASSERT_EQ(copy(P("sub"), false), 1);
  EXPECT_NE(log().find("Copy: links left out: out.sud, up.sud"), std::string::npos);
  ASSERT_EQ(explorer_paste_entry(e, x, home + "/library", "", answer(true)), 1);
  EXPECT_FALSE(exists(home + "/library/sub/out.sud"));
  EXPECT_TRUE(fs::is_symlink(home + "/library/sub/rel.sud"));
  fs::remove(P("sub/out.sud"));
  fs::remove(P("sub/up.sud"));
  // With those links removed, the cut moves the remaining links as links, their targets unchanged,
  // together with the real file.
  ASSERT_EQ(copy(P("sub"), true), 1);
  ASSERT_EQ(explorer_paste_entry(e, x, home + "/library", "moved", answer(true)), 1);
  EXPECT_FALSE(exists(P("sub")));
  EXPECT_EQ(fs::read_symlink(home + "/library/moved/rel.sud"), "c.sud");
  EXPECT_EQ(fs::read_symlink(home + "/library/moved/abs.sud"), P("a.sud"));
  EXPECT_EQ(names(home + "/library/moved/c.sud"), (Names{"c0"}));
}

}  // namespace
}  // namespace kelvo
