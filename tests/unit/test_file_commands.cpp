// The Load+Save menu's puzzle-file commands: where each save lands, how the
// loaded and selected case numbers follow, refusals that leave the file alone,
// deleting, switching to another puzzle file, and the compact layout of a small window.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "display/layout.h"
#include "control/engine.h"
#include "io/defaults.h"
#include "io/file_commands.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "sudfile_fixture.h"

namespace kelvo::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Three cases "case 0".."case 2", case 1 loaded and selected.
class FileCommandTest : public SudFileTest {
 protected:
  // Loops that call TearDown and then SetUp depend on this to start each row from the same
  // three-case file with case 1 loaded.
  void SetUp() override {
    SudFileTest::SetUp();
    fill(3);
    load(1);
  }
  // Loads case i, which must succeed with 1. It then copies the returned name and sets the loaded
  // and selected numbers to i, because these are the fields the file commands read. snprintf with
  // "%s" truncates to the buffer and always terminates it.
  void load(int i) {
    char name[SUD_NAMESIZE];
    ASSERT_EQ(load_test_case(*te, i, name, 1), 1);
    std::snprintf(te->files.last_case_name, sizeof te->files.last_case_name, "%s", name);
    te->files.case_number = te->files.csel_number = i;
  }
  // Rereads the case names from the file before returning them, so the list shows what a save or
  // delete wrote and not the cached gamenames.
  Names names() {
    load_casenames(*te);
    return te->files.gamenames;
  }
};

// Each row gives the command, the selection before saving, the slot it must write (the return
// value) and the names afterwards. For example, FILE_SAVE_AFTER with selection 0 writes slot 1 and
// pushes "case 1" and "case 2" down. Selections 3 and -1 append as slot 3. Both resaves overwrite
// slot 1.
TEST_F(FileCommandTest, EachSaveLandsWhereItsMenuItemSays) {
  struct Case {
    int id;
    int sel;
    int written;
    Names after;
  };
  const Case cases[] = {
      {FILE_SAVE_SELECTED, 0, 0, {"x", "case 1", "case 2"}},
      {FILE_SAVE_SELECTED, 3, 3, {"case 0", "case 1", "case 2", "x"}},   // the "new case" line
      {FILE_SAVE_SELECTED, -1, 3, {"case 0", "case 1", "case 2", "x"}},  // no selection
      {FILE_SAVE_BEFORE, 1, 1, {"case 0", "x", "case 1", "case 2"}},
      {FILE_SAVE_BEFORE, 3, 3, {"case 0", "case 1", "case 2", "x"}},
      {FILE_SAVE_AFTER, 0, 1, {"case 0", "x", "case 1", "case 2"}},
      {FILE_SAVE_AFTER, 2, 3, {"case 0", "case 1", "case 2", "x"}},  // after the last: appended
      {FILE_SAVE_AFTER, 3, 3, {"case 0", "case 1", "case 2", "x"}},
      {FILE_SAVE_NEW, 0, 3, {"case 0", "case 1", "case 2", "x"}},
      {FILE_RESAVE_NOTES, 2, 1, {"case 0", "x", "case 2"}},  // the loaded case, not the selection
      {FILE_RESAVE, 0, 1, {"case 0", "x", "case 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " sel " << c.sel);
    // Rebuilds the file and engine so no row sees the previous row's save.
    TearDown();
    SetUp();
    te->files.csel_number = c.sel;
    // The check below it expects ud_save_size to become 7, so a save marks the current undo
    // position as saved.
    te->undo.ud_size = 7;  // an edit since the load
    EXPECT_EQ(file_save(*te, c.id, "x"), c.written);
    EXPECT_EQ(names(), c.after);
    EXPECT_EQ(te->files.case_number, c.written);
    EXPECT_EQ(te->files.csel_number, c.written);
    EXPECT_STREQ(te->files.last_case_name, "x");
    EXPECT_EQ(te->undo.ud_save_size, 7);  // Exit has nothing to ask
    // The written slot is the loaded case now: a resave goes through.
    EXPECT_EQ(resave_refusal(*te), nullptr);
  }
}

// Caption and message are the same string for these commands. The text is prefilled with the
// loaded case's name, except the URL resave, which shows the stored address. A plain FILE_RESAVE
// opens no prompt, so file_prompt returns false.
TEST_F(FileCommandTest, PromptsShowTheirCaptionAndTheCurrentText) {
  std::snprintf(te->cs.urladdress, sizeof te->cs.urladdress, "https://a.b/c");
  struct Case {
    int id;
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {FILE_SAVE_SELECTED, "Save Puzzle to Selected", "case 1"},
      {FILE_SAVE_BEFORE, "Insert Puzzle Before", "case 1"},
      {FILE_SAVE_AFTER, "Insert Puzzle After.", "case 1"},
      {FILE_RESAVE_NOTES, "Resave Puzzle and Edit", "case 1"},
      {FILE_RESAVE_URL, "Resave Puzzle with URL", "https://a.b/c"},
  };
  for (const Case& c : cases) {
    FilePrompt p;
    ASSERT_TRUE(file_prompt(*te, c.id, p)) << c.id;
    EXPECT_EQ(p.caption, c.caption);
    EXPECT_EQ(p.message, c.caption);
    EXPECT_EQ(p.text, c.text);
  }
  FilePrompt p;
  EXPECT_FALSE(file_prompt(*te, FILE_RESAVE, p));
}

// First, with no loaded case (-1), the resave is refused and file_save returns -1. Then a second
// engine deletes case 0 from the same file, so slot 1 no longer holds the loaded case. Every
// resave variant is refused, the file keeps exactly the bytes the deletion left, and no URL is
// stored.
TEST_F(FileCommandTest, ResaveIsRefusedUnlessTheLoadedCaseIsInItsSlot) {
  const std::string before = bytes();
  te->files.case_number = -1;
  EXPECT_STREQ(resave_refusal(*te), "Can't resave this puzzle, please save as a new puzzle.");
  EXPECT_EQ(file_save(*te, FILE_RESAVE_NOTES, "x"), -1);

  // Another program removed case 0: slot 1 now holds "case 2".
  te->files.case_number = 1;
  // Copying the FileState points the second engine at the same path and file name, so its delete
  // changes the file without te knowing.
  TestEngine other;
  other->files = te->files;
  ASSERT_EQ(delete_test_case(*other, 0), 1);
  const std::string changed = bytes();
  EXPECT_STREQ(resave_refusal(*te), "The puzzle's file has changed, please save as a new puzzle.");
  EXPECT_EQ(file_save(*te, FILE_RESAVE, "x"), -1);
  EXPECT_EQ(file_save(*te, FILE_RESAVE_URL, "https://a.b"), -1);
  EXPECT_EQ(bytes(), changed);
  EXPECT_EQ(te->cs.urladdress[0], 0);
  // Confirms that the deletion really changed the file, so the equality two lines up proves the
  // refusals wrote nothing.
  EXPECT_NE(before, changed);
}

// Ctrl+S on a puzzle with no case (pasted, made, entered) adds a case; the
// case loaded before keeps its puzzle.
TEST_F(FileCommandTest, ResavingANewPuzzleAddsACase) {
  // save_command_for turns FILE_RESAVE into FILE_SAVE_NEW only when no case is loaded. Every other
  // id, and FILE_RESAVE with a loaded case, comes back unchanged.
  struct Case {
    int loaded;
    int id;
    int command;
  };
  const Case cases[] = {
      {-1, FILE_RESAVE, FILE_SAVE_NEW},
      {1, FILE_RESAVE, FILE_RESAVE},
      {-1, FILE_RESAVE_NOTES, FILE_RESAVE_NOTES},  // refused: it edits the case's own name
      {-1, FILE_SAVE_SELECTED, FILE_SAVE_SELECTED},
  };
  for (const Case& c : cases) {
    te->files.case_number = c.loaded;
    EXPECT_EQ(save_command_for(*te, c.id), c.command) << c.loaded << " " << c.id;
  }
  te->files.case_number = -1;
  // With no loaded case, the mapped command appends as slot 3 and that slot becomes the loaded
  // case.
  EXPECT_EQ(file_save(*te, save_command_for(*te, FILE_RESAVE), "new"), 3);
  EXPECT_EQ(names(), (Names{"case 0", "case 1", "case 2", "new"}));
  EXPECT_EQ(te->files.case_number, 3);
}

// Each row resaves slot 1 with a URL and keeps its name. urlflag[1] is set only for the https
// address. The stored text is capped at 99 bytes: the 140-character address (20 + 120) keeps its
// first 99. An empty URL stores nothing and clears the flag.
TEST_F(FileCommandTest, UrlResaveKeepsTheNameAndFlagsOnlyWebAddresses) {
  struct Case {
    std::string url;
    uint8_t flag;
    size_t stored;
  };
  const Case cases[] = {
      {"https://example.org/p?id=1", 1, 26},
      {"javascript:alert(1)", 0, 19},  // kept as text, never opened
      {"https://example.org/" + std::string(120, 'a'), 1, 99},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ASSERT_EQ(file_save(*te, FILE_RESAVE_URL, c.url), 1);
    EXPECT_EQ(names(), (Names{"case 0", "case 1", "case 2"}));
    EXPECT_EQ(te->files.urlflag[1], c.flag);
    EXPECT_EQ(strnlen(te->cs.urladdress, sizeof te->cs.urladdress), c.stored);
    // Reloading the case shows that the cut text is what the file holds, not just what the engine
    // kept in memory.
    load(1);
    EXPECT_EQ(std::string(te->cs.urladdress), c.url.substr(0, c.stored));
  }
  EXPECT_NE(log().find("kept but can't be opened"), std::string::npos);
}

// Save Logic as Pattern on an X-Wing (digit 3 of rows 4 and 6 in columns 5
// and 9): the sample case holds the givens and the pattern's candidates (with
// or without the three it eliminates); the grid, the loaded case and its
// resave stay as they were.
TEST_F(FileCommandTest, SampleHoldsThePatternAndLeavesTheGridAlone) {
  // Link indexes start at 81. 81 + 9 * 4 + 2 is column index 4 (column 5) with digit index 2
  // (digit 3). The truths 9 * 3 + 2 and 9 * 5 + 2 are rows 4 and 6 for digit 3. cand(r, c, d) is
  // the G99 index 81 * r + 9 * c + d, with zero-based row, column and digit.
  constexpr int kCol5 = 81 + 9 * 4 + 2, kCol9 = 81 + 9 * 8 + 2;
  const uint16_t truths[] = {9 * 3 + 2, 9 * 5 + 2}, links[] = {kCol5, kCol9};
  auto cand = [](int r, int c, int d) { return 81 * r + 9 * c + d; };
  const int elims[] = {cand(0, 4, 2), cand(2, 4, 2), cand(8, 4, 2)};
  const int corners[] = {cand(3, 4, 2), cand(3, 8, 2), cand(5, 4, 2), cand(5, 8, 2)};
  const std::string puzzle =
      "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";
  for (int id : {FILE_SAVE_PATTERN, FILE_SAVE_PATTERN_NO_ELIMS}) {
    SCOPED_TRACE(id);
    TearDown();
    SetUp();
    Engine& e = *te;
    load_puzzle(e, puzzle);
    gr_startup(e);
    // Builds the two-truth, two-link path and selects it with truths mode. The grid copy and
    // puzzleid taken next are compared after the save.
    insert_path_busx(e, truths, links, 2, 2, 0);
    e.cs.g_pathno = 0;
    e.cs.a_options = OPT_TRUTHS;
    uint8_t grid[NCAND];
    std::memcpy(grid, e.cube.G99, NCAND);
    const int64_t loaded_id = e.files.puzzleid;
    te->undo.ud_save_size = 0;
    te->undo.ud_size = 5;  // an unsaved edit

    FilePrompt p;
    ASSERT_TRUE(file_prompt(e, id, p));
    EXPECT_EQ(p.caption, "Save as Sample");
    EXPECT_EQ(p.message, "Save as Sample\n (Reload after saving to edit)");
    // The sample is appended as slot 3 and its name gets " (S)". Only the selection moves to it:
    // the loaded case, its name, its id and the undo save mark stay at case 1.
    EXPECT_EQ(file_save(e, id, "xwing"), 3);
    EXPECT_EQ(names(), (Names{"case 0", "case 1", "case 2", "xwing (S)"}));
    EXPECT_EQ(std::memcmp(grid, e.cube.G99, NCAND), 0);
    EXPECT_EQ(e.files.case_number, 1);
    EXPECT_EQ(e.files.csel_number, 3);
    EXPECT_STREQ(e.files.last_case_name, "case 1");
    EXPECT_EQ(e.files.puzzleid, loaded_id);
    EXPECT_EQ(e.undo.ud_save_size, 0);  // the grid itself is still unsaved
    EXPECT_EQ(resave_refusal(e), nullptr);

    char name[SUD_NAMESIZE];
    // Loading slot 3 replaces G99 with the sample. With eliminations it has 7 live candidates: the
    // 4 corners plus the 3 eliminations. Without them it has only the 4 corners, and the three are
    // false.
    ASSERT_EQ(load_test_case(e, 3, name, 1), 1);
    int live = 0;
    for (int n = 0; n < NCAND; ++n) live += (e.cube.G99[n] & CUBE_STATE) == CUBE_LIVE;
    for (int n : corners) EXPECT_EQ(e.cube.G99[n] & CUBE_STATE, CUBE_LIVE) << n;
    for (int n : elims)
      EXPECT_EQ(e.cube.G99[n] & CUBE_STATE, id == FILE_SAVE_PATTERN ? CUBE_LIVE : CUBE_FALSE);
    EXPECT_EQ(live, id == FILE_SAVE_PATTERN ? 7 : 4);
    EXPECT_EQ(e.cube.G99[cand(0, 8, 4)] & CUBE_STATE, CUBE_TRUE);  // a given stays
  }
}

// Without a path holding truths, the sample save returns -1 and adds no case. With one truth and
// no links, it succeeds even though a_options is not set. The 87-character name is stored without
// the " (S)" mark.
TEST_F(FileCommandTest, SampleNeedsLogicAndLongNamesGetNoMark) {
  Engine& e = *te;
  EXPECT_EQ(file_save(e, FILE_SAVE_PATTERN, "none"), -1);  // no path with truths
  EXPECT_EQ(names().size(), 3u);
  load_puzzle(e,
              "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2");
  gr_startup(e);
  const uint16_t truth[] = {9 * 3 + 2};
  insert_path_busx(e, truth, nullptr, 1, 0, 0);
  e.cs.g_pathno = 0;
  const std::string long_name(87, 'n');
  EXPECT_EQ(file_save(e, FILE_SAVE_PATTERN_NO_ELIMS, long_name), 3);
  EXPECT_EQ(names().back(), long_name);
}

// cut_text keeps at most the byte limit but never ends inside a UTF-8 sequence. "ab" plus the
// two-byte é is 4 bytes, and cutting at 3 would split é, so only "ab" remains. "a" plus é is
// exactly 3 bytes and stays whole. An ASCII name is cut to 91 bytes at CASE_NAME_MAX.
TEST(FileCommandText, CutsNeverSplitACharacter) {
  const std::string e_acute = "\xc3\xa9";
  EXPECT_EQ(cut_text("abc", 3), "abc");
  EXPECT_EQ(cut_text("abcd", 3), "abc");
  EXPECT_EQ(cut_text("ab" + e_acute, 3), "ab");
  EXPECT_EQ(cut_text("a" + e_acute, 3), "a" + e_acute);
  EXPECT_EQ(cut_text(std::string(100, 'n'), CASE_NAME_MAX).size(), 91u);
}

// Deleting a case before the loaded one shifts the loaded number down from 1 to 0. Deleting a case
// after it leaves it at 1. Deleting the loaded case asks the longer question and clears the number
// to -1.
TEST_F(FileCommandTest, DeleteMovesTheLoadedCaseNumber) {
  struct Case {
    int sel;
    int loaded_after;
    const char* question;
    Names after;
  };
  const char* current =
      "Deleting the current puzzle from file!\nPuzzle can be resaved elsewhere.\nDelete?";
  const Case cases[] = {
      {0, 0, "Delete ?", {"case 1", "case 2"}},
      {1, -1, current, {"case 0", "case 2"}},  // the puzzle stays in the buffer
      {2, 1, "Delete ?", {"case 0", "case 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sel);
    TearDown();
    SetUp();
    te->files.csel_number = c.sel;
    EXPECT_STREQ(delete_question(*te), c.question);
    EXPECT_EQ(delete_selected(*te), 1);
    EXPECT_EQ(names(), c.after);
    EXPECT_EQ(te->files.case_number, c.loaded_after);
  }
}

// The "new case" line gives no question, deletes nothing and leaves the bytes alone. In the second
// half, the file shrinks to one case while te still lists three, so deleting selection 2 fails,
// logs, and keeps both the file and the loaded number.
TEST_F(FileCommandTest, DeletingNoCaseChangesNothing) {
  const std::string before = bytes();
  te->files.csel_number = 3;  // the "new case" line
  EXPECT_EQ(delete_question(*te), nullptr);
  EXPECT_EQ(delete_selected(*te), 0);
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(te->files.case_number, 1);

  // Another program cut the file to one case; the list still shows three.
  TestEngine other;
  other->files = te->files;
  ASSERT_EQ(delete_test_case(*other, 2), 1);
  // Deleting 2 before 1 keeps the second index pointing at the intended case.
  ASSERT_EQ(delete_test_case(*other, 1), 1);
  const std::string cut = bytes();
  te->files.csel_number = 2;
  EXPECT_EQ(delete_selected(*te), 0);
  EXPECT_EQ(bytes(), cut);
  EXPECT_EQ(te->files.case_number, 1);
  EXPECT_NE(log().find("The puzzle was not deleted\n"), std::string::npos);
}

// header makes a zeroed buffer of the given size, with the count written at byte 0 and the version
// at byte 8. A file whose last slot ends 110 bytes short, a zero-byte file and an upper-case
// extension are all accepted.
TEST_F(FileCommandTest, OnlyWholePuzzleFilesCanBeSelected) {
  auto header = [](int count, int version, size_t size) {
    std::string b(size, '\0');
    auto* p = reinterpret_cast<uint8_t*>(b.data());
    put_i32(p, 0, count);
    put_i32(p, 8, version);
    return b;
  };
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // none: not created
    const char* why;    // start of the message, empty when accepted
  };
  const Case cases[] = {
      {"missing.sud", std::nullopt, "No such puzzle file"},
      {"notes.txt", read_file(path()), "Not a puzzle file (.sud)"},
      {"text.sud", std::string(300, 'x'), "Not a puzzle file"},
      {"short.sud", std::string(60, '\0'), "Not a puzzle file"},
      {"v2.sud", header(0, 2, 128), "Not a puzzle file"},
      {"neg.sud", header(-1, 1, 128), "Not a puzzle file"},
      {"huge.sud", header(2001, 1, 128), "File limit: 2000 puzzles\n"},
      {"cut.sud", header(5, 1, 128 + 2 * 2000), "The puzzle file is cut short"},
      {"empty.sud", header(0, 1, 128), ""},
      {"zero.sud", "", ""},  // made but never written: an empty puzzle file
      {"whole.sud", read_file(path()), ""},  // its last slot ends 110 bytes short
      {"UPPER.SUD", header(0, 1, 128), ""},
  };
  // A directory named like a puzzle file must be rejected before any content check.
  fs::create_directory(dir + "/d.sud");
  EXPECT_EQ(check_puzzle_file(dir + "/d.sud").rfind("The puzzle file is not a regular file", 0),
            0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = dir + "/" + c.name;
    if (c.bytes) write_file(p, *c.bytes);
    const std::string why = check_puzzle_file(p);
    // When a row expects a message, only its start is compared: rfind at position 0 returns 0 only
    // for a prefix match. Accepted files must give an empty message.
    if (*c.why)
      EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    else
      EXPECT_EQ(why, "");
  }
}

// A rejected file leaves every FileState field as it was and logs why. A new empty file gives 0
// cases, no loaded case and selection 0. Switching back returns the three-case count and loads
// case 0.
TEST_F(FileCommandTest, SelectingAFileSwitchesOrChangesNothing) {
  const FileState was = te->files;
  write_file(dir + "/bad.sud", std::string(300, 'x'));
  EXPECT_EQ(use_puzzle_file(*te, dir + "/bad.sud"), -1);
  EXPECT_EQ(te->files.filename, was.filename);
  EXPECT_EQ(te->files.pathname, was.pathname);
  EXPECT_EQ(te->files.case_number, 1);
  EXPECT_EQ(te->files.gamenames, was.gamenames);
  EXPECT_NE(log().find("Not a puzzle file: "), std::string::npos);

  fs::create_directory(dir + "/other");
  // new_case_file must return 1 here, or the switch below would test a missing file.
  ASSERT_EQ(new_case_file(*te, dir + "/other", "o.sud"), 1);
  EXPECT_EQ(use_puzzle_file(*te, dir + "/other/o.sud"), 0);
  EXPECT_EQ(te->files.pathname, dir + "/other");
  EXPECT_EQ(te->files.filename, "o.sud");
  EXPECT_EQ(te->files.case_number, -1);  // nothing to load: the puzzle stays in the buffer
  EXPECT_EQ(te->files.csel_number, 0);

  EXPECT_EQ(use_puzzle_file(*te, path()), 3);
  EXPECT_EQ(te->files.case_number, 0);
  EXPECT_EQ(te->files.gamenames, (Names{"case 0", "case 1", "case 2"}));
}

// load_number takes numbers 1 to g_ncase. 0, 4 and -1 return 0 and keep case 1 loaded. Number 3
// loads index 2, selects it and clears w_keystat.
TEST_F(FileCommandTest, LoadByNumberTakesOnlyCasesOfTheFile) {
  te->files.g_ncase = 3;
  for (int bad : {0, 4, -1}) {
    EXPECT_EQ(load_number(*te, bad), 0) << bad;
    EXPECT_EQ(te->files.case_number, 1);
  }
  EXPECT_NE(log().find("No puzzle number 4 in this file\n"), std::string::npos);
  te->loop.w_keystat = 1;
  EXPECT_EQ(load_number(*te, 3), 1);
  EXPECT_EQ(te->files.case_number, 2);
  EXPECT_EQ(te->files.csel_number, 2);
  EXPECT_EQ(te->loop.w_keystat.load(), 0);
}

// A window too small for the full layout shows the compact one without
// touching the display word; the full frame size follows the grid size only.
TEST(CompactLayout, SmallWindowShowsTheCompactLayoutAndKeepsTheDisplayWord) {
  // Each row gives the size bits of the display word and the full frame size they give. 0x0800 is
  // the compact bit tried with every size.
  struct Case {
    uint16_t grid_bits;
    int full_w, full_h;
  } cases[] = {{0x0000, 920, 768}, {0x2000, 812, 660}, {0x0200, 756, 596}, {0x2200, 700, 540}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid_bits);
    TestEngine te;
    Engine& e = *te;
    for (uint16_t compact_bit : {uint16_t(0), uint16_t(0x0800)}) {
      const uint16_t word = c.grid_bits | compact_bit;
      dfs_set_u16(e, DFS_DISPLAY, word);
      for (bool small : {false, true}) {
        e.loop.small_window = small;
        scale_board(e);
        // The layout is compact when the window is small or the word asks for it. A compact frame
        // is 615 wide, while full_frame_size and the stored word stay the same.
        EXPECT_EQ(e.lay.compact, small || compact_bit != 0);
        EXPECT_EQ(e.lay.FRAMX, e.lay.compact ? 615 : c.full_w);
        int w, h;
        full_frame_size(dfs_u16(e, DFS_DISPLAY), w, h);
        EXPECT_EQ(w, c.full_w);
        EXPECT_EQ(h, c.full_h);
        EXPECT_EQ(dfs_u16(e, DFS_DISPLAY), word);
      }
    }
  }
}

}  // namespace
}  // namespace kelvo::test
