// The frame pass: the engine settles what a frame shows (the analysis of the
// shown path, then the layout, sizes and texts), the renderer draws it reading
// the engine only, and the finished frame is handed to the GUI.
#include "control/engine.h"
#include "display/cube3d.h"
#include "display/pointer.h"
#include "display/render.h"
#include "logic/diagram.h"
#include "logic/perm.h"
#include "solver/classify.h"

namespace kelvo {

namespace {

// The flat view, or the cube with its own depth buffer; the rubber band over either.
void draw_and_hand_over(Engine& e) {
  Canvas cv = frame_canvas(e);
  if (e.scene.cube)
    draw_cube_frame(e, cv, e.scene.zbuf.data());
  else
    draw_frame(e, cv);
  draw_rubber(e, cv);
  publish_status(e);
  publish_stats(e);
  to_windows(e);
}

}  // namespace

void render_frame(Engine& e) {
  if (e.gx.prb.empty()) return;
  // A path shown without a re-analysis request is analysed and named here; not
  // while the candidate editor changes the grid under it.
  if (!e.edit.editing) {
    perm_display_path(e);
    classify_display_path(e);
  }
  prepare_frame(e);
  prepare_scene(e);
  draw_and_hand_over(e);
}

void render_trial(Engine& e, int pathno, int trial_set) {
  if (e.gx.prb.empty() || pathno < 0 || pathno >= NPATHSLOT) return;
  PB_show_results(e);  // the trial's eliminations and assignments on the grid
  make_spanning_kept(e, &e.ebuf.sudpath[pathno]);
  ShownPath shown;
  shown.pathno = pathno;
  shown.count = pathno + 1;
  shown.trial_set = trial_set;
  prepare_frame(e, shown);
  prepare_scene(e);
  draw_and_hand_over(e);
}

}  // namespace kelvo
