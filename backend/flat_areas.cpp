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
  ++folds_;
  areas_.push_back({screen, colour, true});
}

std::optional<SDL_Color> FlatAreas::ColourUnder(const SDL_Rect& box) const {
  return ColourUnderFirst(box, areas_.size());
}

std::optional<SDL_Color> FlatAreas::ColourUnderAt(const SDL_Rect& box, Mark mark) const {
  if (mark.folds != folds_ || mark.areas > areas_.size()) return std::nullopt;
  return ColourUnderFirst(box, mark.areas);
}

std::optional<SDL_Color> FlatAreas::ColourUnderFirst(const SDL_Rect& box, std::size_t count) const {
  // From the top: flat areas of one colour until they cover the box (a panel's middle is a few bands of rows);
  // anything else over a part not yet covered leaves it unknown.
  std::optional<SDL_Color> colour;
  int coveredTop = box.y;  // rows [box.y, coveredTop) and [coveredBottom, bottom) are covered
  int coveredBottom = box.y + box.h;
  for (auto area = areas_.rend() - static_cast<std::ptrdiff_t>(count); area != areas_.rend(); ++area) {
    if (!SDL_HasIntersection(&area->box, &box)) continue;
    const SDL_Color& c = area->colour;
    if (!area->flat || (colour && (c.r != colour->r || c.g != colour->g || c.b != colour->b))) return std::nullopt;
    colour = c;
    if (RectContains(area->box, box)) return colour;
    // A band across the whole width of the box covers its rows from the top or the bottom edge of what is left.
    if (area->box.x > box.x || area->box.x + area->box.w < box.x + box.w) return std::nullopt;
    const int top = area->box.y;
    const int bottom = area->box.y + area->box.h;
    if (top <= coveredTop && bottom > coveredTop) coveredTop = bottom;
    if (bottom >= coveredBottom && top < coveredBottom) coveredBottom = top;
    if (coveredTop >= coveredBottom) return colour;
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
    ++folds_;
  }
  areas_.push_back(area);
}

}  // namespace backend
