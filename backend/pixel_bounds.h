#pragma once
// Rectangles of pixels the draw bookkeeping shares: whether one holds another, and the pixels a run of points
// can reach.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace backend {

inline bool RectContains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The pixels within `margin` of the bounds of `count` points whose x and y lead each `stride` floats from `xy`
// (SDL_FPoint: stride 2; SDL_Vertex: its size in floats). Points past ten million pixels, or not numbers, give a
// box over everything.
inline SDL_Rect PointBounds(const float* xy, std::size_t stride, int count, int margin) {
  if (count <= 0) return {0, 0, 0, 0};
  float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
  for (int i = 1; i < count; ++i) {
    const float* p = xy + stride * static_cast<std::size_t>(i);
    x0 = std::min(x0, p[0]);
    x1 = std::max(x1, p[0]);
    y0 = std::min(y0, p[1]);
    y1 = std::max(y1, p[1]);
  }
  constexpr float kLimit = 1.0e7f;
  if (!(x0 > -kLimit && x1 < kLimit && y0 > -kLimit && y1 < kLimit)) return {-(1 << 24), -(1 << 24), 1 << 25, 1 << 25};
  const int left = static_cast<int>(std::floor(x0)) - margin;
  const int top = static_cast<int>(std::floor(y0)) - margin;
  return {left, top, static_cast<int>(std::ceil(x1)) + margin - left, static_cast<int>(std::ceil(y1)) + margin - top};
}

}  // namespace backend
