// Pasting puzzles, pencil-mark grids, templates and layers: what is accepted,
// the exact log lines, and that bad input leaves the puzzle exactly as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/singles.h"
#include "io/paste.h"
#include "io/paste_lines.h"
#include "io/paste_parse.h"
#include "io/puzzle_text.h"
#include "support.h"

namespace kelvo {
namespace {

using test::TestEngine;

const std::string kPuzzle =
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
const std::string kSolution =
    "652483917978162435314975628825736149791824563436519872269348751547291386183657294";

// The puzzle laid out in rows and boxes with the usual separators.
std::string framed(const std::string& p) {
  std::string out;
  for (int r = 0; r < 9; r++) {
    if (r % 3 == 0) out += "+-------+-------+-------+\n";
    for (int c = 0; c < 9; c++) {
      if (c % 3 == 0) out += "| ";
      out += p[9 * r + c];
      out += ' ';
    }
    out += "|\n";
  }
  return out + "+-------+-------+-------+\n";
}

// A pencil-mark grid of the cube: values and candidate runs in padded columns,
// box borders drawn with the given corner, line and side characters.
std::string pencil_grid(const uint8_t* g, char corner, char line, char side) {
  std::string border;
  for (int b = 0; b < 3; b++) border += corner + std::string(3 * 10 + 1, line);
  border += corner;
  border += '\n';
  std::string out;
  for (int r = 0; r < 9; r++) {
    if (r % 3 == 0) out += border;
    for (int c = 0; c < 9; c++) {
      if (c % 3 == 0) out += side, out += ' ';
      std::string cell;
      for (int d = 0; d < 9; d++) {
        const int s = g[81 * r + 9 * c + d] & 3;
        if (s == CUBE_TRUE) cell = std::string(1, char('1' + d));
      }
      if (cell.empty())
        for (int d = 0; d < 9; d++)
          if (g[81 * r + 9 * c + d] & 2) cell += char('1' + d);
      cell.resize(9, ' ');
      out += cell + ' ';
    }
    out += side;
    out += '\n';
  }
  return out + border;
}

// The puzzle's cube after one peer sweep, with every single candidate given a
// second one so that the printed grid reads back unchanged.
std::vector<uint8_t> candidate_cube(Engine& e, const std::string& p) {
  for (int i = 0; i < 81; i++) e.cube.SUD[i] = p[i] >= '1' && p[i] <= '9' ? p[i] - '0' : 0;
  move_sud_to_cube(e);
  clear_candidates(e, 0);
  for (int cell = 0; cell < 81; cell++) {
    int live = 0, truth = 0;
    for (int d = 0; d < 9; d++) {
      live += (e.cube.G99[9 * cell + d] & 3) == CUBE_LIVE;
      truth += (e.cube.G99[9 * cell + d] & 3) == CUBE_TRUE;
    }
    if (!truth && live == 1)
      for (int d = 0; d < 9; d++)
        if (!(e.cube.G99[9 * cell + d] & 2)) {
          e.cube.G99[9 * cell + d] = CUBE_LIVE;
          break;
        }
  }
  return {e.cube.G99, e.cube.G99 + 729};
}

std::string replace_all(std::string s, char from, char to) {
  for (char& c : s)
    if (c == from) c = to;
  return s;
}

// Keeps the first n digits of p, the rest become dots.
std::string first_digits(const std::string& p, int n) {
  std::string s = p;
  for (char& c : s)
    if (c != '.' && n-- <= 0) c = '.';
  return s;
}

std::string letter_template() {
  std::string t;
  for (int r = 0; r < 9; r++) {
    std::string row(9, '.');
    row[r] = char('A' + r);
    t += row + "\n";
  }
  return t;
}

// Everything a failed paste must leave alone.
struct Kept {
  std::vector<uint8_t> cube, sol;
  int have_solution, undo_size;
  std::vector<int32_t> puzzleo;
  explicit Kept(const Engine& e)
      : cube(e.cube.G99, e.cube.G99 + 729),
        sol(e.cube.SOL, e.cube.SOL + 81),
        have_solution(e.cube.have_solution),
        undo_size(e.undo.ud_size),
        puzzleo(e.cs.puzzleo, e.cs.puzzleo + 9) {}
  bool operator==(const Kept& o) const {
    return cube == o.cube && sol == o.sol && have_solution == o.have_solution &&
           undo_size == o.undo_size && puzzleo == o.puzzleo;
  }
};

int state(const Engine& e, int cell, int d) { return e.cube.G99[9 * cell + d] & 3; }

// A different valid puzzle already in the engine.
void preload(Engine& e) {
  std::string p = kSolution;
  for (int i = 0; i < 81; i += 4) p[i] = '.';
  e.paste.pastebuf = p;
  ascii_multiple(e);
  ASSERT_EQ(e.cube.have_solution, 1);
}

struct PasteCase {
  const char* what;
  std::string text;
  const char* log;
  std::function<void(const Engine&)> check;  // null: the paste must change nothing
};

TEST(Paste, MultipleTable) {
  auto given_r1c2 = [](const Engine& e) {
    EXPECT_EQ(state(e, 1, 4), CUBE_TRUE);
    EXPECT_EQ(state(e, 0, 5), CUBE_LIVE);
    EXPECT_EQ(e.cube.have_solution, 1);
    EXPECT_EQ(e.cs.puzzleo[0], 5 * 10 + 8 * 10000 + 3 * 100000 + 1 * 10000000 + 7 * 100000000);
  };
  const std::string sixteen = first_digits(kPuzzle, 16);
  const std::string six =
      replace_all(replace_all(replace_all(kPuzzle, '7', '.'), '8', '.'), '9', '.');
  const PasteCase cases[] = {
      {"dots", kPuzzle, "Input 1 puzzle \n", given_r1c2},
      {"zeros", replace_all(kPuzzle, '.', '0'), "Input 1 puzzle \n", given_r1c2},
      {"framed with separators", framed(kPuzzle), "Input 1 puzzle \n", given_r1c2},
      {"carriage returns", replace_all(framed(kPuzzle), '\n', '\r'), "Input 1 puzzle \n",
       given_r1c2},
      {"16 digits with dots is a layer", sixteen, "Input , 1 grid\nLayer Loaded\n",
       [](const Engine& e) {
         EXPECT_EQ(state(e, 1, 4), CUBE_LIVE);
         EXPECT_EQ(state(e, 1, 3), CUBE_FALSE);
         EXPECT_EQ(state(e, 0, 5), CUBE_FALSE);
       }},
      {"16 digits with zeros", replace_all(sixteen, '.', '0'), "Input , 1 grid\nImproper Grid\n",
       nullptr},
      {"6 different digits", six, "Input , 1 grid\nLayer Loaded\n",
       [](const Engine& e) { EXPECT_EQ(state(e, 1, 4), CUBE_LIVE); }},
      {"letter template", letter_template(), "Input , 1 grid\nTemlate Read\nTemplate Loaded\n",
       [](const Engine& e) {
         EXPECT_EQ(state(e, 0, 0), CUBE_LIVE);      // A -> 1 at r1c1
         EXPECT_EQ(state(e, 9 + 1, 1), CUBE_LIVE);  // B -> 2 at r2c2
         EXPECT_EQ(state(e, 1, 0), CUBE_FALSE);
       }},
      {"short text", "hello", "Puzzle not recognized\n", nullptr},
      {"empty", "", "Puzzle not recognized\n", nullptr},
      {"long garbage", std::string(120, '#'), "Input , 1 grid\nImproper Grid\n", nullptr},
      {"no solution", "11" + kPuzzle.substr(2), "Input 1 puzzle \nNo solution.\n", nullptr},
      {"puzzle after a short part", "x\n\n" + kPuzzle, "Puzzle not recognized\n", nullptr},
  };
  for (const PasteCase& k : cases) {
    SCOPED_TRACE(k.what);
    TestEngine t;
    Engine& e = *t;
    preload(e);
    e.files.case_number = 3;  // as if case 4 of a file were loaded
    t.host.logs.clear();
    const Kept before(e);
    e.paste.pastebuf = k.text;
    ascii_multiple(e);
    test::take_trace(e);  // the evaluation's trace lines
    EXPECT_EQ(t.host.log_text(), k.log);
    if (k.check) {
      k.check(e);
      EXPECT_EQ(e.undo.ud_size, before.undo_size + 1);
      EXPECT_EQ(e.files.case_number, -1);  // the pasted puzzle is only in the buffer
    } else {
      EXPECT_TRUE(Kept(e) == before);
      EXPECT_EQ(e.files.case_number, 3);
    }
  }
}

TEST(Paste, MessagesGoToTheLogWithTheirLevels) {
  TestEngine t;
  t->paste.pastebuf = "x";
  ascii_multiple(*t);
  t->paste.pastebuf = kPuzzle;
  ascii_multiple(*t);
  t->paste.pastebuf = "11" + kPuzzle.substr(2);
  ascii_multiple(*t);
  test::take_trace(*t);  // the evaluation's trace lines
  ASSERT_EQ(t.host.logs.size(), 4u);
  EXPECT_EQ(t.host.logs[0].second, 0x1004);
  EXPECT_EQ(t.host.logs[1].second, 0x1001);
  EXPECT_EQ(t.host.logs[3].second, 0x1003);
}

TEST(Paste, ReadersCalledDirectly) {
  struct Case {
    const char* what;
    std::function<int(Engine&)> run;
    const char* log;
  };
  const Case cases[] = {
      {"puzzle of 80 characters", [](Engine& e) { return ascii_game(e, kPuzzle.substr(1), 1); },
       "Bad Puzzle\n"},
      {"puzzle with a stray letter", [](Engine& e) { return ascii_game(e, kPuzzle + "x", 1); },
       "Bad Puzzle\n"},
      {"layer too short", [](Engine& e) { return ascii_layer(e, "1.2"); },
       "No grid\nImproper Layer\n"},
      {"layer of 80 cells", [](Engine& e) { return ascii_layer(e, std::string(80, '.') + "   "); },
       "Improper Layer\n"},
      {"grid too long", [](Engine& e) { return ascii_grid(e, std::string(1599, ' '), 1, 0); },
       "No Grid Found\n"},
      {"grid too short", [](Engine& e) { return ascii_grid(e, "123 456", 1, 0); },
       "No Grid Found\n"},
      {"grid missing a cell",
       [](Engine& e) {
         return ascii_grid(e, std::string(80 * 2, ' ') + "12 " + std::string(79, '.'), 1, 0);
       },
       "Improper Grid\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TestEngine t;
    Engine& e = *t;
    preload(e);
    t.host.logs.clear();
    const Kept before(e);
    EXPECT_EQ(k.run(e), 0);
    test::take_trace(e);  // the evaluation's trace lines
    EXPECT_EQ(t.host.log_text(), k.log);
    EXPECT_TRUE(Kept(e) == before);
  }
}

TEST(Paste, PencilGridRoundTripWithAndWithoutBorders) {
  struct Style {
    char corner, line, side;
  };
  for (Style s :
       {Style{'+', '-', '|'}, Style{'.', '-', ':'}, Style{'*', '-', '!'}, Style{' ', ' ', ' '}}) {
    SCOPED_TRACE(std::string(1, s.corner) + s.line + s.side);
    TestEngine t;
    Engine& e = *t;
    const std::vector<uint8_t> cube = candidate_cube(e, kPuzzle);
    const std::string text = pencil_grid(cube.data(), s.corner, s.line, s.side);
    std::memset(e.cube.G99, CUBE_LIVE, 729);
    e.paste.pastebuf = text;
    ascii_multiple(e);
    test::take_trace(e);  // the evaluation's trace lines
    EXPECT_EQ(t.host.log_text(), "Input , 1 grid\n");
    EXPECT_EQ(std::vector<uint8_t>(e.cube.G99, e.cube.G99 + 729), cube);
  }
}

TEST(Paste, TwoPuzzlesAndAGrid) {
  TestEngine t;
  Engine& e = *t;
  // The later state: eight more cells solved.
  std::string later = kPuzzle;
  int added = 0;
  for (int i = 0; i < 81 && added < 8; i++)
    if (later[i] == '.') later[i] = kSolution[i], added++;
  const std::vector<uint8_t> cube = candidate_cube(e, later);
  std::memset(e.cube.G99, CUBE_LIVE, 729);
  e.paste.pastebuf = kPuzzle + "\n\n" + later + "\n\n" + pencil_grid(cube.data(), '+', '-', '|');
  ascii_multiple(e);
  test::take_trace(e);  // the evaluation's trace lines
  EXPECT_EQ(t.host.log_text(), "Input 2 puzzles , 1 grid\n");
  for (int cell = 0; cell < 81; cell++) {
    const int d = kSolution[cell] - '1';
    if (kPuzzle[cell] != '.') {
      EXPECT_EQ(state(e, cell, d), CUBE_TRUE) << cell;
    } else if (later[cell] != '.') {
      EXPECT_EQ(state(e, cell, d), CUBE_LIVE) << cell;  // placed later: a candidate again
    }
  }
  EXPECT_EQ(e.cs.puzzleo[0], 5 * 10 + 8 * 10000 + 3 * 100000 + 1 * 10000000 + 7 * 100000000);
}

// kelvo-cli's reading: one line of 81 digits, dots and zeros is a puzzle
// whatever its givens; the paste command keeps its layer reading, and a text
// that is no such line reads as before.
TEST(Paste, APuzzleLineIsAPuzzleWhateverItsGivens) {
  const std::string sparse = "1.......2" + std::string(63, '.') + "3.......4";  // 4 givens
  std::string zeros = sparse;
  for (char& c : zeros)
    if (c == '.') c = '0';
  std::string one_digit(81, '.');
  for (int k = 0; k < 9; ++k) one_digit[10 * k] = '5';  // 9 givens of one digit, on a diagonal
  struct Case {
    const char* name;
    std::string text;
    int npuzzle_paste, npuzzle_lines;  // puzzles taken by the paste and by the line rule
    bool ambiguous;                    // a note is due
  };
  const Case cases[] = {
      {"a full puzzle", kPuzzle, 1, 1, false},
      {"four givens", sparse, 0, 1, true},
      {"four givens, zeros for empty cells", zeros, 0, 1, true},
      {"one digit only", one_digit, 0, 1, true},
      {"four givens, blanks and a line end around", "  " + sparse + " \r\n", 0, 1, true},
      {"a layer in rows", framed(sparse), 0, 0, false},
      {"82 cells", sparse + "1", 0, 0, false},
      {"the full puzzle in rows", framed(kPuzzle), 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(paste::plan_parts(c.text.c_str()).npuzzle, c.npuzzle_paste);
    const paste::Plan lines = paste::plan_parts(c.text.c_str(), true);
    EXPECT_EQ(lines.npuzzle, c.npuzzle_lines);
    EXPECT_EQ(!paste::reading_note(lines).empty(), c.ambiguous);
  }
  // Read as a puzzle: the four givens, every other cell open.
  for (const std::string& text : {sparse, zeros}) {
    uint8_t cube[729];
    std::string note;
    ASSERT_EQ(read_puzzle_text(text, cube, &note), "");
    EXPECT_NE(note.find("read as a puzzle"), std::string::npos);
    EXPECT_EQ(cube[9 * 0 + 0], 1);
    EXPECT_EQ(cube[9 * 8 + 1], 1);
    EXPECT_EQ(cube[9 * 72 + 2], 1);
    EXPECT_EQ(cube[9 * 80 + 3], 1);
    EXPECT_EQ(cube[9 * 1 + 4], 2);
  }
  // The engine's paste with the line rule loads it as a puzzle too.
  TestEngine t;
  t->paste.pastebuf = zeros;
  ascii_multiple_lines(*t);
  EXPECT_NE(t.host.log_text().find("Input 1 puzzle"), std::string::npos) << t.host.log_text();
  EXPECT_EQ(t->cube.G99[0], 1) << t.host.log_text();
}

}  // namespace
}  // namespace kelvo
