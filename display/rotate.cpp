// Rotation matrices, projection and light of the 3D scene.
#include "display/rotate.h"

#include <cmath>

namespace kelvo {

// Builds a row-major 3 x 3 rotation matrix from the view angles and uses it to rotate points,
// project them to frame-buffer pixels and derive face intensities. The partial builders call
// build_RMxyz with zero angles; Rf applies the matrix and Ri its transpose, which undoes a pure
// rotation. Rfvec chains Rf and proj_scale, so a Projection's rm must be built before points are
// projected.
void build_RMxyz(float* rm, float ax, float ay, float az) {
  const float cx = std::cos(ax), sx = std::sin(ax);
  const float cy = std::cos(ay), sy = std::sin(ay);
  const float cz = std::cos(az), sz = std::sin(az);
  rm[0] = cz * cy;
  rm[1] = sz * cx - sx * cz * sy;
  rm[2] = cz * sy * cx + sz * sx;
  rm[3] = -sz * cy;
  rm[4] = sx * sz * sy + cz * cx;
  rm[5] = cz * sx - sz * sy * cx;
  rm[6] = -sy;
  rm[7] = -sx * cy;
  rm[8] = cx * cy;
}

void build_RM_x(float* rm, float ax) { build_RMxyz(rm, ax, 0, 0); }
void build_RM_x_z(float* rm, float ax, float az) { build_RMxyz(rm, ax, 0, az); }
void build_RM(float* rm, float ax, float ay) { build_RMxyz(rm, ax, ay, 0); }

void Rf(const float* rm, const float* p, float* out) {
  const float x = p[0], y = p[1], z = p[2];
  out[0] = rm[0] * x + rm[1] * y + rm[2] * z;
  out[1] = rm[3] * x + rm[4] * y + rm[5] * z;
  out[2] = rm[6] * x + rm[7] * y + rm[8] * z;
}

void Ri(const float* rm, const float* p, float* out) {
  const float x = p[0], y = p[1], z = p[2];
  out[0] = rm[0] * x + rm[3] * y + rm[6] * z;
  out[1] = rm[1] * x + rm[4] * y + rm[7] * z;
  out[2] = rm[2] * x + rm[5] * y + rm[8] * z;
}

// With persp 0 or less the scale is just mag. Otherwise it shrinks with depth: mag 2, persp 500, z
// 500 gives 2 * 500 / 1000 = 1. A persp + z of 1 or less is treated as distance 1, which avoids
// dividing by a tiny or negative number.
float proj_scale(const Projection& pr, float z) {
  if (pr.persp <= 0) return pr.mag;
  const float d = pr.persp + z;
  return d > 1.0f ? pr.mag * pr.persp / d : pr.mag * pr.persp;
}

void Rfvec(const Projection& pr, const float* p, int& sx, int& sy, int& z) {
  float r[3];
  Rf(pr.rm, p, r);
  const float f = proj_scale(pr, r[2]);
  sx = SCENE_CX + static_cast<int>(std::lround(r[0] * f));
  // Scene y points up and screen y points down, hence the subtraction.
  sy = SCENE_CY - static_cast<int>(std::lround(r[1] * f));
  z = static_cast<int>(r[2]);
}

void Rf4p_i_mag(const Projection& pr, const float corners[4][3], int* x, int* y, int* z) {
  for (int k = 0; k < 4; ++k) Rfvec(pr, corners[k], x[k], y[k], z[k]);
}

Light set_light_angles(float anglex, float angley, float a_off, float b_off) {
  constexpr double kTilt = 1.1283791670955126;
  const double a = double(anglex) + a_off, b = double(angley) + b_off;
  // Takes the magnitude, so a cosine of -1 lights a face as fully as +1.
  auto level = [](double v) { return static_cast<int>(std::fabs(v) * 255.0); };
  Light l;
  l.ayp = level(std::cos(std::fabs(a)) * std::cos(std::fabs(b)));
  l.aym = level(std::sin(std::fabs(a)) * std::sin(std::fabs(b)));
  l.axp = level(std::sin(std::fabs(b)));
  l.axm = level(std::cos(b + M_PI / 2));
  l.azp = level(std::cos((a + kTilt) * (a + kTilt) + b * b));
  l.azm = level(std::cos((a - kTilt) * (a - kTilt) + b * b));
  return l;
}

}  // namespace kelvo
