#include "backend/flat_areas.h"

#include <algorithm>
#include <cmath>

#include "backend/pixel_bounds.h"

namespace backend {

namespace {

// Past this many draws in a frame the list is folded into one area of unknown colour.
constexpr std::size_t kMostAreas = 4096;

}  // namespace

void FlatAreas::Reset(const SDL_Rect& screen, SDL_Color colour) {
  areas_.clear();
  areas_.push_back({screen, colour, true});
}

std::optional<SDL_Color> FlatAreas::ColourUnder(const SDL_Rect& box) const {
  for (auto area = areas_.rbegin(); area != areas_.rend(); ++area) {
    if (!SDL_HasIntersection(&area->box, &box)) continue;
    if (area->flat && RectContains(area->box, box)) return area->colour;
    return std::nullopt;
  }
  return std::nullopt;
}

void FlatAreas::Flat(const SDL_Rect& box, SDL_Color colour) { Add({box, colour, true}); }

void FlatAreas::Touched(const SDL_Rect& box) { Add({box, {}, false}); }

void FlatAreas::Touched(const SDL_Vertex* vertices, int count) {
  if (count <= 0) return;
  Touched(PointBounds(&vertices[0].position.x, sizeof(SDL_Vertex) / sizeof(float), count, 2));
}

void FlatAreas::Touched(const SDL_FPoint* points, int count) {
  if (count <= 0) return;
  Touched(PointBounds(&points[0].x, 2, count, 2));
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
