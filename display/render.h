// A frame in two steps on the display's side. prepare_frame settles on the
// engine everything the picture depends on (layout, sizes, the status texts,
// the diagram's view); draw_frame then reads the engine and writes only the
// canvas: the background, the board image, the board laid into the frame,
// labels, texts and the diagram. The control layer's frame pass
// (render_frame, control/loop.h) analyses the shown path first and hands the
// finished frame to the GUI after.
#pragma once

#include <cstdint>

#include "display/grid.h"

namespace kelvo {

struct Engine;
struct Canvas;

// Fills the whole frame buffer with one colour.
void fill_frame(Canvas& cv, int32_t colour);
void fill_frame(Engine& e, int32_t colour);

// The path the engine shows: g_pathno of g_pathcount.
ShownPath current_path(const Engine& e);
// Settles what a frame showing `shown` draws.
void prepare_frame(Engine& e, const ShownPath& shown);
void prepare_frame(Engine& e);  // the current path
// Draws the prepared frame on the canvas.
void draw_frame(const Engine& e, Canvas& cv);
// prepare_frame and draw_frame on the engine's own buffers, nothing handed over.
void compose_frame(Engine& e);

}  // namespace kelvo
