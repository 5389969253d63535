// Frame composition: background, the sets of the path, the board image and the
// legend, the board laid into the frame, labels and texts; then the status
// texts and statistics are published and the frame is handed over.
#include "display/render.h"

#include <cstdio>
#include <cstring>

#include "display/grid.h"
#include "control/engine.h"
#include "logic/perm.h"

namespace kelvo {

namespace {

void update_status_texts(Engine& e) {
  GridState& G = e.grid;
  if (e.loop.g_pathcount > 0)
    write_path_to_screen(e, e.cs.g_pathno);
  else
    write_nof_paths(e);
  if (e.loop.exitflag.load(std::memory_order_relaxed) == 0)  // an operation runs
    std::snprintf(G.path_label, sizeof G.path_label, "%s", "Running...");
  else
    G.path_label[0] = 0;  // path ids and names come with the edit buffer
}

}  // namespace

void fill_frame(Engine& e, int32_t colour) {
  std::vector<uint8_t>& p = e.gx.prb;
  const size_t row = 3 * size_t(PRB_W);
  if (p.size() < row) return;
  for (size_t i = 0; i < row; i += 3) {
    p[i] = static_cast<uint8_t>(colour);
    p[i + 1] = static_cast<uint8_t>(colour >> 8);
    p[i + 2] = static_cast<uint8_t>(colour >> 16);
  }
  // The rest row by row from the first; the slack after the last row stays as it is.
  for (size_t off = row; off + row <= p.size(); off += row) std::memcpy(&p[off], &p[0], row);
}

void compose_frame(Engine& e) {
  DisplayState& g = e.gx;
  gx_alloc(e);
  scale_board(e);
  set_grid_sizes(e);
  // Only the flat view exists so far; the 3D scene takes over when board_mode asks.
  g.g_board_2d = 1;
  fill_frame(e, g.g_cube_bg);
  GxSetContext(e, g.prb.data(), PRB_W);
  plot_spath(e);
  draw_board_buf(e, 1);
  map_board_2d(e);
  if (dfs_u16(e, DFS_DISPLAY) & 0x0100) draw_axis_labels(e);
  update_status_texts(e);
  draw_solution_grid(e);
  draw_frame_texts(e);
  if (!e.lay.compact) show_spanning(e, MD_BUTTON_X0, MD_BUTTON_Y0);
}

void render_frame(Engine& e) {
  if (e.gx.prb.empty()) return;
  perm_display_path(e);  // a path shown without a re-analysis request is analysed here
  if (e.solv.classify_display) e.solv.classify_display(e);
  compose_frame(e);
  publish_status(e);
  publish_stats(e);
  to_windows(e);
}

}  // namespace kelvo
