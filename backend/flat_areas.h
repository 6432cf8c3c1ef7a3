#pragma once
// FlatAreas: the parts of the frame being drawn that are known to be one opaque colour. A translucent rectangle
// drawn wholly over such a part can then be filled at once with the colour blending gives (an opaque fill, many
// times faster on the software renderer than blending every pixel), with the very same pixels. The frame
// renderer tells it what each draw covered: a rectangle of one opaque colour, or anything else (a box around it).

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace backend {

class FlatAreas {
 public:
  // The frame cleared to `colour` over `screen`.
  void Reset(const SDL_Rect& screen, SDL_Color colour);
  // The one opaque colour every pixel of `box` has now, when that is known.
  std::optional<SDL_Color> ColourUnder(const SDL_Rect& box) const;
  // The one opaque colour of the rows of `box` from its top down as far as that is known in one look (`rows` of
  // them, at least one), or nothing when its top row's is not known. Many looks inside one region: Focus on it
  // first (the areas that can matter there are picked out once, until the next draw is told).
  std::optional<SDL_Color> ColourUnderTop(const SDL_Rect& box, int& rows) const;
  void Focus(const SDL_Rect& region);
  // The areas Focus picked out, the latest first: all that the looks inside its region answer from.
  struct Area {
    SDL_Rect box;
    SDL_Color colour;
    bool flat;
  };
  const std::vector<Area>& Focused() const { return focused_; }
  static bool Same(const std::vector<Area>& a, const std::vector<Area>& b);
  // What is known now, for ColourUnderAt after more draws.
  struct Mark {
    std::size_t areas;
    std::size_t folds;
  };
  Mark Now() const { return {areas_.size(), folds_}; }
  // The one opaque colour every pixel of `box` had at `mark`, when that is known.
  std::optional<SDL_Color> ColourUnderAt(const SDL_Rect& box, Mark mark) const;
  // `box` now holds `colour` (opaque) on every pixel.
  void Flat(const SDL_Rect& box, SDL_Color colour);
  // Anything was drawn inside `box`.
  void Touched(const SDL_Rect& box);
  // Anything was drawn inside the bounds of the points (a pixel of margin each side).
  void Touched(const SDL_Vertex* vertices, int count);
  void Touched(const SDL_FPoint* points, int count);

 private:
  void Add(const Area& area);
  std::optional<SDL_Color> ColourUnderFirst(const SDL_Rect& box, std::size_t count) const;
  std::vector<Area> areas_;  // in draw order, the latest on top; kept between frames
  std::vector<Area> focused_;  // Focus's areas meeting its region, the latest first
  SDL_Rect focus_{0, 0, 0, 0};
  std::size_t folds_ = 0;    // times the list was folded (areas_ no longer starts as it did)
};

}  // namespace backend
