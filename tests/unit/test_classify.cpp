// Method classification of analysed paths: real logic on real puzzles, with
// the expected method id, class text and rank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "control/engine.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "solver/arrangement_file.h"
#include "solver/catalogue.h"
#include "solver/method_tree.h"
#include "solver/class_internal.h"
#include "solver/classify.h"
#include "model/defaults_record.h"
#include "model/singles.h"
#include "display/grid.h"
#include "support.h"

namespace kelvo::test {
namespace {

// Shared puzzle given as 81 characters, one per cell in row order, with '.' for an empty cell;
// several cases of different tests analyse their sets over it.
constexpr const char* kPuzzle =
    "........5.4..8..3...2...18..9.7.8...3...6.......9.4.7...1...3...8..7..4.5.......2";

struct Case {
  // Label printed with each failed expectation, so that a failure inside the loop of check_cases
  // names the case it came from.
  const char* what;
  const char* puzzle;
  // Truths in upper case, links in lower case, each token a digit and a house letter with its
  // number, or a row and column around N for a cell; ascii_sets_text parses the braced list.
  const char* sets;
  // 1 when the logic was classified, 0 when it was not; a case with 0 still checks the id and text
  // that the classifier left in its state.
  int result;  // mm_classify's return
  int id;
  const char* text;
  // Compared with the path's rank only when PF_RANKED is set; -1 stands for the flag being clear,
  // so 0 and -1 are different expectations.
  int rank;  // -1: not ranked
};

// Analyses the sets over the puzzle as the display does, then classifies.
int classify(TestEngine& te, const Case& c) {
  // The cross reference has to be loaded before classifying, since the classifier's choices
  // between names depend on the method states it maps from ids.
  load_puzzle(*te, c.puzzle);
  load_cross_reference(*te);
  gr_startup(*te);
  // Failure to parse the sets is reported but not fatal, so the classification below still runs
  // and its mismatches show up as well.
  EXPECT_TRUE(ascii_sets_text(*te, c.sets)) << c.what;
  // Builds and analyses the path from the pasted sets as the display does; mm_classify then works
  // on the path at te->cs.g_pathno.
  perm_display_path(*te);
  // Its return value is the classify result that Case::result describes; the class id, text and
  // rank are read afterwards from te->solv.cls and the path record.
  return mm_classify(*te, te->cs.g_pathno, 99, MC_DISPLAY);
}

// Declared ahead of the tests that call it because its definition comes after them.
template <size_t N>
void check_cases(const Case (&cases)[N]);

TEST(Classify, RealLogic) {
  const Case cases[] = {
      {"basic X-Wing, rows", kPuzzle, "{3R46 3c59}", 1, 110, "X-Wing, Rows 3R46/3c59 ", 0},
      {"pointing", kPuzzle, "{3B5 3c5}", 1, 8, "Locked candidates, pointing", 0},
      {"X-Wing with a row link besides: mutant", kPuzzle, "{3R46 3c59 3r1}", 1, 117,
       "X-Wing, Mutant 3R46/3r13c59 ", 0},
      {"logic that proves nothing", kPuzzle, "{3R4 3c5}", 0, 0, "----", -1},
  };
  // N is deduced from the array, so adding a case to the list needs no other change.
  check_cases(cases);
}

// One real example per family, found on puzzles of the 17-clue list after
// singles (the grid is given by its placed digits) by the finder below.
TEST(Classify, Families) {
  // Each puzzle string is the grid after singles, and the sets were printed by
  // DISABLED_FindExamples below in the same "{truths links}" form, so a new line of its output can
  // be pasted here as a case.
  const Case cases[] = {
      {"single, hidden, box", ".7.....12.1.735.86...6...737.....3.....4..8..1.....2.....128735287...149.51...628",
       "{2B2 2r3 2c6 3n6}", 1, 2, "Single, Hidden, Box", 0},
      {"single, hidden, column", ".7.....12.1.735.86...6...737.....3.....4..8..1.....2.....128735287...149.51...628",
       "{2C4 2r4 4n4 2b5}", 1, 2, "Single, Hidden, Column", 0},
      {"single, hidden, row", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{7R6 7c1 6n1 7b4}", 1, 2, "Single, Hidden, Row", 0},
      {"single, naked", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{8N7 7r8 7c7 7b9}", 1, 3, "Single, Naked", 0},
      {"single, two house", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{6R8 6c3 8n3}", 1, 6, "Single, Two House", 0},
      {"single, three house", ".....2.14.184.5.7..24.1..58....217.51.....4.32.....8.1471...5326.214..8....25.14.",
       "{2R2 2n7}", 1, 6, "Single, Three House", 0},
      {"single, full house, row", ".......13...2...47.......82...761298..8...4.1.1....3.5283...7546.1347829....28136",
       "{5R8 5c2 5b7}", 1, 5, "Single, Full House, Row", 0},
      {"single, full house, column", "...3...1479.4.1.2641.2....7.4..136.5..1...4.3.....42.1164...7382..14.......83.142",
       "{9C9 9r8}", 1, 5, "Single, Full House, Column", 0},
      {"locked candidates, claiming", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{2R5 2b5}", 1, 9, "Locked candidates, claiming", 0},
      {"naked pair, locked", ".7.....13...5.1.72.1.872......4..9.11.7...345...1..2.789.7..154741...6......147..",
       "{1N4 1N6 6r1 9r1 6b2 9b2}", 1, 100, "Naked Pair, Locked", 0},
      {"naked triple , row", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{6N7 6N8 6N9 2r6 6r6 5b6}", 1, 102, "Naked Triple , Row", 0},
      {"naked triple , column", "....6..12.42.51....1..29.4517.6.24.....1..27..2....15....287561681...3272.7.16..4",
       "{1N2 7N2 9N2 3c2 5c2 9c2}", 1, 102, "Naked Triple , Column", 0},
      {"hidden pair, column", ".4.....1298.421...21.6..4..1..7.428.4.21......9.3.2641.71...3...59.4.1...24.1....",
       "{5C1 7C1 1n1 6n1}", 1, 101, "Hidden Pair, Column", 0},
      {"hidden pair, locked", ".7.....12.1.735.86...6...737.....3.....4..8..1.....2.....128735287...149.51...628",
       "{4B8 7B8 4r9 9n5 9n6}", 1, 101, "Hidden Pair, Locked", 0},
      {"hidden triple, box", "..6....122.8.31...9.1.62.4312.5.6......2.47..76.3..2..517...326...62.1..6.21.....",
       "{3B8 5B8 7B8 8n6 9n5 9n6}", 1, 103, "Hidden Triple, Box", 0},
      {"hidden triple, row", "....3..12.236......4.2.7.36416.23...8925..3..735...62.28....143...3.25..35....2..",
       "{1R5 4R5 6R5 5n5 5n6 5n9}", 1, 103, "Hidden Triple, Row", 0},
      {"box/line pair, row", ".7.....12.1.735.86...6...737.....3.....4..8..1.....2.....128735287...149.51...628",
       "{3R1 6B1 1n1 1n3}", 1, 108, "Box/Line Pair, Row", 0},
      {"box/line  triple, column", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{3C2 9C2 8B1 1n2 2n2 4n2}", 1, 108, "Box/Line  Triple, Column", 0},
      {"x-wing, columns", "3......125..2.83..2..7.3...6.31259..712...453....37261.3....82....5.273..2.3..1..",
       "{8C8 8C9 8r3 8r4}", 1, 110, "X-Wing, Columns 8C89/8r34 ", 0},
      {"swordfish, franken, rows", "..6....122.8.31...9.1.62.4312.5.6......2.47..76.3..2..517...326...62.1..6.21.....",
       "{4R7 8R7 9R7 4b8 8b8 9b8}", 1, 118, "Swordfish, Franken, Rows 489R7/489b8 ", 0},
      {"x-wing, mutant", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{2R5 7B5 7r5 2b5}", 1, 117, "X-Wing, Mutant 2R57B5/7r52b5 ", 0},
      {"swordfish, mutant", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{2R8 2R9 3B8 2c5 3c5 2b7}", 1, 118, "Swordfish, Mutant 2R893B8/23c52b7 ", 0},
      {"x-wing, sashimi, rows", "....6..12.42.51....1..29.4517.6.24.....1..27..2....15....287561681...3272.7.16..4",
       "{3R3 3R9 3c2 3c4 3b1}", 1, 130, "X-Wing, Sashimi, Rows", 1},
      {"x-wing, finned, columns", ".......123......641...4..8591...452......167..2....14....356491..14..8.6.6....2.7",
       "{6C1 6C5 6r1 6r6 6b5}", 1, 135, " X-Wing, Finned, Columns", 1},
      // Rows 2, 5 and 8 hold 2 in columns 2+6, 2+8 and 6+8, a closed cycle, and
      // r5c3 is the fin: the cycle's name goes first.
      {"x-cycle, finned, rows: a finned swordfish whose body is a loop",
       ".......12..36..........7...41..2.......5..3..7.....6..28.....4....3..5...........",
       "{2R2 2R5 2R8 2c2 2c6 2c8 2b4}", 1, 36, "X-Cycle, Finned, Rows", 1},
      {"swordfish, finned,columns", ".7....213.4..3.79.2.3.796.4697...43....3..9..3..9..1..73.1..569....638.7.6.7..3.1",
       "{1C1 1C3 1C6 1r2 1r5 1b5 1b7}", 1, 136, "Swordfish, Finned,Columns 1C136/1r251b57 ", 1},
      {"swordfish, sashimi columns", "....6..12.42.51....1..29.4517.6.24.....1..27..2....15....287561681...3272.7.16..4",
       "{5C1 5C2 5C6 5r5 5r9 5b1 5b8}", 1, 131, "Swordfish, Sashimi Columns 5C126/5r595b18 ", 1},
      {"swordfish, mutant sashimi, boxes", "....6..12.42.51....1..29.4517.6.24.....1..27..2....15....287561681...3272.7.16..4",
       "{3R3 3R9 5C4 3c2 3c4 3b1 5b8}", 1, 131, "Swordfish, Mutant Sashimi, Boxes 3R395C4/3c243b15b8 ", 1},
      {"skyscraper, rows, dual end", "5......171976.523....1.7.5.2157..8.3....5.4.1.....17.565.21.37..41.7.5.....5..1..",
       "{4R2 4R7 4c5 4c6 4c9 4b2 4b8}", 1, 34, "Skyscraper, Rows, Dual End", 1},
      {"skyscraper, columns, dual end", "5......171976.523....1.7.5.2157..8.3....5.4.1.....17.565.21.37..41.7.5.....5..1..",
       "{4C1 4C4 4r1 4r3 4r6 4b1 4b2}", 1, 34, "Skyscraper, Columns, Dual End", 1},
      {"two string kite", "....6..12.42.51....1..29.4517.6.24.....1..27..2....15....287561681...3272.7.16..4",
       "{5R9 5C6 5r5 5c2 5b8}", 1, 26, "Two String Kite", 1},
      {"two string kite,grouped", ".6.4..213.4..3168.213.689.4689...43.3..8..1.....3..8...361..5.8....437.6...68.3.1",
       "{9R1 9C4 9r8 9c1 9b2}", 1, 27, "Two String Kite,Grouped", 1},
      {"turbot fish", ".......16.4...5.......2.......6..43.2...1....3.....5.......37..1..8.......2......",
       "{2R4 2B8 2r7 2c6 2c9}", 1, 31, "Turbot Fish", 1},
      {"turbot fish, triple box", ".......16.4...5.......2.......6..43.2...1....3.....5.......37..1..8.......2......",
       "{2B5 2B6 2B8 2r6 2r7 2c6 2c9}", 1, 32, "Turbot Fish, Triple Box", 1},
      {"empty rectangle", ".......123......641...4..8591...452......167..2....14....356491..14..8.6.6....2.7",
       "{6R3 6B4 6r6 6c3 6c4}", 1, 28, "Empty Rectangle, Filled", 1},
      {"empty rectangle, filled", ".......123......641...4..8591...452......167..2....14....356491..14..8.6.6....2.7",
       "{6R3 6B4 6r6 6c3 6c4}", 1, 28, "Empty Rectangle, Filled", 1},
      {"double empty rectangle", ".......13.1..3..8737.1....9...2.613..31...9.....31.8..683571294...4.37.11.7...3.8",
       "{6R5 7B5 7B6 7r5 7r6 6b6}", 1, 29, "Double Empty Rectangle", 0},
      {"triple empty rectangle", ".......123......641...4..8591...452......167..2....14....356491..14..8.6.6....2.7",
       "{6B1 6B2 6B4 6r1 6r6 6c3 6c4}", 1, 30, "Triple Empty Rectangle", 1},
      {"x-chain", "....6..12.42.51....1..29.4517.6.24.....1..27..2....15....287561681...3272.7.16..4",
       "{5R9 5C1 5C6 5r5 5c2 5b1 5b8}", 1, 186, "X-Chain", 1},
      {"x-chain, grouped", ".......124...9...........54.7.2.....6.....4.....1.8...718......9...3.7..532......",
       "{1R2 1R5 1B8 1r9 1c3 1c6 1c9}", 1, 187, "X-Chain, Grouped", 1},
      {"x-cycle (loop)", ".......124...9...........54.7.2.....6.....4.....1.8...718......9...3.7..532......",
       "{1R2 1R5 1R8 1c3 1c6 1c9}", 1, 35, "X-Cycle (loop)", 0},
      {"kraken x-wing, columns", "...5...144...2..5.5...4.....158.4...74...25.1...1.54..1..45.732.542..1..23791.645",
       "{8R5 8C1 8C5 8r1 8r8 8c8 8b4}", 1, 163, "Kraken X-Wing, Columns", 1},
      {"continuous loop", ".7.....12.1.735.86...6...737.....3.....4..8..1.....2.....128735287...149.51...628",
       "{7R9 4C5 4C6 4r9 9n5 9n6 4b2}", 1, 177, "Continuous Loop, Grouped", 0},
      {"continuous loop, grouped", ".7.....12.1.735.86...6...737.....3.....4..8..1.....2.....128735287...149.51...628",
       "{7R9 4C5 4C6 4r9 9n5 9n6 4b2}", 1, 177, "Continuous Loop, Grouped", 0},
      {"continuous all box loop", "3......125..2.83..2..7.3...6.31259..712...453....37261.3....82....5.273..2.3..1..",
       "{5B7 7B7 5B9 5c3 7c3 5c9 7n3 9n3}", 1, 180, "Continuous All Box Loop", 0},
      {"xyz-wing", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{4N4 5N2 5N4 6r5 7r5 2b5 6b5}", 1, 42, "XYZ-Wing", 1},
      {"w-wing", ".6.4..213.4..3168.213.689.4689...43.3..8..1.....3..8...361..5.8....437.6...68.3.1",
       "{2N3 3N4 5B3 5r2 7r2 5r3 7b2}", 1, 56, "W-Wing", 1},
      {"m-wing type 7b", ".6.4..213.4..3168.213.689.4689...43.3..8..1.....3..8...361..5.8....437.6...68.3.1",
       "{5R3 2N3 7B3 5r2 7r2 3n8 5b2}", 1, 72, "M-Wing type 7B", 1},
      {"s-wing type 4c", ".7.....13...5.1.72.1.872......4..9.11.7...345...1..2.789.7..154741...6......147..",
       "{8R1 4R3 2N7 1n3 4b1 4b3 8b3}", 1, 86, "S-Wing type 4C", 1},
      {"s-wing type 3", ".7.....13...5.1.72.1.872......4..9.11.7...345...1..2.789.7..154741...6......147..",
       "{2N7 8B1 4B2 4r1 4r2 8r2 1n3}", 1, 81, "S-Wing type 3", 1},
      {"s-wing type 6", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{6R5 4N4 2B4 2r4 6n1 6b4 6b5}", 1, 89, "S-Wing type 6", 1},
      {"alc2 box-row (m-ring d)", ".6.4..213.4..3168.213.689.4689...43.3..8..1.....3..8...361..5.8....437.6...68.3.1",
       "{2N3 5B3 7B3 5r2 7r2 3n8}", 1, 16, "ALC2 Box-Row (M-Ring D)", 0},
      {"alc2 row-box (m-ring c)", "67.....1341.8.75..2..1...7....41.9....1...7...6....1..9..5.16.7387...251156.7.3..",
       "{4R9 8R9 7N8 9n6 4b9 8b9}", 1, 18, "ALC2 Row-Box (M-Ring C)", 0},
      {"loop, m-ring type a", ".....2.14.184.9....24.1...9....218.51.....4.32.....7.1471...9326.214.......29.14.",
       "{6R9 7R9 2N9 6c9 7c9 9n6 9n9}", 1, 51, "Loop, M-Ring type A", 0},
      {"loop, m-ring type b, grouped", "67.....1341.8.75..2..1...7....41.9....1...7...6....1..9..5.16.7387...251156.7.3..",
       "{4R9 7N8 8B8 8r7 9n6 4b9}", 1, 52, "Loop, M-Ring type B, grouped", 0},
      {"d.n.loop, l3", ".7.....12.1.735.86...6...737.....3.....4..8..1.....2.....128735287...149.51...628",
       "{7R9 4C5 1N6 9c6 9n5 9n6 4b2}", 1, 191, "D.N.Loop, L3", 1},
      {"kraken loop shape with a row AHS: ALS logic first", ".6.....13...731.68.1.568..4...4.68.11.6...345...1..2.674.6..15.621...4......146..",
       "{5R1 7R1 2N2 1n3 1n7 5b1 9b1}", 1, 229, "Single AHS Logic, grouped", 1},
      {"kraken row, loop", ".....2.14.184.9....24.1...9....218.51.....4.32.....7.1471...9326.214.......29.14.",
       "{7R8 6R9 3B8 3c6 8n6 9n6 9n9 7b9}", 1, 169, "Kraken Row, Loop", 1},
      {"branched chain shape with an AHS: ALS logic first", "..6....122.8.31...9.1.62.4312.5.6......2.47..76.3..2..517...326...62.1..6.21.....",
       "{4R6 5R6 1C9 5n9 6n3 6n9 5b6}", 1, 229, "Single AHS Logic, grouped", 1},
      {"looped chain shape with an AHS, reduced: ALS logic first", "......514......2838...5.9.....2.7....31............65.6.....7.....14.......37....",
       "{1C7 4C7 3B6 3r4 4n7 4n8 9n7 4b6}", 1, 236, "Single AHS Logic, Reduced, grouped", 1},
      {"rank 1 logic, reduced", "....6..12.42.51....1..29.4517.6.24.....1..27..2....15....287561681...3272.7.16..4",
       "{3R3 3R9 5R9 3c2 3c4 9n2 9n4 3b1}", 1, 248, "Rank 1 Logic, reduced", 1},
      {"other rank 0 logic", ".7.....12.1.735.86...6...737.....3.....4..8..1.....2.....128735287...149.51...628",
       "{4R7 2N1 2N7 4r2 9r2 4b7}", 1, 247, "Other Rank 0 Logic", 0},
      {"cannibalized logic", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{4R1 4R8 6R8 6c3 8n3 4b9}", 1, 249, "Cannibalized Logic", -1},
      {"uncovered candidates", ".......1.4...1....12...........514875.8...391.41398...31947526885.1.9......8.61.9",
       "{4R1 8R1 3C6 3b2}", 1, 250, "Uncovered Candidates", -1},
      {"xy-wing", "...352.18281479536...186.72.2.7.81.3...5.12.4.1..247..5728936411.8.453.7....178..",
       "{6N4 8N4 8N8 9r6 2r8 6c4 9c8}", 1, 41, "XY-Wing", 1},
      {"x-wing, rows", "67.....134138.75..29.1.3.7.73.41.9....13..7...6.7..13.9..5316873876..2511562783..",
       "{9R5 9R8 9c5 9c6}", 1, 110, "X-Wing, Rows 9R58/9c56 ", 0},
      {"x-wing, sashimi, columns", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{5C4 5C8 5r3 5r4 5b6}", 1, 130, "X-Wing, Sashimi, Columns", 1},
      {"swordfish, sashimi, rows", "475239816...5...47361874...9.43.726.1264.8.7.73.6.24..6..1237.4.4..8.1...1..4.6..",
       "{5R4 5R5 5R7 5c2 5c8 5b5 5b6}", 1, 131, "Swordfish, Sashimi, Rows 5R457/5c285b56 ", 1},
      {"swordfish, reduced f, rows", "67..32.1832.....7.48.7...32938.51.27.47.2.3...62.738..7.6...2932.43..78.8.32.71..",
       "{4R1 4R6 4R7 4c4 4c7 4b6 4b8}", 1, 150, "Swordfish, Reduced F, Rows 4R167/4c474b68 ", 1},
      {"complex swordfish, columns", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{7C2 7C4 7C8 7r3 7r4 7r5 7r6 7b4 7b5 7b6}", 1, 157, "Complex Swordfish, Columns 7C248/7r34567b456 ", 1},
      {"single, full house, box", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{4C8 4r9}", 1, 5, "Single, Full House, Box", 0},
      // r7c6 {2,7} - 2 in row 4 (r4c6, r4c9) - cell r4c9 - 7 in row 4 (r4c9,
      // r4c6, fin r4c4) - back to r7c6 in column 6: the fin in box 5 sees
      // what column 6 loses.
      {"finned loop", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{2R4 7R4 7N6 2c6 7c6 4n9 7b5}", 1, 183, "Finned Loop", 1},
      {"all cell rank 1 logic", "6738...12.12735.86...612.737..2..3...2.4.38..13....2.....128735287...1493519..628",
       "{2N1 3N2 7N1 4c1 9c1 4b1 9b1}", 1, 251, "All Cell Rank 1 Logic", 1},
      {"alc2 box-column (m-ring d), grouped", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{2R7 4N6 7B8 7r7 2c6 7c6 7n5}", 1, 17, "ALC2 Box-Column (M-Ring D), grouped", 0},
      {"alc2 column-box (m-ring c)", ".......13.1..3..8737.1...297982.6135.31...9.....31.8..683571294...483761147...358",
       "{2C5 9C5 9N6 1n5 9n5 2b8 9b8}", 1, 19, "ALC2 Column-Box (M-Ring C)", 0},
      {"m-wing type 1a", "...352.18281479536...186.72.2.7.81.3...5.12.4.1..247..5728936411.8.453.7....178..",
       "{6R8 9R8 6N4 9r6 6c4 9c8 8n2}", 1, 58, "M-Wing type 1A", 1},
      {"m-wing type 2a", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{5R3 4N4 7B3 7r4 5c4 7c9 3n8}", 1, 60, "M-Wing type 2A", 1},
      {"m-wing type 2b", "7..4...15...81..733.197..424782..391...1..4.71..7.45.65.764123....59716..1.3..75.",
       "{8R1 9C7 7N2 9r2 8c2 9c2 1n7}", 1, 61, "M-Wing type 2B", 1},
      {"m-wing type 3a", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{5R3 7C8 4N4 7r4 5c4 3n8 7b6}", 1, 63, "M-Wing type 3A", 1},
      {"m-wing type 4a", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{5R4 7C4 2N9 7r3 5c9 4n4 7b3}", 1, 65, "M-Wing type 4A", 1},
      {"m-wing type 5a", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{5R3 7C4 2N9 7r4 7c9 3n4 5b3}", 1, 67, "M-Wing type 5A", 1},
      {"m-wing type 6a", ".....2.14.184.9257.24.1..89.4..218.51.....4232....47.1471...9326921435788..297146",
       "{6R3 3C7 2N5 3r1 3n7 3b2 6b2}", 1, 69, "M-Wing type 6A", 1},
      {"m-wing type 7a", "..64.2318.215864...841..6..84.2..7.161.8..54.2..9418.6...7182641683249..472...183",
       "{3R5 9R5 4N8 3r4 5n3 3b5 9b6}", 1, 71, "M-Wing type 7A", 1},
      {"s-wing type 1a", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{5R4 7C8 3N4 7r3 5c4 4n9 7b6}", 1, 76, "S-Wing type 1A", 1},
      {"s-wing type 1b", "...23..151.245.376357.61...8.13..2547251.4.6.4..5.21.75..7236.1.1..457...7..1.5..",
       "{9R2 6C6 4N2 6r4 9c2 9c6 9n6}", 1, 77, "S-Wing type 1B", 1},
      {"s-wing type 2a", ".6..4..13...731.6831.568.24.3.4.68.11.6..7345...1.32.674368.15.621.754......146..",
       "{9R8 2R9 1N4 2c4 9c4 9n9 9b9}", 1, 79, "S-Wing type 2A", 1},
      {"s-wing type 4a", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{7R3 5R4 2N9 5c4 7c4 5c9 3n4 4n4 7b3}", 1, 84, "S-Wing type 4A", 1},
      {"s-wing type 6b", ".6.4..21394.23168.213.689.4689.1.43.3..8..1.....3..8...361..598...943726.9.6853.1",
       "{5R4 3N4 7B3 7r3 5c4 5c9 7c9 2n9 4n9}", 1, 91, "S-Wing type 6B", 1},
      {"x-cycle, grouped", "82..4..134.12.....6..1...423..4625.15143..2672..5173.4.42.31...1.....42..8..2413.",
       "{5R1 5C2 5C5 5r8 5b1 5b2}", 1, 187, "X-Cycle, Grouped", 0},
      {"skyscraper, columns", "35.8..42184.62....2..45.....381.2...512..684....5.821.193784562625.1....7842651..",
       "{6C2 6C7 6r3 6r6 6b6}", 1, 34, "Skyscraper, Columns", 1},
      {"swordfish, rows", "...437.216142..93727391.4...2..4371.1...6.2.44...21......6.2148.621.4.7..413..562",
       "{8R2 8R8 8R9 8c1 8c5 8c6}", 1, 111, "Swordfish, Rows 8R289/8c156 ", 0},
      {"complex swordfish, rows", "...56..21.1687.5...5.19..76475.21.6..21.86457...7451.25.243761.16.25.7.....61.2..",
       "{8R3 8R4 8R7 8c2 8c7 8c9 8b1 8b6}", 1, 157, "Complex Swordfish, Rows 8R347/8c2798b16 ", 1},
      {"swordfish, 3-way overlap", ".5.4.6.21.6172.4...241...764.29..165...6..3.25.62..7..6..34125828.5..6141458629..",
       "{8R2 8R6 8C3 8r5 8c6 8c8 8b1 8b5}", 1, 157, "Swordfish, 3-Way Overlap 8R268C3/8r58c688b15 ", 2},
      {"swordfish, reduced s columns", "...437.216142..93727391.4...2..4371.1...6.2.44...21......6.2148.621.4.7..413..562",
       "{8C2 8C7 8C8 8r1 8r5 8r6 8b3}", 1, 150, "Swordfish, Reduced S Columns 8C278/8r1568b3 ", 1},
      {"mutant kraken x-wing, boxes", "67..32.1832.....7.48.7...32938.51.27.47.2.3...62.738..7.6...2932.43..78.8.32.71..",
       "{6R3 6B6 6B8 6r5 6c5 6c6 6c7}", 1, 163, "Mutant Kraken X-Wing, Boxes", 1},
      {"xy-ring, continuous", ".6..4..13...731.6831.568.24.3.4.68.11.6..7345...1.32.674368.15.621.754......146..",
       "{2N2 2N7 3N3 3N7 5r2 7r3 9b1 9b3}", 1, 49, "XY-Ring, continuous", 0},
      {"w-ring, continuous, grouped", ".6..4..13...731.6931.569.24.3.4.69.11.6..7345...1.32.674369.15.681.754......146..",
       "{8R5 2C5 1N4 1N6 2r1 8r1 2b5 8b5}", 1, 47, "W-Ring, continuous, grouped", 0},
      {"w-ring, continuous, locked", ".6..4..13...731.6831.568.24.3.4.68.11.6..7345...1.32.674368.15.621.754......146..",
       "{2R7 2R9 1N4 1N6 2r1 9r1 2c4 2c6 2b9}", 1, 48, "W-Ring, continuous, locked", 0},
      {"d.n.loop, grouped", "6738...12.12735.86...612.737..2..3...2.4.38..13....2.....128735287...1493519..628",
       "{4R2 9R2 5N1 5B1 5r3 5c1 9c1 2n7 3n3 4b1}", 1, 192, "D.N.Loop, Grouped", 1},
      {"d.n.loop, dual end", ".......124...9...........54.7.2.....6.....4.....1.8...718......9...3.7..532......",
       "{1R2 2R2 1C1 8B4 2c2 8c2 2n2 2n6 4n1 5n2 1b1}", 1, 190, "D.N.Loop, Dual End", 1},
      {"mixed logic 1-ahs loop", ".7..4..13...531.72.1.872.96...4.79.11.7...345...1.32.78937.6154741..56......147..",
       "{3R9 8R9 9R9 9B2 9r1 9n4 9n8 9n9 8b9}", 1, 210, "Mixed Logic 1-AHS Loop", 0},
      {"mixed logic 1-als loop", "47..2..132198374563..1...727..21.6....1...7...4.7..1..9..481567687...2411546723..",
       "{1N4 1N7 5B1 8B1 5r1 8r1 9r1 5c3 8c3 1n3 3n3}", 1, 211, "Mixed Logic 1-ALS Loop", 0},
      {"mixed logic 2-ahs loop", "3......125..2.83..2..7.3...6431259..7128..453.5.437261.3...182.1..5.273..2.3..1..",
       "{7R7 7R9 5C3 5B9 7c3 5c9 7n3 9n3 7b8}", 1, 212, "Mixed Logic 2-AHS Loop", 0},
      {"single als logic, reduced", "3......125..2.83..2..7.3...6431259..7128..453.5.437261.3...182.1..5.273..2.3..1..",
       "{1N4 1N7 3N7 5B2 5r1 6r1 5r3 3n5 9b2 6b3}", 1, 235, "Single ALS Logic, Reduced", 1},
      {"continuous all row loop", "3......125..2.83..2..7.3...6431259..7128..453.5.437261.3...182.1..5.273..2.3..1..",
       "{5R7 7R7 5R9 7R9 7c3 5c9 7n3 9n3 7b8}", 1, 181, "Continuous All Row Loop", 0},
      {"als-xz rule, double link", "67.....134138.75..29.1.3.7.73.41.9....13..7...6.7..13.9..5316873876..2511562783..",
       "{1N3 1N7 3N3 3N7 5c3 8c3 4b3 8b3}", 1, 205, "ALS-XZ Rule, Double Link", 0},
      {"reduced single-ALS cell logic with several plain sets", "67..3..12.236..7...4.2.7.36416723...8925..37.735...62.2879..143.6.3.25..35....26.",
       "{3N7 4N7 4N8 4N9 8c7 9c7 5b6 8b6 9b6}", 1, 0, "ALS", 1},
      {"naked quad, box, one link of each kind", "..6....122.8.316..9.1.62.4312.576.3....2.476.76.3..2..517...326...62.1..6.21.....",
       "{1N7 2N8 2N9 3N7 7r2 8c7 5b3 9b3}", 1, 104, "Naked Quad , Box", 0},
      {"extended wxyz-wing: the Sue de Coq shape of four cells", "..6....122.8.316..9.1.62.4312.576.3....2.476.76.3..2..517...326...62.1..6.21.....",
       "{2N8 2N9 3N4 3N7 7r2 8r3 7b2 5b3 9b3}", 1, 44, "Extended WXYZ-Wing", 1},
      {"xy-chain, dual end", "..64.2318.215864...841..6..84.2..7.161.8..54.2..9418.6...7182641683249..472...183",
       "{1N5 5N5 4N6 9N6 7c5 9c5 5c6 9c6 9b2 3b5 9b8}", 1, 189, "XY-Chain, Dual End", 1},
      // Overlapping truths: rows 8 and columns 4 and 6 share candidates.
      {"grouped turbot chain", kPuzzle, "{3R8 3C4 3C6 3b2 3b8}", 1, 193, "Grouped Turbot Chain",
       -1},
      // 5 in row 8 overlaps the cell r8c6: not classified.
      {"overlap truths with a cell truth",
       "....6..12.42.51....1..29.4517.6.24.....1..27..2....15....287561681...3272.7.16..4",
       "{5R8 8N6 5b8 4r8}", 0, 251, "Overlap Truths", -1},
      // An XY-Wing with two bivalue cells beside it, each in two links of
      // its own: two more links than truths.
      {"rank 3 logic", "...352.18281479536...186.72.2.7.81.3...5.12.4.1..247..5728936411.8.453.7....178..",
       "{6N4 8N4 8N8 1N7 8N2 9r6 2r8 6c4 9c8 4r1 9r1 6c2 9c2}", 1, 251, "Rank 3 Logic", 3},
      {"xy-chain", "..64.2318.215864...841..6..84.2..7.161.8..54.2..9418.6...7182641683249..472...183",
       "{5N5 1N5 1N2 6N2 9r1 3r5 5c2 7c5 3b4}", 1, 188, "XY-Chain", 1},
  };
  // Every case runs on a fresh TestEngine inside check_cases, so no case's cross reference, buffer
  // or class state leaks into the next.
  check_cases(cases);
}

// Pencil-mark grids: the marks of kPuzzle with a few candidates removed by
// hand, so that the pattern stands alone.
constexpr const char* kSueDeCoqGrid =
    "16789 1367 367 13 12349 123679 24679 269 5 67 4 5679 1256 8 125679 2679 3 679 679 3567 2 "
    "3456 3459 35679 1 8 4679 1246 9 456 7 1235 8 2456 1256 1346 3 1257 4578 125 6 125 24589 "
    "1259 1489 1268 1256 568 9 1235 4 2568 7 1368 24679 267 1 24568 2459 2569 3 569 6789 269 8 "
    "369 12356 7 123569 569 4 169 5 367 34679 13468 1349 1369 6789 169 2";
// r1c1 {1,8} is the stem; the petals are r1c3 {3,6,8} + r8c3 {3,6} in column 3
// and r6c1 {1,2,6} + r6c7 {2,6} in row 6; both hold 6, which r6c3 sees.
constexpr const char* kDeathBlossomGrid =
    "18 1367 368 12346 12349 123679 24679 269 5 1679 4 5679 1256 8 125679 2679 3 679 679 3567 2 "
    "3456 3459 35679 1 8 4679 1246 9 456 7 1235 8 2456 1256 1346 3 1257 4578 125 6 125 24589 "
    "1259 1489 126 1256 568 9 1235 4 26 7 1368 24679 267 1 24568 2459 2569 3 569 6789 269 8 36 "
    "12356 7 123569 569 4 169 5 367 34679 13468 1349 1369 6789 169 2";
// r1c1 {1,7,8} is the kraken cell: 1 makes r4c1 {1,6} a 6, 7 makes r1c3 {6,7}
// a 6, and 8 leaves box 4 its 8 in r6c3 only; r6c3 is never 6.
constexpr const char* kKrakenCellGrid =
    "178 1367 67 12346 12349 123679 24679 269 5 1679 4 5679 1256 8 125679 2679 3 679 679 3567 "
    "2 3456 3459 35679 1 8 4679 16 9 456 7 1235 8 2456 1256 1346 3 1257 457 125 6 125 24589 1259 "
    "1489 1268 1256 568 9 1235 4 2568 7 1368 24679 267 1 24568 2459 2569 3 569 6789 269 8 369 "
    "12356 7 123569 569 4 169 5 367 34679 13468 1349 1369 6789 169 2";

// The grids here are candidate lists of 81 space-separated cells in row order rather than placed
// digits, so the pattern is not hidden behind other logic the classifier would see first.
TEST(Classify, HandBuiltPatterns) {
  const Case cases[] = {
      // r1c2 {1,3,6,7} and r1c3 {3,6,7} hold four digits in two cells: 1 and 3
      // go with r1c4 {1,3} in row 1, 6 and 7 with r2c1 {6,7} in box 1.
      {"sue de coq", kSueDeCoqGrid, "{1N2 1N3 1N4 2N1 1r1 3r1 6b1 7b1}", 1, 202, "Sue De Coq", 0},
      {"death blossom", kDeathBlossomGrid, "{1N1 1N3 6N1 6N7 8N3 2r6 6r6 1c1 3c3 6c3 8b1}", 1,
       218, "Death Blossom", 1},
      {"kraken cell, rank 2", kKrakenCellGrid, "{1N1 4N1 1N3 8B4 1c1 7r1 8c1 6b4 6c3 6n3}", 1,
       172, "Kraken Cell, 3-Way Overlap", 2},
  };
  // Same check as the real-puzzle cases: result, id, class text and rank.
  check_cases(cases);
}

// The 35 unsolved cells of a grid (all but r9c9) as truths, with the links
// they need: the one permutation places every cell, so the logic eliminates
// its own truth candidates. One more truth is past the classifier's limit:
// the path is left as it was.
TEST(Classify, TruthCountLimit) {
  // Cannibalized logic with 35 cell truths: the one permutation covers every cell, so the truth
  // candidates themselves are eliminated.
  const Case c{"35 truths", "67..32.1832.....7.48.7...32938.51.27.47.2.3...62.738..7.6...2932.43..78.8.32.71..",
               "{1N3 1N4 1N7 2N3 2N4 2N5 2N6 2N7 2N9 3N3 3N5 3N6} "
               "{3N7 4N4 4N7 5N1 5N4 5N6 5N8 5N9 6N1 6N4 6N8 6N9} "
               "{7N2 7N4 7N5 7N6 8N2 8N5 8N6 8N9 9N2 9N5 9N8 4r2} "
               "{5r2 9r2 5r3 6r3 9r3 6r5 1r6 4r6 9r6 5r7 5r8 9r8} "
               "{5r9 9r9 1c5 8c5 9c5 5c6 6c6 8c6 9c6 4c7 4c8 5c8} "
               "{9c9 1b1 5b1 4b2 6b2 8b2 9b2 5b3 6b3 9b3 5b4 6b5} "
               "{8b5 9b5 1b6 5b6 6b6 1b7 1b8 4b8 6b8 8b8 9b8 6b9}",
               1, 249, "Cannibalized Logic", -1};
  TestEngine te;
  // The first call is within the truth limit and must classify, leaving the path record with id
  // 249 that the second call has to keep.
  ASSERT_EQ(classify(te, c), 1);
  SudPath& p = te->ebuf.sudpath[te->cs.g_pathno];
  // The analysed path must hold exactly the 35 truths, so that the entry written at p.ssets + 35
  // becomes the 36th set.
  ASSERT_EQ(p.nsets, 35);
  EXPECT_EQ(te->solv.cls.ID, 249);
  EXPECT_EQ(p.id, 249);
  // Guards the write below: the set buffer must already reach one entry past the path's 35 sets.
  ASSERT_GT(te->ebuf.ssd.size(), static_cast<size_t>(p.ssets + 35));
  // Cell set ids start at 162 after the 81 row and 81 column sets; row index 8 and column index 8
  // give 162 + 72 + 8 = 242, the set "9N9".
  te->ebuf.ssd[p.ssets + 35] = static_cast<uint16_t>(162 + 9 * 8 + 8);  // r9c9
  p.nsets = 36;
  // Cleared so that a 0 after the call shows the classifier wrote nothing rather than leaving the
  // earlier 249.
  te->solv.cls.ID = 0;
  // With 36 truths the classifier refuses the path and returns 0.
  EXPECT_EQ(mm_classify(*te, te->cs.g_pathno, 99, MC_DISPLAY), 0);
  EXPECT_EQ(te->solv.cls.ID, 0);
  // The path keeps the id and PF_CLASSIFIED flag of the first classification; the refused call
  // does not clear them.
  EXPECT_EQ(p.id, 249);
  EXPECT_TRUE(p.flags & PF_CLASSIFIED);
}

template <size_t N>
void check_cases(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    // A fresh engine per case: classify loads its own puzzle, cross reference and sets into it.
    TestEngine te;
    EXPECT_EQ(classify(te, c), c.result) << c.what;
    const ClassState& cl = te->solv.cls;
    EXPECT_EQ(cl.ID, c.id) << c.what;
    EXPECT_STREQ(cl.classic, c.text) << c.what;
    const SudPath& p = te->ebuf.sudpath[te->cs.g_pathno];
    // Maps an unranked path to -1 so one comparison covers both ranked and unranked cases.
    EXPECT_EQ((p.flags & PF_RANKED) ? p.rank : -1, c.rank) << c.what;
    // Only classified logic is written to the path record, so the record's id and stored class
    // text are compared only when the result is 1.
    if (c.result) {
      EXPECT_EQ(p.id, c.id) << c.what;
      // path_class reads the name back from the path's record, so this checks that the text was
      // stored and not only left in the classifier's state.
      EXPECT_STREQ(path_class(*te, te->cs.g_pathno), c.text) << c.what;
    }
  }
}

TEST(Classify, SingleDigitFlagsAndRecord) {
  TestEngine te;
  // The class text is left empty because only the flags and record are checked here.
  const Case c{"x-wing", kPuzzle, "{3R46 3c59}", 1, 110, "", 0};
  ASSERT_EQ(classify(te, c), 1);
  const SudPath& p = te->ebuf.sudpath[te->cs.g_pathno];
  EXPECT_TRUE(p.flags & PF_CLASSIFIED);
  // An X-Wing on digit 3 alone: the flags mark the path as classified, normal, of one digit and of
  // that digit only, and no other bits may be set.
  EXPECT_EQ(p.cf, CF_CLASSIFIED | CF_NORMAL | CF_ONEDIGIT | CF_ONLYDIGIT);
}

// A two-digit ALC that fits both names is called by its ALC name unless the
// user's state for the M-Ring is higher.
TEST(Classify, AlcOrMRingByState) {
  const Case c{"ALC2 row-box",
               "67.....1341.8.75..2..1...7....41.9....1...7...6....1..9..5.16.7387...251156.7.3..",
               "{4R9 8R9 7N8 9n6 4b9 8b9}", 1, 18, "ALC2 Row-Box (M-Ring C)", 0};
  TestEngine te;
  // Fresh arrangements and a selected tree give mor_set its default words, so the first
  // classification runs with every method at the default state.
  default_arrangements(*te);
  tree_select(*te, 0);
  ASSERT_EQ(classify(te, c), 1);
  EXPECT_STREQ(te->solv.cls.classic, c.text);
  // Each mor_set word holds the catalogue position times 64 plus the state in its low six bits;
  // the mask keeps the position and replaces only the state, e.g. (pos * 64 + 1) with state 2
  // becomes pos * 64 + 2.
  auto set_state = [&](int id, int state) {
    int16_t& w = te->defs.mor_set[te->solv.xref.ID2U[id]];
    w = static_cast<int16_t>((w & ~63) | state);
  };
  // With the ALC (18) and the M-Ring (53) at the same state the ALC name wins.
  set_state(18, 1);
  set_state(53, 1);
  ASSERT_EQ(mm_classify(*te, te->cs.g_pathno, 99, MC_DISPLAY), 1);
  EXPECT_EQ(te->solv.cls.ID, 18);
  // Raising the M-Ring above the ALC makes the same logic classify as 53, with the M-Ring name
  // first and the ALC name in brackets.
  set_state(53, 2);
  ASSERT_EQ(mm_classify(*te, te->cs.g_pathno, 99, MC_DISPLAY), 1);
  EXPECT_EQ(te->solv.cls.ID, 53);
  EXPECT_STREQ(te->solv.cls.classic, "M-Ring C (ALC2 Row-Box)");
}

// Logic explained by an ALS cover carries the cover's flags and its index in
// the path's class slot; other logic has no slot.
TEST(Classify, AlsCoverFlagsAndSlot) {
  // Two row truths in one row, explained by an almost hidden set rather than an almost locked set.
  const Case als{"two row truths of one row: an AHS",
                 ".6.....13...731.68.1.568..4...4.68.11.6...345...1..2.674.6..15.621...4......146..",
                 "{5R1 7R1 2N2 1n3 1n7 5b1 9b1}", 1, 229, "", 1};
  TestEngine te;
  ASSERT_EQ(classify(te, als), 1);
  const SudPath& p = te->ebuf.sudpath[te->cs.g_pathno];
  // An AHS cover sets CF_AHS and not CF_ALS.
  EXPECT_TRUE(p.cf & CF_AHS);
  EXPECT_FALSE(p.cf & CF_ALS);
  // Logic explained by an ALS or AHS cover gets a class slot of 0 or more; the X-Wing below, with
  // no cover, has -1.
  EXPECT_GE(p.cslot, 0);
  TestEngine te2;
  ASSERT_EQ(classify(te2, Case{"x-wing", kPuzzle, "{3R46 3c59}", 1, 110, "", 0}), 1);
  EXPECT_EQ(te2->ebuf.sudpath[te2->cs.g_pathno].cslot, -1);
}

// The display names the path it shows: the class text goes to the status
// texts, and "Show Logic Classes" traces the sub-classifiers and the method
// vector in the log. The display classifies while the engine is idle, and the
// rank's cover searches still run (a finned fish needs them for its rank).
TEST(Classify, DisplayPathNameAndTrace) {
  const Case c{"finned swordfish, a loop with a fin",
               ".......12..36..........7...41..2.......5..3..7.....6..28.....4....3..5...........",
               "{2R2 2R5 2R8 2c2 2c6 2c8 2b4}", 1, 136, "", 1};
  // Runs once with the trace off and once on; only the log may differ, the name and rank are
  // checked the same both times.
  for (const bool trace : {false, true}) {
    TestEngine te;
    load_puzzle(*te, c.puzzle);
    load_cross_reference(*te);
    gr_startup(*te);
    ASSERT_TRUE(ascii_sets_text(*te, c.sets));
    // Sets or clears only the DISP_LOGIC_CLASSES bit of the display word, keeping its other
    // display bits as they were.
    dfs_set_u16(*te, DFS_DISPLAY,
                static_cast<uint16_t>(trace ? dfs_u16(*te, DFS_DISPLAY) | DISP_LOGIC_CLASSES
                                            : dfs_u16(*te, DFS_DISPLAY) & ~DISP_LOGIC_CLASSES));
    perm_display_path(*te);
    // Logs are cleared after the analysis so the checks below see only what classify_display_path
    // writes.
    te.host.logs.clear();
    classify_display_path(*te);
    // The display records which path its name belongs to, so it can tell when the shown path
    // changes.
    EXPECT_EQ(te->grid.path_name_of, te->cs.g_pathno);
    // The rows form a closed cycle with a fin, so the display names it as the X-Cycle rather than
    // by the finned swordfish the case label and id mention.
    EXPECT_STREQ(te->grid.path_name, "X-Cycle, Finned, Rows");
    // Rank 1 is reached only if the cover searches ran during the display's classification.
    EXPECT_EQ(te->ebuf.sudpath[te->cs.g_pathno].rank, 1);
    const std::string log = te.host.log_text();
    // The sub-classifier name and the method vector line appear in the log exactly when the trace
    // is on.
    EXPECT_EQ(log.find("class_onedigit\n") != std::string::npos, trace) << log;
    EXPECT_EQ(log.find("MV(1,") != std::string::npos, trace) << log;
  }
}

}  // namespace
}  // namespace kelvo::test

// ---- example finder (run by hand: --gtest_also_run_disabled_tests) ----
//
// Walks small combinations of truths on real puzzles, links them
// automatically, classifies, and prints the first example of every class
// text: "id | text | puzzle | sets". KELVO_FIND_PUZZLES limits the puzzles.
namespace kelvo::test {
namespace {

// Turns a set id 0..323 into its token: id / 81 picks rows, columns, cells or boxes, and the rest
// gives a and b; link picks lower case. Id 29 is family 0, a = 3, b = 2, so "3R4", digit 3 in row
// 4.
std::string set_token(int id, bool link) {
  const int fam = id / 81, a = id % 81 / 9, b = id % 9;
  static const char letters[2][5] = {"RCNB", "rcnb"};
  std::string t;
  // Cell sets put the row before the letter and the column after it, e.g. 162 + 9 * 0 + 2 gives
  // "1N3"; house sets put the digit first and the house number after the letter.
  if (fam == 2) {
    t += static_cast<char>('1' + a);
    t += letters[link][fam];
    t += static_cast<char>('1' + b);
  } else {
    t += static_cast<char>('1' + b);
    t += letters[link][fam];
    t += static_cast<char>('1' + a);
  }
  return t;
}

// Live candidates of set id.
std::vector<int> set_cands(const Engine& e, int id) {
  // Walks the nine candidates of the set and keeps those whose cube state is live; a candidate
  // index is 81 * row + 9 * column + digit, all from 0.
  std::vector<int> v;
  const int fam = id / 81, a = id % 81 / 9, b = id % 9;
  for (int k = 0; k < 9; ++k) {
    int n = 0;
    // Row a, digit b: k runs along the columns of that row.
    if (fam == 0) n = 81 * a + 9 * k + b;
    // Column a, digit b: k runs down the rows of that column.
    if (fam == 1) n = 81 * k + 9 * a + b;
    // Cell at row a, column b: k runs over its nine digits.
    if (fam == 2) n = 81 * a + 9 * b + k;
    // Box a, digit b: k walks the box in row order; box 4 with k = 5 gives row 3 + 1 and column 3
    // + 2, so r5c6.
    if (fam == 3) n = 81 * (a / 3 * 3 + k / 3) + 9 * (a % 3 * 3 + k % 3) + b;
    if ((e.cube.G99[n] & CUBE_STATE) == CUBE_LIVE) v.push_back(n);
  }
  return v;
}

// True when two distinct candidates cannot both be true: two digits of one cell, or one digit in
// two cells that share a row, column or box.
bool sees(int m, int n) {
  const int r1 = m / 81, c1 = m / 9 % 9, d1 = m % 9, r2 = n / 81, c2 = n / 9 % 9, d2 = n % 9;
  // A candidate is not counted as seeing itself; the finder tests equality separately as overlap.
  if (m == n) return false;
  if (r1 == r2 && c1 == c2) return true;
  if (d1 != d2) return false;
  return r1 == r2 || c1 == c2 || (r1 / 3 == r2 / 3 && c1 / 3 == c2 / 3);
}

TEST(Classify, DISABLED_FindExamples) {
  // Limits the puzzles read; without KELVO_FIND_PUZZLES the first 10 are used.
  const char* lim = std::getenv("KELVO_FIND_PUZZLES");
  const size_t npuz = lim ? std::strtoul(lim, nullptr, 10) : 10;
  const char* file = std::getenv("KELVO_FIND_FILE");
  std::map<std::string, int> seen;
  // KELVO_FIND_FILE names the puzzle list; the default is read from the working directory.
  for (const std::string& puz :
       read_puzzles(file ? file : "hard-500.txt", npuz)) {
    TestEngine te;
    load_puzzle(*te, puz);
    // Singles until the grid is small enough for set logic.
    auto live = [&] {
      int k = 0;
      for (uint8_t b : te->cube.G99) k += (b & CUBE_STATE) == CUBE_LIVE;
      return k;
    };
    const char* target = std::getenv("KELVO_FIND_LIVE");
    // KELVO_FIND_LIVE sets how far singles go; by default they stop once 320 or fewer candidates
    // are live.
    const int most = target ? std::atoi(target) : 320;
    // At most 81 rounds, ending early when clear_candidates reports nothing more to do or the grid
    // is small enough.
    for (int round = 0; round < 81 && live() > most; ++round) {
      if (!clear_candidates(*te, 15)) break;
      loadall(*te);
    }
    // Puzzles with more than 320 or fewer than 40 live candidates are skipped: too large for the
    // walk below, or too near solved to hold useful examples.
    if (live() > 320 || live() < 40) continue;
    // The printed grid holds only the placed digits, the same form the Families cases load as
    // their puzzle.
    std::string grid(81, '.');
    for (int n = 0; n < NCAND; ++n)
      if ((te->cube.G99[n] & CUBE_STATE) == CUBE_TRUE) grid[n / 9] = static_cast<char>('1' + n % 9);
    load_cross_reference(*te);
    gr_startup(*te);
    // Truths with automatic linking, so the walk below only has to choose truths and the analysis
    // supplies their links.
    te->cs.a_options |= OPT_TRUTHS | OPT_AUTO;
    std::vector<int> small;
    std::vector<std::vector<int>> cands(NSETID);
    // 324 = 4 families of 81 sets; only sets with one to three live candidates are tried as
    // truths, which keeps the combinations small.
    for (int id = 0; id < 324; ++id) {
      cands[id] = set_cands(*te, id);
      if (cands[id].size() >= 1 && cands[id].size() <= 3) small.push_back(id);
    }
    // Two sets are linked when a candidate of one equals or sees a candidate of the other.
    auto linked = [&](int s, int t) {
      for (int m : cands[s])
        for (int n : cands[t])
          if (m == n || sees(m, n)) return true;
      return false;
    };
    // Overlap is a candidate shared by both sets; combinations with overlapping truths are
    // skipped.
    auto overlap = [&](int s, int t) {
      for (int m : cands[s])
        for (int n : cands[t])
          if (m == n) return true;
      return false;
    };
    auto run = [&](const std::vector<int>& truths) {
      std::string text = "{";
      for (int t : truths) text += set_token(t, false) + " ";
      // Truths is never empty, so the last character is the trailing blank, replaced by the
      // closing brace.
      text.back() = '}';
      // The buffer is cleared before every paste so the new truths are not added to the previous
      // combination's sets.
      clear_buffer(*te);
      if (!ascii_sets_text(*te, text.c_str())) {
        std::printf("paste failed %s\n", text.c_str());
        return;
      }
      // The options are set again for each run, after clear_buffer, before the path is analysed.
      te->cs.a_options |= OPT_TRUTHS | OPT_AUTO;
      perm_display_path(*te);
      if (std::getenv("KELVO_FIND_DEBUG"))
        std::printf("%s nl=%d a=%x\n", text.c_str(), te->ebuf.sudpath[te->cs.g_pathno].nlsets, te->cs.a_options);
      mm_classify(*te, te->cs.g_pathno, 99, MC_DISPLAY);
      const ClassState& c = te->solv.cls;
      std::string key = c.classic;
      // Logic that proves nothing or gets no class text is not printed.
      if (key == "----" || key.empty()) return;
      // Drops the house list at the end of the text, so "X-Wing, Rows 3R46/3c59 " and another
      // X-Wing on other rows count as one class text.
      if (const size_t at = key.find(c.RCB); c.RCB[0] && at != std::string::npos) key.erase(at);
      // The count before the increment is nonzero for a text already seen; KELVO_FIND_ALL prints
      // every example instead of only the first.
      if (seen[key]++ && !std::getenv("KELVO_FIND_ALL")) return;
      std::string sets = "{";
      // The printed sets are the classifier's own truths and links, in the form Case::sets uses,
      // so the line can be pasted back as a test case.
      for (int i = 0; i < c.nset; ++i) sets += set_token(c.ssp[i], false) + " ";
      for (int i = 0; i < c.nlet; ++i) sets += set_token(c.lsp[i], true) + " ";
      sets.back() = '}';
      std::printf("%d | %s | %s | %s\n", c.ID, c.classic, grid.c_str(), sets.c_str());
      std::fflush(stdout);
    };
    const size_t n = small.size();
    const char* want = std::getenv("KELVO_FIND_BIG");
    const bool cells_only = std::getenv("KELVO_FIND_CELLS") != nullptr;  // four cells of up to 3
    for (size_t i = 0; i < n; ++i) {
      run({small[i]});
      // KELVO_FIND_BIG switches to groups of four sets, tried instead of the pairs and triples
      // below.
      if (want) {  // longer chains of bilocal and bivalue sets
        for (size_t j = i + 1; j < n; ++j)
          for (size_t k = j + 1; k < n; ++k)
            for (size_t l = k + 1; l < n; ++l) {
              const int q[4] = {small[i], small[j], small[k], small[l]};
              bool ok = true;
              for (int a = 0; a < 4 && ok; ++a) {
                // Each of the four must be a cell set, with KELVO_FIND_CELLS, or else hold exactly
                // two live candidates, and no two may overlap.
                if (cells_only ? q[a] / 81 != 2 : cands[q[a]].size() != 2) ok = false;
                for (int b = a + 1; b < 4 && ok; ++b)
                  if (overlap(q[a], q[b])) ok = false;
              }
              // A chain needs its ends paired: the first two and the last two linked, and the two
              // pairs joined by at least one of the four cross links.
              if (!ok || !linked(q[0], q[1]) || !linked(q[2], q[3])) continue;
              if (!linked(q[1], q[2]) && !linked(q[0], q[2]) && !linked(q[1], q[3]) &&
                  !linked(q[0], q[3]))
                continue;
              run({q[0], q[1], q[2], q[3]});
            }
        // Skips the pairs and triples for this i when the four-set walk is on.
        continue;
      }
      for (size_t j = i + 1; j < n; ++j) {
        if (overlap(small[i], small[j])) continue;
        const bool ij = linked(small[i], small[j]);
        // A pair is tried only when linked, but its triples are tried either way, since a third
        // set may connect the two.
        if (ij) run({small[i], small[j]});
        for (size_t k = j + 1; k < n; ++k) {
          if (overlap(small[i], small[k]) || overlap(small[j], small[k])) continue;
          // Connected: at least two of the three pairs share a house.
          if (ij + linked(small[k], small[i]) + linked(small[k], small[j]) < 2) continue;
          run({small[i], small[j], small[k]});
        }
      }
    }
  }
}

// The grid's ALS cell marks as "r1c3=1 r1c7=1 ..." in row order.
std::string als_marks(TestEngine& te) {
  std::string out;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      if (const int m = te->grid.als_mark[9 * c + r]) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "r%dc%d=%d ", r + 1, c + 1, m);
        out += buf;
      }
  return out;
}

// "Highlight ALS and AHS" marks the cells of the shown path's ALS entries:
// the k-th entry of the best ALS cover with k. The doubly linked ALS-XZ rule
// below has two ALS, r1c3 + r1c7 in row 1 and r3c3 + r3c7 in row 3, linked
// by column 3 and box 3. Off, nothing is marked.
TEST(Classify, DisplayHighlightsTheAlsCells) {
  const char* puzzle =
      "67.....134138.75..29.1.3.7.73.41.9....13..7...6.7..13.9..5316873876..2511562783..";
  // Two ALS in rows 1 and 3, each a cell pair, tied by column 3 and box 3 links; expected to
  // classify as the doubly linked ALS-XZ rule.
  const char* sets = "{1N3 1N7 3N3 3N7 5c3 8c3 4b3 8b3}";
  for (const bool on : {true, false}) {
    TestEngine te;
    load_puzzle(*te, puzzle);
    load_cross_reference(*te);
    gr_startup(*te);
    // Toggles only the DM_ALS bit of the display mode, which turns the ALS cell highlighting on or
    // off.
    te->cs.g_dispmode = on ? te->cs.g_dispmode | DM_ALS : te->cs.g_dispmode & ~DM_ALS;
    ASSERT_TRUE(ascii_sets_text(*te, sets));
    perm_display_path(*te);
    classify_display_path(*te);
    EXPECT_STREQ(te->grid.path_name, "ALS-XZ Rule, Double Link");
    // Cells of the first entry are marked 1 and of the second 2; with the highlight off the marks
    // stay empty.
    EXPECT_EQ(als_marks(te), on ? "r1c3=1 r1c7=1 r3c3=2 r3c7=2 " : "") << on;
  }
}

// "Highlight ALS and AHS" also reports the ALS cover search in the log: the
// entries offered, the truths left to plain sets, the covers found and the
// chosen one. "Show Logic Classes" traces the sub-classifiers on their own.
// Both are written once for a piece of logic, not again at every redraw.
TEST(Classify, DisplayAlsReportAndTrace) {
  const char* puzzle =
      "67.....134138.75..29.1.3.7.73.41.9....13..7...6.7..13.9..5316873876..2511562783..";
  const char* sets = "{1N3 1N7 3N3 3N7 5c3 8c3 4b3 8b3}";
  // All four combinations of the ALS report and the trace, each on a fresh engine.
  for (const bool als : {true, false})
    for (const bool trace : {true, false}) {
      TestEngine te;
      load_puzzle(*te, puzzle);
      load_cross_reference(*te);
      gr_startup(*te);
      te->cs.g_dispmode = als ? te->cs.g_dispmode | DM_ALS : te->cs.g_dispmode & ~DM_ALS;
      const uint16_t disp = dfs_u16(*te, DFS_DISPLAY);
      dfs_set_u16(*te, DFS_DISPLAY,
                  static_cast<uint16_t>(trace ? disp | DISP_LOGIC_CLASSES
                                              : disp & ~DISP_LOGIC_CLASSES));
      ASSERT_TRUE(ascii_sets_text(*te, sets));
      perm_display_path(*te);
      te.host.logs.clear();
      classify_display_path(*te);
      EXPECT_STREQ(te->grid.path_name, "ALS-XZ Rule, Double Link");
      const std::string log = te.host.log_text();
      // Names the combination in every failure message, so a failing check shows which switches
      // were on.
      const std::string what = std::string(als ? "als " : "") + (trace ? "trace" : "");
      auto has = [&](const char* line) { return log.find(line) != std::string::npos; };
      // These four lines belong to the ALS cover report and must appear exactly when DM_ALS is
      // set, whatever the trace setting.
      EXPECT_EQ(has("ALSmask=07\n"), als) << what << log;
      EXPECT_EQ(has("-->als:(458)r1c37\n"), als) << what << log;
      EXPECT_EQ(has("[07]3 d_covers\n"), als) << what << log;
      EXPECT_EQ(has("(3)best=2 na=2 form=0C\n"), als) << what << log;
      // The sub-classifier names and the method vector appear exactly when the trace is on,
      // whatever the ALS setting.
      for (const char* name : {"class_rank0\n", "class_rank0_cells\n", "find_als_covers\n",
                               "best_als_cover\n", "MV(0,"})
        EXPECT_EQ(has(name), trace) << name << what << log;
      // A redraw names the same logic again without writing it all again.
      te.host.logs.clear();
      // A second classification of the same path must write nothing to the log while still setting
      // the name.
      classify_display_path(*te);
      EXPECT_STREQ(te->grid.path_name, "ALS-XZ Rule, Double Link");
      EXPECT_EQ(te.host.log_text(), "") << what;
    }
}

// The cells of each kind of entry, counted in the cover's order; a cell of
// two different entries is marked 9, plain sets of the cover mark nothing.
TEST(Classify, AlsMarksOfEachEntryKind) {
  struct Entry {
    int kind, house;
    // For ALS kinds 0..2 digits go to aBM and positions to aSM; for AHS kinds the two are swapped,
    // as the loop below fills them.
    uint16_t digits, positions;  // an AHS's positions are its cells
  };
  struct MarkCase {
    const char* what;
    std::vector<Entry> entries;
    const char* marks;  // "rRcC=m " in row order
  } cases[] = {
      {"row ALS", {{0, 2, 0x013, 0x011}}, "r3c1=1 r3c5=1 "},
      {"column ALS", {{1, 6, 0x0A0, 0x104}}, "r3c7=1 r9c7=1 "},
      {"box ALS", {{2, 4, 0x007, 0x022}}, "r4c5=1 r5c6=1 "},
      {"row AHS: its cells", {{3, 0, 0x104, 0x006}}, "r1c2=1 r1c3=1 "},
      {"box AHS", {{5, 8, 0x041, 0x003}}, "r7c7=1 r7c8=1 "},
      {"two entries meeting in r3c7",
       {{0, 2, 0x013, 0x041}, {1, 6, 0x0A0, 0x104}},
       "r3c1=1 r3c7=9 r9c7=2 "},
  };
  for (const MarkCase& mc : cases) {
    TestEngine te;
    AlsState& a = te->als;
    a.asol.clear();
    // The cover starts with a plain set, which must mark no cell.
    a.asol.push_back(7);  // a plain set
    int n = 0;
    for (const Entry& en : mc.entries) {
      a.gaij[n][0] = static_cast<uint8_t>(en.kind);
      a.gaij[n][1] = static_cast<uint8_t>(en.house);
      a.aBM[n] = en.kind < 3 ? en.digits : en.positions;
      a.aSM[n] = en.kind < 3 ? en.positions : en.digits;
      // Entry n is the n-th ALS of the list, so the cover's k-th entry maps back to the entry
      // built here.
      a.alslist[n] = static_cast<int16_t>(n);
      // Entries are added to the cover with ACOVER_SECOND set on their index, following the plain
      // set at its start.
      a.asol.push_back(static_cast<uint16_t>(n | ACOVER_SECOND));
      ++n;
    }
    a.g_nals = a.nalist = n;
    // One cover spanning the whole of asol, the plain set and every entry.
    a.acover_start = {0, static_cast<int>(a.asol.size())};
    a.d_acovers = 1;
    // Cover 0 is the best, the one highlight_als_rc marks from.
    te->solv.cls.alsbest = 0;
    // Marks are cleared first so only what highlight_als_rc writes is compared.
    clear_als_marks(*te);
    highlight_als_rc(*te);
    EXPECT_EQ(als_marks(te), mc.marks) << mc.what;
  }
}

// A search that has just stored and analysed a path names it with
// classify_stored_path: the record gets its id and class name, and nothing
// of the display's (ALS cell marks) is touched. A path that is not
// classified keeps no name from an earlier path of its slot.
TEST(Classify, StoredPathHelper) {
  const char* puzzle =
      "67.....134138.75..29.1.3.7.73.41.9....13..7...6.7..13.9..5316873876..2511562783..";
  TestEngine te;
  load_puzzle(*te, puzzle);
  load_cross_reference(*te);
  gr_startup(*te);
  // DM_ALS is on, yet the stored-path helper must leave the ALS marks untouched.
  te->cs.g_dispmode |= DM_ALS;
  ASSERT_TRUE(ascii_sets_text(*te, "{1N3 1N7 3N3 3N7 5c3 8c3 4b3 8b3}"));
  perm_display_path(*te);
  const int n = te->cs.g_pathno;
  // Cleared so that any mark found afterwards could only come from classify_stored_path.
  clear_als_marks(*te);
  EXPECT_EQ(classify_stored_path(*te, n, MC_SOLVER), 1);
  EXPECT_EQ(te->ebuf.sudpath[n].id, 205);
  EXPECT_STREQ(path_class(*te, n), "ALS-XZ Rule, Double Link");
  EXPECT_EQ(als_marks(te), "");
  // The analysis in hand is another path's: nothing is named.
  te->perm.last_path = n + 1;
  EXPECT_EQ(classify_stored_path(*te, n, MC_SOLVER), 0);
  EXPECT_STREQ(path_class(*te, n), "ALS-XZ Rule, Double Link");

  // Overlapping truths with a cell truth are not classified: no stale name.
  TestEngine t2;
  load_puzzle(*t2, "....6..12.42.51....1..29.4517.6.24.....1..27..2....15....287561681...3272.7.16..4");
  load_cross_reference(*t2);
  gr_startup(*t2);
  ASSERT_TRUE(ascii_sets_text(*t2, "{5R8 8N6 5b8 4r8}"));
  perm_display_path(*t2);
  const int m = t2->cs.g_pathno;
  // A name from an earlier path of the same slot, which the refused classification below must
  // remove.
  set_class_name(*t2, m, "Complex Logic");
  // Overlapping truths with a cell truth are refused: the result is 0, the stored name is cleared,
  // and the classifier's own text reads "Overlap Truths".
  EXPECT_EQ(classify_stored_path(*t2, m, 0), 0);
  EXPECT_STREQ(path_class(*t2, m), "");
  EXPECT_STREQ(t2->solv.cls.classic, "Overlap Truths");
}

}  // namespace
}  // namespace kelvo::test
