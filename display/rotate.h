// The view rotation of the 3D scene: a row-major 3 x 3 matrix built from the
// three view angles, the forward and inverse rotations of points, the
// projection onto the frame buffer and the face light intensities.
//
// Scene coordinates: x to the right, y up, z away from the viewer (smaller is
// nearer). The scene origin is frame-buffer pixel (625, 475); screen y grows
// downwards.
#pragma once

namespace kelvo {

constexpr int SCENE_CX = 625, SCENE_CY = 475;

// Matrix of the view angles (radians).
void build_RMxyz(float* rm, float ax, float ay, float az);
// Partial rotations: about x only, about x and z.
void build_RM_x(float* rm, float ax);
void build_RM_x_z(float* rm, float ax, float az);
void build_RM(float* rm, float ax, float ay);

// out = rm * p (the view rotation); Ri: out = transpose(rm) * p (its inverse).
void Rf(const float* rm, const float* p, float* out);
void Ri(const float* rm, const float* p, float* out);

// How rotated points are laid on the screen: magnified by mag and, with a
// perspective distance d > 0, shrunk by d / (d + z) with the depth.
struct Projection {
  float rm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  float mag = 1.0f;
  float persp = 0.0f;  // viewer distance; 0: orthographic
};

// Rotates p and gives its frame-buffer pixel and depth (truncated).
void Rfvec(const Projection& pr, const float* p, int& sx, int& sy, int& z);
// The screen scale at rotated depth z.
float proj_scale(const Projection& pr, float z);
// Rotates four corners and gives their pixel coordinates and depths.
void Rf4p_i_mag(const Projection& pr, const float corners[4][3], int* x, int* y, int* z);

// Six face intensities 0..255 from the view angles plus two offsets, in the
// order ayp, aym, axp, axm, azp, azm.
struct Light {
  int ayp = 255, aym = 255, axp = 255, axm = 255, azp = 255, azm = 255;
};
Light set_light_angles(float anglex, float angley, float a_off, float b_off);

}  // namespace kelvo
