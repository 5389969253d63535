// Frame composition: what the frame shows is settled first (layout, sizes,
// status texts, the diagram's view), then the background, the sets of the
// path, the board image and the legend, the board laid into the frame, labels,
// texts and the diagram are drawn.
#include "display/render.h"

#include <cstdio>
#include <cstring>

#include "control/engine.h"
#include "display/grid.h"

namespace kelvo {

namespace {

void update_status_texts(Engine& e, const ShownPath& shown) {
  GridState& G = e.grid;
  if (shown.count > 0)
    write_path_to_screen(e, shown.pathno, shown.count);
  else
    write_nof_paths(e);
  if (e.loop.exitflag.load(std::memory_order_relaxed) == 0)  // an operation runs
    std::snprintf(G.path_label, sizeof G.path_label, "%s", "Running...");
  else if (shown.pathno == G.path_name_of && shown.pathno >= 0 && shown.pathno < shown.count)
    std::snprintf(G.path_label, sizeof G.path_label, "[%08X]%s",
                  static_cast<unsigned>(e.ebuf.sudpath[shown.pathno].id), G.path_name);
  else
    G.path_label[0] = 0;
}

}  // namespace

void fill_frame(Canvas& cv, int32_t colour) {
  uint8_t* p = cv.prb;
  const size_t row = 3 * size_t(PRB_W);
  if (!p || cv.prb_size < row) return;
  for (size_t i = 0; i < row; i += 3) {
    p[i] = static_cast<uint8_t>(colour);
    p[i + 1] = static_cast<uint8_t>(colour >> 8);
    p[i + 2] = static_cast<uint8_t>(colour >> 16);
  }
  // The rest row by row from the first; the slack after the last row stays as it is.
  for (size_t off = row; off + row <= cv.prb_size; off += row) std::memcpy(p + off, p, row);
}

void fill_frame(Engine& e, int32_t colour) {
  Canvas cv = frame_canvas(e);
  fill_frame(cv, colour);
}

ShownPath current_path(const Engine& e) {
  ShownPath p;
  p.pathno = e.cs.g_pathno;
  p.count = e.loop.g_pathcount;
  return p;
}

void prepare_frame(Engine& e, const ShownPath& shown) {
  gx_alloc(e);
  take_highlight_intensity(e);
  scale_board(e);
  set_grid_sizes(e);
  // Only the flat view exists so far; the 3D scene takes over when board_mode asks.
  e.gx.g_board_2d = 1;
  e.grid.shown_path = shown;
  update_status_texts(e, shown);
  if ((dfs_u16(e, DFS_DISPLAY) & DISP_IMAGE_MODE) || e.files.g_library) keep_image_background(e);
  prepare_spanning(e);
}

void prepare_frame(Engine& e) { prepare_frame(e, current_path(e)); }

void draw_frame(const Engine& e, Canvas& cv) {
  if (!cv.prb) return;
  fill_frame(cv, e.gx.g_cube_bg);
  GxSetContext(cv, cv.prb, PRB_W);
  plot_spath(e, cv);
  draw_board_buf(e, cv, 1);
  map_board_2d(e, cv);
  if (dfs_u16(e, DFS_DISPLAY) & DISP_AXIS) draw_axis_labels(e, cv);
  draw_solution_grid(e, cv);
  draw_frame_texts(e, cv);
  if (!e.lay.compact) show_spanning(e, cv, MD_BUTTON_X0, MD_BUTTON_Y0);
}

void compose_frame(Engine& e) {
  prepare_frame(e);
  Canvas cv = frame_canvas(e);
  draw_frame(e, cv);
}

}  // namespace kelvo
