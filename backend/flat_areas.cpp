#include "backend/flat_areas.h"

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

// Past this many draws in a frame the list is folded into one area of unknown colour.
constexpr std::size_t kMostAreas = 4096;

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

template <typename Point>
SDL_Rect BoundsOf(const Point* points, int count, float (*x)(const Point&), float (*y)(const Point&)) {
  float left = x(points[0]), right = left, top = y(points[0]), bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, x(points[i]));
    right = std::max(right, x(points[i]));
    top = std::min(top, y(points[i]));
    bottom = std::max(bottom, y(points[i]));
  }
  constexpr float kLimit = 1.0e7f;
  left = std::clamp(left, -kLimit, kLimit);
  right = std::clamp(right, -kLimit, kLimit);
  top = std::clamp(top, -kLimit, kLimit);
  bottom = std::clamp(bottom, -kLimit, kLimit);
  const int x0 = static_cast<int>(std::floor(left)) - 1;
  const int y0 = static_cast<int>(std::floor(top)) - 1;
  return {x0, y0, static_cast<int>(std::ceil(right)) + 2 - x0, static_cast<int>(std::ceil(bottom)) + 2 - y0};
}

}  // namespace

void FlatAreas::Reset(const SDL_Rect& screen, SDL_Color colour) {
  areas_.clear();
  areas_.push_back({screen, colour, true});
}

std::optional<SDL_Color> FlatAreas::ColourUnder(const SDL_Rect& box) const {
  for (auto area = areas_.rbegin(); area != areas_.rend(); ++area) {
    if (!SDL_HasIntersection(&area->box, &box)) continue;
    if (area->flat && Contains(area->box, box)) return area->colour;
    return std::nullopt;
  }
  return std::nullopt;
}

void FlatAreas::Flat(const SDL_Rect& box, SDL_Color colour) { Add({box, colour, true}); }

void FlatAreas::Touched(const SDL_Rect& box) { Add({box, {}, false}); }

void FlatAreas::Touched(const SDL_Vertex* vertices, int count) {
  if (count <= 0) return;
  Touched(BoundsOf<SDL_Vertex>(
      vertices, count, [](const SDL_Vertex& v) { return v.position.x; },
      [](const SDL_Vertex& v) { return v.position.y; }));
}

void FlatAreas::Touched(const SDL_FPoint* points, int count) {
  if (count <= 0) return;
  Touched(BoundsOf<SDL_FPoint>(
      points, count, [](const SDL_FPoint& p) { return p.x; }, [](const SDL_FPoint& p) { return p.y; }));
}

void FlatAreas::Add(const Area& area) {
  if (areas_.size() >= kMostAreas) {
    // Everything unknown from here on: one area over all that was listed.
    SDL_Rect all = areas_[0].box;
    for (const Area& a : areas_) SDL_UnionRect(&all, &a.box, &all);
    areas_.clear();
    areas_.push_back({all, {}, false});
  }
  areas_.push_back(area);
}

}  // namespace backend
