// Text export: exact grid layouts, the export buffer's limit, the logic report
// and eliminations text, the copy commands, the dump files, and round trips
// through the paste readers (puzzle line, pencil-mark grid, both together,
// logic report).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "control/engine.h"
#include "model/singles.h"
#include "io/export.h"
#include "io/paste.h"
#include "io/puzzle_text.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "support.h"

namespace kelvo {
namespace {

using Ids = std::vector<uint16_t>;

// Set ids come in four blocks of 81, in the order rows, columns, cells, boxes. Inside a row,
// column or box block the id is 9 per unit plus the digit, so R(5,1) is 4 and B(5,1) is 243 + 4 =
// 247. N takes a row and a column.
constexpr uint16_t R(int d, int r) { return static_cast<uint16_t>(9 * (r - 1) + d - 1); }
constexpr uint16_t C(int d, int c) { return static_cast<uint16_t>(81 + 9 * (c - 1) + d - 1); }
constexpr uint16_t N(int r, int c) { return static_cast<uint16_t>(162 + 9 * (r - 1) + c - 1); }
constexpr uint16_t B(int d, int b) { return static_cast<uint16_t>(243 + 9 * (b - 1) + d - 1); }
// A candidate index is 81 per row, 9 per column, plus the digit, so n / 9 is the cell and n % 9 is
// the digit. For example, cand(3,4,5) is 162 + 27 + 4 = 193.
constexpr int cand(int r, int c, int d) { return 81 * (r - 1) + 9 * (c - 1) + d - 1; }

constexpr const char* kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

struct Export : ::testing::Test {
  test::TestEngine t;
  Engine& e = *t;
  // Startup runs after the load, so every test begins from the engine's starting state for the new
  // grid.
  void load(const std::string& puzzle) {
    test::load_puzzle(e, puzzle);
    gr_startup(e);
  }
  // Each cell's possible digits (true or live), the state a paste must give back.
  std::vector<int> possible() const {
    std::vector<int> out(81);
    for (int n = 0; n < NCAND; ++n)
      if (e.cube.G99[n] & CUBE_STATE) out[n / 9] |= 1 << (n % 9);
    return out;
  }
  void add_path(const Ids& truths, const Ids& links) {
    // An empty link list is passed as a null pointer, not as the data of an empty vector.
    insert_path_busx(e, truths.data(), links.empty() ? nullptr : links.data(),
                     static_cast<int>(truths.size()), static_cast<int>(links.size()), 0);
    // The new path is the last one, so the path count is read only after the insert.
    e.cs.g_pathno = e.loop.g_pathcount - 1;
    select_path(e, e.cs.g_pathno);
  }
  // Every real set id is scanned in ascending order. Two bitmaps therefore give equal lists
  // whatever order their sets were added in.
  Ids sets_of(const uint8_t* bm) {
    Ids out;
    for (int id = 0; id < NREAL; ++id)
      if (bu_test(bm, id)) out.push_back(static_cast<uint16_t>(id));
    return out;
  }
  std::string log() const { return t.host.log_text(); }
};

TEST_F(Export, SolvedGridLayout) {
  load(kSolved);
  const std::string border = "+---------+---------+---------+\r\n";
  std::string want = border;
  for (int r = 0; r < 9; ++r) {
    // A bar and a space come before columns 1, 4 and 7, and a space comes before the others. Each
    // digit is followed by a space, so a box is 9 characters wide between bars.
    for (int c = 0; c < 9; ++c) want += std::string(c % 3 ? " " : "| ") + kSolved[9 * r + c] + " ";
    want += "|\r\n";
    if (r % 3 == 2) want += border;
  }
  EXPECT_EQ(pm_grid(e, nullptr), want);
  EXPECT_EQ(puzzle_line(e), kSolved);
}

TEST_F(Export, ColumnWidthsAndLogicMarks) {
  load(kSolved);
  uint8_t* g = e.cube.G99;
  // Cell r2c5 is index 13 in the cell count (row 2 gives 9, column 5 gives 4). Its block of nine
  // starts at 9 * 13.
  std::memset(g, CUBE_FALSE, 9);  // r1c1: 1 2 4 5, 2 assigned, 4 and 5 eliminated
  for (int d : {1, 2, 4, 5}) g[d - 1] = CUBE_LIVE;
  std::memset(g + 9 * 13, CUBE_FALSE, 9);  // r2c5: no candidate at all
  uint8_t kill[NCAND] = {};
  kill[1] = KZ_ASSIGN;
  kill[3] = kill[4] = KZ_ELIM;
  const std::string grid = pm_grid(e, kill);
  std::vector<std::string> lines;
  // The grid ends with CRLF, so splitting on it gives exactly the 13 printed lines and no empty
  // tail.
  for (size_t p = 0, q; (q = grid.find("\r\n", p)) != std::string::npos; p = q + 2)
    lines.push_back(grid.substr(p, q - p));
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "+----------------+---------+---------+");  // 8 + 1 + 1 + 6
  EXPECT_EQ(lines[1], "| 1(+2-45)  3  4 | 6  7  8 | 9  1  2 |");
  // A cell with no candidate prints as a dot. It is padded to the widened first column like the
  // other cells.
  EXPECT_EQ(lines[2], "| 6         7  2 | 1  .  5 | 3  4  8 |");
  EXPECT_EQ(lines[4], lines[0]);
  for (const std::string& l : lines) EXPECT_EQ(l.size(), lines[0].size()) << l;
}

TEST_F(Export, PrintGridForms) {
  load(test::read_puzzles("hard-500.txt", 1)[0]);
  const std::string line = puzzle_line(e), grid = pm_grid(e, nullptr);
  const std::string want[] = {line + "\r\n", grid + "\r\n", line + "\r\n\r\n" + grid + "\r\n"};
  // Type 1 prints the puzzle line, type 2 the pencil-mark grid, and type 3 both, joined by a blank
  // line. Clearing the buffer before each print keeps the outputs from piling up.
  for (int type = 1; type <= 3; ++type) {
    add_clipboard(e, nullptr, 0);
    print_grid(e, type);
    EXPECT_EQ(e.xport.cbuf, want[type - 1]) << type;
  }
  // The original givens lead when the puzzle lost one of them.
  save_puzzleo(e);
  char orig[82];
  get_puzzleo(e, orig);
  // This takes the first cell whose original value is a given. Making all nine of its digits live
  // means the current grid no longer holds that given.
  const int given = static_cast<int>(std::string(orig).find_first_not_of('0'));
  uint8_t* cell = e.cube.G99 + 9 * given;
  for (int d = 0; d < 9; ++d) cell[d] = CUBE_LIVE;
  add_clipboard(e, nullptr, 0);
  print_grid(e, 3);
  EXPECT_EQ(e.xport.cbuf, std::string(orig) + "\r\n\r\n" + puzzle_line(e) + "\r\n\r\n" +
                              pm_grid(e, nullptr) + "\r\n");
}

TEST_F(Export, ExportBufferLimit) {
  const std::string big(EXPORT_MAX - 2, 'x');
  // After the added newline the buffer is one character below EXPORT_MAX.
  EXPECT_EQ(add_clipboard(e, big.c_str(), 1), 1);
  EXPECT_EQ(add_clipboard(e, "ab", 0), 0);  // 8000 characters: refused whole
  EXPECT_NE(log().find("add_cb:over\n"), std::string::npos);
  EXPECT_EQ(e.xport.cbuf, big + "\n");
  // A single character still fits, which fills the buffer to exactly EXPORT_MAX.
  EXPECT_EQ(add_clipboard(e, "a", 0), 1);
  EXPECT_EQ(e.xport.cbuf.size(), EXPORT_MAX);
  // A null string with zero clears the buffer.
  add_clipboard(e, nullptr, 0);
  EXPECT_EQ(e.xport.cbuf, "");
}

// Copy with the menu command, paste the clipboard text into a fresh engine.
TEST_F(Export, PuzzleTextsPasteBack) {
  for (const std::string& p : test::read_puzzles("17clue-2000.txt", 5)) {
    for (int id : {157, 158, 159}) {
      load(p);
      // If digit 9 of r1c1 is live, it is struck. The pencil-mark forms must then carry the edit
      // across, while the puzzle line cannot.
      const uint8_t removed = e.cube.G99[cand(1, 1, 9)];  // a pencil-mark edit
      if (removed == CUBE_LIVE) e.cube.G99[cand(1, 1, 9)] = CUBE_FALSE;
      const std::string text = copy_text(e, id);
      ASSERT_FALSE(text.empty());
      test::TestEngine u;
      u->paste.pastebuf = text;
      ascii_multiple(*u);
      const std::vector<int> want = possible();
      std::vector<int> got(81);
      for (int n = 0; n < NCAND; ++n)
        if (u->cube.G99[n] & CUBE_STATE) got[n / 9] |= 1 << (n % 9);
      // Id 157 is the puzzle line only (see the next test), so only the placed digits are
      // compared. The other two forms must give back every cell's possible digits.
      if (id == 157) {
        EXPECT_EQ(puzzle_line(*u), puzzle_line(e)) << p;
      } else {
        EXPECT_EQ(got, want) << id << " " << p << "\n" << text << u.host.log_text();
      }
    }
  }
}

TEST_F(Export, CopyPostsTheClipboardCallback) {
  load(kSolved);
  const std::string text = copy_text(e, 157);
  EXPECT_EQ(text, std::string(kSolved) + "\r\n");
  EXPECT_EQ(e.xport.clip, text);
  ASSERT_EQ(t.host.count_callbacks(CB_CLIPBOARD), 1);
  EXPECT_EQ(t.host.callbacks.back().text, text);
  // Neither id yields text here, and empty results post no clipboard callback, as the unchanged
  // count shows.
  EXPECT_EQ(copy_text(e, 12), "");
  EXPECT_EQ(copy_text(e, 89), "");  // no logic to copy
  EXPECT_NE(log().find("Nothing to copy\n"), std::string::npos);
  EXPECT_EQ(t.host.count_callbacks(CB_CLIPBOARD), 1);
}

struct KillCase {
  std::vector<int> elim, assign;
  // In these cases bit 1 prints eliminations and bit 2 prints assignments. With flags 3,
  // eliminations come first.
  int flags;
  const char* text;
};

TEST_F(Export, EliminationsText) {
  const KillCase cases[] = {
      {{cand(1, 1, 5), cand(1, 2, 5), cand(1, 7, 5)}, {}, 1, "r1c127<>5, "},
      {{cand(2, 4, 3), cand(6, 4, 3)}, {}, 1, "r26c4<>3, "},
      {{cand(4, 4, 1), cand(4, 4, 2), cand(4, 4, 9)}, {}, 1, "r4c4<>129, "},
      {{cand(1, 1, 5), cand(1, 2, 5), cand(9, 9, 1)},
       {cand(3, 3, 7)},
       3,
       "r1c12<>5, r9c9<>1, r3c3=7, "},
      {{cand(1, 1, 5)}, {cand(3, 3, 7)}, 2, "r3c3=7, "},
  };
  for (const KillCase& c : cases) {
    uint8_t kill[NCAND] = {};
    for (int n : c.elim) kill[n] = KZ_ELIM;
    for (int n : c.assign) kill[n] = KZ_ASSIGN;
    EXPECT_EQ(print_kill(kill, c.flags), c.text);
  }
  uint8_t kill[NCAND] = {};
  // Nine candidates with distinct rows, columns and digits cannot merge. Adding bit 4 then breaks
  // the text into lines, and the first break lands between 65 and 80 characters.
  for (int r = 1; r <= 9; ++r) kill[cand(r, r, r)] = KZ_ELIM;  // nine lone groups
  const std::string wrapped = print_kill(kill, 5);
  ASSERT_NE(wrapped.find("\r\n"), std::string::npos);
  EXPECT_GT(wrapped.find("\r\n"), 65u);
  EXPECT_LT(wrapped.find("\r\n"), 80u);
}

// Box/line: digit 5 of row 1 lies in box 1 only, so the box's other 5s go.
// Only digit 5 is open, in rows 1 (columns 1-3) to 9.
struct Report : Export {
  void SetUp() override {
    // Seventy-five candidates stay live: the three 5s of row 1 and all 72 5s of rows 2 to 9.
    std::memset(e.cube.G99, CUBE_FALSE, NCAND);
    for (int r = 1; r <= 9; ++r)
      for (int c = 1; c <= 9; ++c)
        if (r > 1 || c <= 3) e.cube.G99[cand(r, c, 5)] = CUBE_LIVE;
    loadall(e);
    gr_startup(e);
    add_path({R(5, 1)}, {B(5, 1)});
    // The case name heads the report, as the "ab.. [1,1]" prefix checks.
    std::snprintf(e.files.last_case_name, sizeof e.files.last_case_name, "ab");
  }
};

TEST_F(Report, TruthLinkSolution) {
  const std::string text = print_solution(e, 0, false);
  EXPECT_EQ(text.substr(0, 30), "ab.. [1,1] 3 Candidates \n     ") << text;
  EXPECT_NE(text.find("1 Truths = {5R1}"), std::string::npos) << text;
  EXPECT_NE(text.find("\n     1 Links = {5b1}"), std::string::npos) << text;
  // The six eliminations are the 5s in rows 2 and 3 of box 1, which the box link covers but the
  // row truth does not.
  EXPECT_NE(text.find("\n     6 Eliminations --> r2c1<>5, r2c2<>5, r2c3<>5, r3c1<>5, "
                      "r3c2<>5, r3c3<>5, \n"),
            std::string::npos)
      << text;
}

TEST_F(Report, LongListsWrapSixToALine) {
  e.cube.G99[cand(1, 2, 5)] = e.cube.G99[cand(1, 3, 5)] = CUBE_FALSE;  // r1c1 is the 5 of row 1
  loadall(e);
  gr_startup(e);
  // Column 1 gives 8 eliminations (rows 2 to 9). Box 1 adds 4 more (r2c2, r2c3, r3c2, r3c3),
  // giving the 12 checked below. r1c1 becomes the assignment.
  add_path({R(5, 1)}, {C(5, 1), B(5, 1)});
  const std::string text = print_solution(e, 0, false);
  EXPECT_NE(text.find("1 Candidates \n"), std::string::npos) << text;
  gr_startup(e);
  // The truths hold 1 candidate from row 1 and 9 from row 2, which makes 10.
  add_path({R(5, 1), R(5, 2)}, {});  // fewer links than truths
  EXPECT_NE(print_solution(e, 0, false).find("10 Candidates, \n"), std::string::npos);
  // The text was taken before the second path was added, so this checks the 12-elimination report.
  // Its seventh entry wraps to a new line indented by five spaces.
  EXPECT_NE(text.find("\n     12 Eliminations, 1 Assignment --> r1c1=5, r2c1<>5, r2c2<>5, "
                      "r2c3<>5, r3c1<>5, r3c2<>5, \n     r3c3<>5,    r4c1<>5, "),
            std::string::npos)
      << text;
}

TEST_F(Report, PastesBackThroughSetLists) {
  // Logic with several sets per family, joined in the short form.
  gr_startup(e);
  // The truths mix all four families. R(1,2) is 9 and R(2,5) is 37.
  const Ids truths = {R(1, 2), R(1, 5), R(2, 2), R(2, 5), N(3, 3), C(7, 4), B(9, 9)};
  const Ids links = {C(1, 4), C(2, 4), C(1, 5), C(2, 5), N(7, 7), B(3, 1), R(7, 9)};
  add_path(truths, links);
  for (bool llong : {false, true}) {
    const std::string text = print_solution(e, 0, llong);
    test::TestEngine u;
    // The paste engine gets the same candidates, so the set text can be read against the same
    // grid.
    std::memcpy(u->cube.G99, e.cube.G99, NCAND);
    loadall(*u);
    gr_startup(*u);
    ASSERT_EQ(ascii_sets_text(*u, text.c_str()), 1) << text << u.host.log_text();
    EXPECT_EQ(sets_of(path_truths(u->ebuf, 0)), sets_of(path_truths(e.ebuf, 0))) << text;
    EXPECT_EQ(sets_of(path_links(u->ebuf, 0)), sets_of(path_links(e.ebuf, 0))) << text;
  }
  // In the short form, sets in one family merge their digits and lines ("12R25"). The long form
  // lists each set, line by line and then digit by digit. Both forms print rows, columns, cells
  // and boxes in that order.
  EXPECT_NE(print_solution(e, 0, false).find("{12R25 7C4 3N3 9B9}"), std::string::npos)
      << print_solution(e, 0, false);
  EXPECT_NE(print_solution(e, 0, true).find("{1R2 2R2 1R5 2R5 7C4 3N3 9B9}"), std::string::npos);
}

TEST_F(Report, AurPointsPasteBack) {
  e.cube.G99[cand(3, 4, 5)] |= CUBE_AUR;
  e.cube.G99[cand(3, 6, 5)] |= CUBE_AUR;
  const std::string text = print_solution(e, 0, false);
  EXPECT_NE(text.find("\n     AUR points {aur 5r3c4 5r3c6 }"), std::string::npos) << text;
  test::TestEngine u;
  std::memcpy(u->cube.G99, e.cube.G99, NCAND);
  // AUR bits are cleared in the copy, so finding them after the paste shows they came from the
  // text.
  for (uint8_t& b : u->cube.G99) b &= static_cast<uint8_t>(~CUBE_AUR);
  loadall(*u);
  gr_startup(*u);
  ASSERT_EQ(ascii_sets_text(*u, text.c_str()), 1);
  EXPECT_TRUE(u->cube.G99[cand(3, 4, 5)] & CUBE_AUR);
  EXPECT_TRUE(u->cube.G99[cand(3, 6, 5)] & CUBE_AUR);
}

TEST_F(Report, CopyFormats) {
  struct Form {
    int id;
    const char* has;
  };
  const Form forms[] = {
      {89, "Truths = {5R1}"},
      {90, "Links = {5b1}"},
      {91, "r2c123<>5, r3c123<>5, \r\n"},
      {93, "Logic Diagram, nrc=3r1c2\n      b15\n5R1:  5r1c1,5r1c2,5r1c3\n\n"},
      {94, "Logic Diagram, rcn=123\n      b15\n5R1:  115,125,135\n\n"},
      {95, "Logic Diagram, Symbols\n      b15\n5R1:  XXX\n\n"},
  };
  for (const Form& f : forms) {
    const std::string text = copy_text(e, f.id);
    EXPECT_NE(text.find(f.has), std::string::npos) << f.id << "\n[" << text << "]";
  }
}

TEST_F(Export, DumpFilesStartFreshThenAppend) {
  const std::string dir = test::make_temp_dir("dump");
  e.files.suddirname = dir;
  test::write_file(dir + "/xdump.txt", "old run\n");
  // A first flag of 1 starts the file anew, dropping the old run. A 0 appends, giving "one\ntwo".
  EXPECT_EQ(dump_string(e, "one", 1), 1);
  EXPECT_EQ(dump_string(e, "two", 0), 1);
  EXPECT_EQ(test::read_file(dir + "/xdump.txt"), "one\ntwo");
  EXPECT_EQ(solver_string(e, "s", 1), 1);
  EXPECT_EQ(test::read_file(dir + "/solver.txt"), "s\n");

  // The first call turns chaining on and the second turns it off and saves. The chain is appended
  // straight after "two", with a newline at its end.
  chain_display(e);
  chain_add_candidate(e, cand(3, 4, 5), 0, 0);
  chain_add_char(e, '|');
  // 'q' is dropped from the saved chain. The '|' and the candidate marks '=' and '*' are kept.
  chain_add_char(e, 'q');  // not a separator
  chain_add_candidate(e, cand(3, 7, 5), '=', '*');
  chain_display(e);
  EXPECT_EQ(test::read_file(dir + "/xdump.txt"), "one\ntwo(5)r3c4|=[*(5)r3c7]\n");
  EXPECT_NE(log().find("Chaining on\n"), std::string::npos);
  EXPECT_NE(log().find("Chaining off\n"), std::string::npos);
  EXPECT_NE(log().find("Chain saved in xdump.txt\n"), std::string::npos);

  e.files.suddirname = dir + "/missing";
  test::TestEngine fresh;
  fresh->files.suddirname = dir + "/missing";
  // When the directory does not exist, both writers return 0 and log that they could not open
  // their file.
  EXPECT_EQ(dump_string(*fresh, "x", 1), 0);
  EXPECT_EQ(solver_string(*fresh, "x", 1), 0);
  EXPECT_NE(fresh.host.log_text().find("Can't open dumpfile\n"), std::string::npos);
  EXPECT_NE(fresh.host.log_text().find("Can't open solver file\n"), std::string::npos);
}

}  // namespace
}  // namespace kelvo
