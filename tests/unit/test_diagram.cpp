// The logic diagram: row order, columns, labels and line bits on real logic;
// the row and truth limits; the eliminations row switch; storing the order
// with the case and getting it back; the compare states; dragging rows and
// columns with the pointer; the scale button; the text export's use of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "display/render.h"
#include "control/engine.h"
#include "model/singles.h"
#include "io/export.h"
#include "logic/diagram.h"
#include "logic/edit_buffer.h"
#include "logic/perm.h"
#include "support.h"

namespace kelvo {
namespace {

using Ids = std::vector<uint16_t>;
constexpr uint16_t RN(int r, int d) { return static_cast<uint16_t>(9 * (r - 1) + d - 1); }
constexpr uint16_t CN(int c, int d) { return static_cast<uint16_t>(81 + 9 * (c - 1) + d - 1); }
constexpr uint16_t BN(int b, int d) { return static_cast<uint16_t>(243 + 9 * (b - 1) + d - 1); }

// A 17-clue puzzle with its singles applied: 6 makes an X-Wing in rows 1, 7
// and columns 5, 6; 2 a chain of three rows.
constexpr const char* kPuzzle =
    ".......21.6.5.........9....4....2....7....3.....6.....1.24.........3.64.8........";
const Ids kXWingTruths = {RN(1, 6), RN(7, 6)};
const Ids kXWingLinks = {CN(5, 6), CN(6, 6)};
const Ids kChainTruths = {RN(2, 2), RN(5, 2), RN(8, 2)};
const Ids kChainLinks = {CN(1, 2), CN(9, 2), CN(5, 2), BN(2, 2), CN(4, 2), BN(8, 2)};

constexpr const char* kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

struct Diagram : ::testing::Test {
  test::TestEngine t;
  Engine& e = *t;

  void load_puzzle() {
    test::load_puzzle(e, kPuzzle);
    for (int k = 0; k < 40 && perm_refused(e); ++k) {
      if (!clear_candidates(e, 0xf)) break;
      loadall(e);
    }
    ASSERT_FALSE(perm_refused(e));
  }
  // Every cell holds its solution digit as its only live candidate.
  void load_single_candidates() {
    for (int cell = 0; cell < 81; ++cell)
      for (int k = 0; k < 9; ++k)
        e.cube.G99[9 * cell + k] = k == kSolved[cell] - '1' ? CUBE_LIVE : CUBE_FALSE;
    loadall(e);
  }
  void insert(const Ids& truths, const Ids& links, uint32_t flags = 0) {
    gr_startup(e);
    Ids list = truths;
    list.push_back(0);  // the saved list reads the entry after the last truth
    insert_path_busx(e, list.data(), links.empty() ? nullptr : links.data(),
                     static_cast<int>(truths.size()), static_cast<int>(links.size()), flags);
    e.cs.g_pathno = 0;
    select_path(e, 0);
    save_linksets_new(e, e.ebuf.sudpath[0], 2);
  }
  // What the display does: analyse the path, then build its diagram.
  void show(const Ids& truths, const Ids& links) {
    insert(truths, links);
    e.perm.last_path = -1;
    perm_display_path(e);
  }
  std::string col_name(int id) {
    return id >= MD_CANDCOL ? p2xp(e, id - MD_CANDCOL, P2XP_DIGITS) : s2xsl_out(id);
  }
  std::string columns() {
    std::string s;
    for (int c = 0; c < e.diag.m_lets; ++c) s += (c ? " " : "") + col_name(e.diag.m_let[c]);
    return s;
  }
  std::string rows() {
    std::string s;
    for (int r = 0; r < e.diag.m_sets; ++r)
      s += std::string(r ? " " : "") +
           (e.diag.m_set[r] == MD_ELIMSET ? "E" : s2xs_out(e.diag.m_set[r]));
    return s;
  }
  // One line per row: each cell's labels (blank when empty) and its line bits.
  std::string cells() {
    const DiagramState& D = e.diag;
    std::string s;
    char b[16];
    for (int r = 0; r < D.m_sets; ++r) {
      for (int c = 0; c < D.m_lets; ++c) {
        std::string labels;
        for (int k = 0; k < MD_DEPTH; ++k)
          if (D.cell(r, c)[k]) labels += static_cast<char>(D.nonod[D.cell(r, c)[k]]);
        std::snprintf(b, sizeof b, "%s%s/%02x", c ? " " : "", labels.empty() ? "." : labels.c_str(),
                      D.links(r, c));
        s += b;
      }
      s += "\n";
    }
    return s;
  }
  void pointer_at(int x, int y) {
    e.loop.wox = x;
    e.loop.woy = y;
  }
  // Panel position of the middle of a diagram cell.
  int cell_x(int col) const { return MD_CELL_X + col * e.diag.MDx + e.diag.MDx / 2; }
  int cell_y(int row) const { return MD_CELL_Y + row * e.diag.MDy + e.diag.MDy / 2; }
};

TEST_F(Diagram, XWing) {
  load_puzzle();
  show(kXWingTruths, kXWingLinks);
  ASSERT_EQ(e.perm.g_kill, 3);
  EXPECT_EQ(rows(), "6R1 6R7 E");
  EXPECT_EQ(columns(), "6c5 6c6");
  // Every truth candidate stands in one link: no letters.
  EXPECT_EQ(cells(),
            "*/0f */1b\n"
            "*/07 */13\n"
            "*/27 **/33\n");
}

TEST_F(Diagram, PathAnalysedByTheEnginePass) {
  load_puzzle();
  insert(kChainTruths, kChainLinks);
  anal_path(e, 0);  // the pass analyses; the display finds the path analysed
  perm_display_path(e);
  ASSERT_EQ(rows(), "2R2 2R5 2R8 E");
  // Later frames keep a dragged order while nothing changed.
  e.cs.bf_scale = 1;
  pointer_at(cell_x(0), cell_y(0));
  ASSERT_EQ(get_pera_mouse(e, 0), 1);
  diagram_apply_drag(e, cell_x(0), cell_y(1));
  get_pera_mouse(e, 1);
  perm_display_path(e);
  EXPECT_EQ(rows(), "2R5 2R2 2R8 E");
  // A change of what it shows builds it again.
  e.cs.g_dispmode |= DM_HIDE_DIAG_ELIMS;
  perm_display_path(e);
  EXPECT_EQ(rows(), "2R2 2R5 2R8");
}

TEST_F(Diagram, ThreeTruthChain) {
  load_puzzle();
  show(kChainTruths, kChainLinks);
  ASSERT_EQ(e.perm.g_kill, 2);
  // Row 0 is the truth nearest the eliminations; its columns through them lead.
  EXPECT_EQ(rows(), "2R2 2R5 2R8 E");
  EXPECT_EQ(columns(), "2c5 2b2 2c1 2c9 2c4 2b8");
  // r2c5 (A), r3c4 (B), r8c4 (C) and r9c5 (D) stand in two cells each, in
  // candidate index order.
  EXPECT_EQ(cells(),
            "A/0f A/0b */1b ./00 ./00 ./00\n"
            "./02 ./02 */27 */1b ./00 ./00\n"
            "./02 ./02 ./00 */27 C/0b C/1b\n"
            "D/27 B/23 ./01 ./01 B/23 D/33\n");
  EXPECT_EQ(e.diag.nonod[81 * 1 + 9 * 4 + 1 + 1], 'A');  // r2c5 digit 2
}

TEST_F(Diagram, HiddenEliminationsLeaveNoRow) {
  load_puzzle();
  e.cs.g_dispmode |= DM_HIDE_DIAG_ELIMS;
  show(kChainTruths, kChainLinks);
  EXPECT_EQ(rows(), "2R2 2R5 2R8");
  // r2c5 is still in two links; the eliminated candidates have no label now.
  EXPECT_EQ(e.diag.nonod[81 * 1 + 9 * 4 + 1 + 1], 'A');
  EXPECT_EQ(e.diag.nonod[81 * 2 + 9 * 3 + 1 + 1], ' ');
}

TEST_F(Diagram, SimpleUserLevelBuildsNothing) {
  load_puzzle();
  dfs_set_u16(e, DFS_DISPLAY, dfs_u16(e, DFS_DISPLAY) | DISP_SIMPLE);
  show(kXWingTruths, kXWingLinks);
  EXPECT_EQ(e.diag.m_sets, 0);
  e.cs.bf_scale = 1;
  pointer_at(MD_BUTTON_X0 + 5, MD_BUTTON_Y0 + 5);
  EXPECT_EQ(get_pera_mouse(e, 0), 0);
}

TEST_F(Diagram, GridTooBigForAnalysis) {
  test::load_puzzle(e, kSolved);
  for (int n = 0; n < NCAND; ++n) e.cube.G99[n] = CUBE_LIVE;  // 729 candidates
  loadall(e);
  ASSERT_TRUE(perm_refused(e));
  show(kXWingTruths, kXWingLinks);
  // The truths still make rows; nothing that needs the analysis is read.
  EXPECT_EQ(rows(), "6R1 6R7");
  EXPECT_EQ(columns(), "116 126 136 146 6c5 6c6 176 186 196 716 726 736 746 776 786 796");
}

TEST_F(Diagram, SavedTruthListGivesAtMost80Rows) {
  load_single_candidates();
  Ids truths;
  for (int cell = 80; cell >= 0; --cell) truths.push_back(static_cast<uint16_t>(162 + cell));
  insert(truths, {}, PF_SAVED);
  make_spanning(e, &e.ebuf.sudpath[0]);
  ASSERT_EQ(e.diag.m_sets, 80);
  EXPECT_EQ(e.diag.m_lets, 80);  // one column per unlinked candidate
  for (int r = 0; r < 80; ++r) ASSERT_EQ(e.diag.m_set[r], truths[r]) << r;
  EXPECT_EQ(e.diag.m_let[0], MD_CANDCOL + 9 * 80 + kSolved[80] - '1');
}

TEST_F(Diagram, MoreThan161TruthsGiveNoDiagram) {
  load_single_candidates();
  Ids truths;
  for (int id = 0; id < 81; ++id) truths.push_back(static_cast<uint16_t>(id));  // row-digit sets
  for (int cell = 0; cell < 81; ++cell) truths.push_back(static_cast<uint16_t>(162 + cell));
  e.cs.m_orsets = e.cs.m_orlets = 5;
  insert(truths, {});
  make_spanning(e, &e.ebuf.sudpath[0]);
  EXPECT_EQ(e.diag.m_sets, 0);
  EXPECT_EQ(e.diag.m_lets, 0);
  EXPECT_EQ(e.cs.m_orsets, 0);
  EXPECT_EQ(e.cs.m_orlets, 0);
  // 161 truths still make one.
  truths.pop_back();
  insert(truths, {});
  make_spanning(e, &e.ebuf.sudpath[0]);
  EXPECT_EQ(e.diag.m_sets, 161);
  // Too big to store or compare; neither touches the stored state.
  e.cs.m_orflag = 1;
  EXPECT_EQ(save_file_matrix(e), 0);
  EXPECT_EQ(compare_mat(e), 1);
  EXPECT_EQ(compare_mat(e), 1);
  const std::string log = t.host.log_text();
  EXPECT_NE(log.find("Save diagram too big\n"), std::string::npos);
  const size_t cmp = log.find("Cmp diagram too big\n");
  ASSERT_NE(cmp, std::string::npos);
  EXPECT_EQ(log.find("Cmp diagram too big\n", cmp + 1), std::string::npos);  // once per diagram
}

TEST_F(Diagram, CompareStates) {
  load_puzzle();
  show(kChainTruths, kChainLinks);
  EXPECT_EQ(compare_mat(e), 0);  // nothing stored
  ASSERT_EQ(save_file_matrix(e), 1);
  EXPECT_EQ(e.files.m_orsave, 1);
  EXPECT_EQ(compare_mat(e), 3);
  // The same sets in other places.
  e.cs.bf_scale = 1;
  pointer_at(cell_x(0), cell_y(0));
  ASSERT_EQ(get_pera_mouse(e, 0), 1);
  diagram_apply_drag(e, cell_x(1), cell_y(1));
  get_pera_mouse(e, 1);
  EXPECT_EQ(compare_mat(e), 1);
  // Other logic.
  show(kXWingTruths, kXWingLinks);
  EXPECT_EQ(compare_mat(e), 0);
  EXPECT_EQ(e.cs.m_orflag, 0);
}

TEST_F(Diagram, DragMovesRowAndColumn) {
  load_puzzle();
  show(kChainTruths, kChainLinks);
  e.cs.bf_scale = 1;
  pointer_at(cell_x(0), cell_y(0));
  ASSERT_EQ(get_pera_mouse(e, 0), 1);
  EXPECT_EQ(e.diag.dragflag.load(), 1);
  // Drawing while the pointer is over column 2 of row 2.
  diagram_apply_drag(e, cell_x(2), cell_y(2));
  EXPECT_EQ(columns(), "2b2 2c1 2c5 2c9 2c4 2b8");
  EXPECT_EQ(rows(), "2R5 2R8 2R2 E");
  // Each redraw starts again from the order at the press.
  diagram_apply_drag(e, cell_x(1), cell_y(0));
  EXPECT_EQ(columns(), "2b2 2c5 2c1 2c9 2c4 2b8");
  EXPECT_EQ(rows(), "2R2 2R5 2R8 E");
  // Left of the cells no column moves; below the rows no row moves; far right
  // goes to the last column.
  diagram_apply_drag(e, MD_CELL_X - 20, cell_y(40));
  EXPECT_EQ(columns(), "2c5 2b2 2c1 2c9 2c4 2b8");
  EXPECT_EQ(rows(), "2R2 2R5 2R8 E");
  diagram_apply_drag(e, cell_x(50), cell_y(3));
  EXPECT_EQ(columns(), "2b2 2c1 2c9 2c4 2b8 2c5");
  EXPECT_EQ(rows(), "2R5 2R8 E 2R2");
  // The line bits follow the new order: row 3 (2R2) now spans columns 0..5.
  EXPECT_EQ(e.diag.links(3, 0) & 0x05, 0x05);
  EXPECT_EQ(e.diag.links(3, 5) & 0x11, 0x11);
  // Button up ends the drag and keeps the order.
  pointer_at(cell_x(0), cell_y(0));
  EXPECT_EQ(get_pera_mouse(e, 1), 0);
  EXPECT_EQ(e.diag.dragflag.load(), 0);
  diagram_apply_drag(e, cell_x(0), cell_y(0));
  EXPECT_EQ(rows(), "2R5 2R8 E 2R2");
}

TEST_F(Diagram, PointerOutsideTheDiagram) {
  load_puzzle();
  show(kChainTruths, kChainLinks);
  e.cs.bf_scale = 0;  // hidden: only the button answers
  pointer_at(cell_x(0), cell_y(0));
  EXPECT_EQ(get_pera_mouse(e, 0), 0);
  pointer_at(MD_BUTTON_X1, MD_BUTTON_Y1);
  EXPECT_EQ(get_pera_mouse(e, 0), 2);
  e.cs.bf_scale = 2;  // 16-pixel cells: 6 columns end at x 215 + 96
  pointer_at(MD_CELL_X + 16 * 6, MD_CELL_Y + 1);
  EXPECT_EQ(get_pera_mouse(e, 0), 0);
  pointer_at(MD_CELL_X + 16 * 6 - 1, MD_CELL_Y + 16 * 4 - 1);
  EXPECT_EQ(get_pera_mouse(e, 0), 1);
  get_pera_mouse(e, 1);
  // Not in the compact layout, nor while the cube follows the pointer.
  dfs_set_u16(e, DFS_DISPLAY, dfs_u16(e, DFS_DISPLAY) | DISP_COMPACT);
  scale_board(e);
  EXPECT_EQ(get_pera_mouse(e, 0), 0);
  dfs_set_u16(e, DFS_DISPLAY, dfs_u16(e, DFS_DISPLAY) & ~DISP_COMPACT);
  scale_board(e);
  e.ptr.g_drag = 1;
  EXPECT_EQ(get_pera_mouse(e, 0), 0);
}

TEST_F(Diagram, DoubleClickOnTheButtonCyclesTheScale) {
  load_puzzle();
  show(kXWingTruths, kXWingLinks);
  pointer_at(MD_BUTTON_X0 + 3, MD_BUTTON_Y0 + 3);
  for (int want : {1, 2, 0}) {
    EXPECT_EQ(diagram_dclick(e), 1);
    EXPECT_EQ(e.cs.bf_scale, want);
  }
  pointer_at(MD_CELL_X + 1, MD_CELL_Y + 1);  // inside the hidden diagram: not taken
  EXPECT_EQ(diagram_dclick(e), 0);
  e.cs.bf_scale = 1;
  EXPECT_EQ(diagram_dclick(e), 1);  // inside the shown diagram: taken, nothing else
  EXPECT_EQ(e.cs.bf_scale, 1);
}

TEST_F(Diagram, StoredOrderComesBackWithTheCase) {
  const std::string dir = test::make_temp_dir("diagram");
  e.files.suddirname = e.files.pathname = dir;
  e.files.filename = "d.sud";
  ASSERT_EQ(new_case_file(e, dir, "d.sud"), 1);

  load_puzzle();
  show(kChainTruths, kChainLinks);
  const std::string built_rows = rows(), built_cols = columns();
  e.cs.bf_scale = 1;
  pointer_at(cell_x(0), cell_y(0));
  ASSERT_EQ(get_pera_mouse(e, 0), 1);
  diagram_apply_drag(e, cell_x(3), cell_y(2));
  get_pera_mouse(e, 1);
  const std::string dragged_rows = rows(), dragged_cols = columns();
  ASSERT_NE(dragged_rows, built_rows);
  ASSERT_EQ(save_file_matrix(e), 1);
  ASSERT_EQ(save_test_case(e, -1, "chain"), 1);
  EXPECT_EQ(e.files.m_orsave, 0);  // saving the case keeps the stored order
  load_single_candidates();
  e.cs.m_orflag = e.cs.m_orsets = e.cs.m_orlets = 0;
  ASSERT_EQ(save_test_case(e, -1, "other"), 1);

  char name[SUD_NAMESIZE];
  ASSERT_EQ(load_test_case(e, 1, name, 1), 1);
  EXPECT_EQ(e.cs.m_orflag, 0);
  ASSERT_EQ(load_test_case(e, 0, name, 1), 1);
  EXPECT_EQ(e.cs.m_orflag, 3);
  loadall(e);
  // The display right after the load puts the stored order back.
  e.diag.after_load = 1;
  show(kChainTruths, kChainLinks);
  EXPECT_EQ(rows(), dragged_rows);
  EXPECT_EQ(columns(), dragged_cols);
  EXPECT_EQ(compare_mat(e), 3);
  // A plain rebuild gives the built order; the menu command retrieves.
  show(kChainTruths, kChainLinks);
  EXPECT_EQ(rows(), built_rows);
  load_file_matrix(e);
  EXPECT_EQ(rows(), dragged_rows);
  EXPECT_EQ(columns(), dragged_cols);
  // A stored order for other logic changes nothing.
  show(kXWingTruths, kXWingLinks);
  const std::string xw = rows();
  load_file_matrix(e);
  EXPECT_EQ(rows(), xw);
  std::filesystem::remove_all(dir);
}

TEST_F(Diagram, FrameAppliesTheDragAndShowsTheCells) {
  load_puzzle();
  show(kChainTruths, kChainLinks);
  gx_alloc(e);
  auto frame_of = [&](int scale) {
    e.cs.bf_scale = static_cast<uint8_t>(scale);
    fill_frame(e, 0xECEAD8);
    prepare_spanning(e);
    Canvas cv = frame_canvas(e);
    show_spanning(e, cv, MD_BUTTON_X0, MD_BUTTON_Y0);
    return e.gx.prb;
  };
  const auto hidden = frame_of(0), small = frame_of(1), large = frame_of(2);
  EXPECT_NE(hidden, small);
  EXPECT_NE(small, large);
  e.cs.bf_scale = 1;
  e.diag.MDx = e.diag.MDy = 8;
  pointer_at(cell_x(0), cell_y(0));
  ASSERT_EQ(get_pera_mouse(e, 0), 1);
  pointer_at(cell_x(2), cell_y(0));
  // The frame's preparation moves the dragged column; drawing changes nothing.
  prepare_spanning(e);
  EXPECT_EQ(columns(), "2b2 2c1 2c5 2c9 2c4 2b8");
  const std::string cells_before = cells();
  Canvas cv = frame_canvas(e);
  show_spanning(e, cv, MD_BUTTON_X0, MD_BUTTON_Y0);
  EXPECT_EQ(columns(), "2b2 2c1 2c5 2c9 2c4 2b8");
  EXPECT_EQ(cells(), cells_before);
}

TEST_F(Diagram, TextExportFollowsTheDiagram) {
  load_puzzle();
  show(kChainTruths, kChainLinks);
  const std::string text = print_matrix(e, 0, 7);
  // Columns in diagram order, the shared candidate r2c5 written as its letter.
  EXPECT_NE(text.find("\n      c52 b22 c12 c92 c42 b82\n2R2:  A   A   X   .   .   .\n"),
            std::string::npos)
      << text;
  // A link the diagram does not show is still written, after the shown ones.
  Ids links = kChainLinks;
  links.push_back(CN(1, 9));
  show(kChainTruths, links);
  const std::string more = print_matrix(e, 0, 7);
  EXPECT_NE(more.find("\n      c52 b22 c12 c92 c42 b82 c19\n"), std::string::npos) << more;
}

}  // namespace
}  // namespace kelvo
