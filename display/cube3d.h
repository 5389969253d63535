// The 3D cube view: the candidate cube seen through the view rotation, with
// the 2D board as the texture of its top plane (or its bottom, "Board is
// Bottom"), the candidates as boxes in their digit colours, the sets of the
// shown path as bars, and a glass frame around it all.
//
// prepare_scene settles the frame on the engine (the view: 2D or 3D, the
// angles, light, object sizes, the bar layout and the candidates' projected
// positions for the 3D hit test); the drawing routines then only read the
// engine and write the frame and depth buffers.
#pragma once

#include <cstdint>
#include <vector>

#include "display/bars.h"
#include "display/rotate.h"
#include "display/zraster.h"

namespace kelvo {

struct Engine;
struct Canvas;

constexpr int16_t CUBE_NOT_DRAWN = 21845;

// flood_cube flags.
enum : int {
  FC_SHADOW = 0x10,  // a flat shadow on the floor (with the shadow display bit)
  FC_STEM = 0x20,    // a line down to the floor
  FC_CELL = 0x40,    // x, y, z are a column, a row and a digit index
  FC_PENCIL = 0x80,  // in 2D: at the candidate's pencil-mark position
  FC_SHADE = 0x1000  // faces shaded by the light
};

struct SceneState {
  SceneState() = default;
  SceneState(const SceneState&) = delete;
  SceneState& operator=(const SceneState&) = delete;

  Projection pr;
  Light light;
  bool cube = false;  // the frame shows the cube
  // Object sizes of the frame (get_object_sizes).
  int BD = 6, CD = 8, DZ_BOXOFF = 18;
  // Projected centres of the drawn candidates, relative to the scene centre
  // as the 3D hit test measures them; CUBE_NOT_DRAWN for the others.
  int16_t X[729] = {};
  int16_t Y[729] = {};
  bool have_pos = false;
  std::vector<int32_t> zbuf;  // the depth buffer, allocated with the first cube frame
  BarList bars;
  // Pictures saved from the frame: the next image number ("Set Image File
  // Index") and the last region framed with the rubber band, in frame pixels.
  int image_index = 0;
  int region[4] = {};
  bool have_region = false;
  bool image_bbcode = true;  // BBCode lines, not the path, go to the dump file
};

// View angles of the 3D view when it is entered without stored angles.
constexpr float VIEW3D_AX = -1.225f, VIEW3D_AY = -0.5f;

// ---- the frame (cube3d.cpp) ----
// Settles the view for the next frame (after prepare_frame).
void prepare_scene(Engine& e);
// Sets the object sizes for the view.
void get_object_sizes(Engine& e);
// The rotation, magnification and perspective of the 3D view (identity in 2D).
Projection view_projection(const Engine& e);
// Angles the cube takes from the pointer while it follows it.
void angles_from_pointer(int x, int y, float& ax, float& ay);
// A scene on the canvas's frame buffer and the board buffer.
Scene make_scene(const Engine& e, const Canvas& cv, int32_t* zbuf);
// Draws the whole 3D frame.
void draw_cube_frame(const Engine& e, Canvas& cv, int32_t* zbuf);

// ---- objects (cube3d_boxes.cpp) ----
// Scene position of candidate (column, row, digit index 0..8; 9 and more: a scene z).
void cand_scene_pos(const Engine& e, int c, int r, int d, float& x, float& y, float& z);
// A box of half-sizes hx, hy, hz around (x, y, z) (FC_ and ZF_ flags).
void flood_cube(const Engine& e, Scene& s, float x, float y, float z, float hx, float hy,
                float hz, int32_t colour, int flags);
// One face of four corners, rotated and projected (ZF_TEXTURE: the board plane).
void flood_fill(const Engine& e, Scene& s, float corners[4][3], int32_t colour, int flags);
// The six faces of the whole cube in 0x405060.
void xtal_cube(const Engine& e, Scene& s, int flags);
// The board plane, texture-mapped.
void map_board_3d(const Engine& e, Scene& s);
// The floor tiles and grid lines at the far side of the cube, and the back wall.
void draw_floor(const Engine& e, Scene& s);
// The candidates as boxes with their label plates, highlights and values.
void load_sud_cube(const Engine& e, Scene& s);
// A label plate at screen point (x, y), depth z: the digit on a square of
// `size` pixels (0: the digit alone), depth-tested.
void one_plate(const Engine& e, Scene& s, int x, int y, int z, int digit, int size,
               int32_t colour);

}  // namespace kelvo
