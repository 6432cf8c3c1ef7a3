#include "backend/flat_areas.h"

#include <algorithm>
#include <cmath>

#include "backend/pixel_bounds.h"
#include "backend/sdl_compare.h"

namespace backend {

namespace {

// Past this many draws in a frame the list is folded into one area of unknown colour.
constexpr std::size_t kMostAreas = 4096;

// Whether two rectangles share a pixel (as SDL_HasIntersection, without the call).
bool Meet(const SDL_Rect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

}  // namespace

void FlatAreas::Reset(const SDL_Rect& screen, SDL_Color colour) {
  areas_.clear();
  ++folds_;
  focus_ = {0, 0, 0, 0};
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
    if (!Meet(area->box, box)) continue;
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

void FlatAreas::Focus(const SDL_Rect& region) {
  focused_.clear();
  focus_ = region;
  for (auto area = areas_.rbegin(); area != areas_.rend(); ++area) {
    if (!Meet(area->box, region)) continue;
    focused_.push_back(*area);
    if (RectContains(area->box, region)) break;  // it hides everything under it there
  }
}

bool FlatAreas::Same(const std::vector<Area>& a, const std::vector<Area>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].flat != b[i].flat || !SameRect(a[i].box, b[i].box)) return false;
    if (a[i].flat && !SameColour(a[i].colour, b[i].colour)) return false;
  }
  return true;
}

std::optional<SDL_Color> FlatAreas::ColourUnderTop(const SDL_Rect& box, int& rows) const {
  // From the top: flat areas of one colour across the whole width of the box, each from the first row not yet
  // known, cover it down; anything else over a row not yet known ends what is known above it.
  rows = 0;
  std::optional<SDL_Color> colour;
  int known = box.y;                // rows [box.y, known) are known
  int limit = box.y + box.h;        // and no row from `limit` on can be
  const bool focused = focus_.w > 0 && RectContains(focus_, box);
  const Area* top = focused ? focused_.data() : nullptr;
  const std::size_t count = focused ? focused_.size() : areas_.size();
  for (std::size_t i = 0; i < count && known < limit; ++i) {
    const Area* area = focused ? top + i : &areas_[areas_.size() - 1 - i];
    const SDL_Rect open{box.x, known, box.w, limit - known};
    if (!Meet(area->box, open)) continue;
    const SDL_Color& c = area->colour;
    const bool sameColour = area->flat && (!colour || (c.r == colour->r && c.g == colour->g && c.b == colour->b));
    const bool across = area->box.x <= box.x && area->box.x + area->box.w >= box.x + box.w;
    if (sameColour && across && area->box.y <= known) {
      colour = c;
      known = std::min(limit, area->box.y + area->box.h);
      continue;
    }
    limit = std::max(known, area->box.y);
  }
  if (!colour || known <= box.y) return std::nullopt;
  rows = known - box.y;
  return colour;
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
  focus_ = {0, 0, 0, 0};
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
