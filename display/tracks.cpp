// The track map: 81 x 81 sub-positions (each cell split 9 x 9) that 2D set bars
// claim, so that a bar overlapping another can move to the next offset.
#include <algorithm>
#include <cstring>

#include "display/grid.h"
#include "control/engine.h"

namespace kelvo {

namespace {

constexpr int kAlongRow = 256;
constexpr int kAlongCol = 512;

struct Span {
  int fixed;   // the row (along a row) or column (along a column) of the bar
  int lo, hi;  // the run along it
  bool valid;
};

Span span_of(int x0, int y0, int x1, int y1, int off, int dir) {
  Span s{};
  if (dir == kAlongRow) {
    s.fixed = y0 + off;
    s.lo = std::min(x0, x1);
    s.hi = std::max(x0, x1);
  } else if (dir == kAlongCol) {
    s.fixed = x0 + off;
    s.lo = std::min(y0, y1);
    s.hi = std::max(y0, y1);
  } else {
    return s;
  }
  s.fixed = std::clamp(s.fixed, 0, 80);
  s.lo = std::clamp(s.lo, 0, 80);
  s.hi = std::clamp(s.hi, 0, 80);
  s.valid = true;
  return s;
}

int track_index(int fixed, int i, int dir) {
  return dir == kAlongRow ? 81 * fixed + i : 81 * i + fixed;
}

}  // namespace

void clear_tracks(Engine& e) { std::memset(e.grid.tracks, 0, sizeof e.grid.tracks); }

void put_track(Engine& e, int x0, int y0, int x1, int y1, int off, int dir) {
  const Span s = span_of(x0, y0, x1, y1, off, dir);
  if (!s.valid) return;
  int8_t* t = e.grid.tracks;
  for (int i = s.lo; i <= s.hi; ++i) t[track_index(s.fixed, i, dir)] = 2;
  // The neighbours just outside the bar keep the next bar from touching it.
  if (s.lo > 0) --t[track_index(s.fixed, s.lo - 1, dir)];
  if (s.hi < 80) --t[track_index(s.fixed, s.hi + 1, dir)];
}

int get_track(const Engine& e, int x0, int y0, int x1, int y1, int off, int dir) {
  const Span s = span_of(x0, y0, x1, y1, off, dir);
  if (!s.valid) return 0;
  int sum = 0;
  for (int i = s.lo; i <= s.hi; ++i) sum += e.grid.tracks[track_index(s.fixed, i, dir)];
  return sum;
}

}  // namespace kelvo
