/*
 * Numbers the current draw as a paint colour and grows its box from the points painted opaque.
 */
#include "backend/draw_record.h"

#include <algorithm>

namespace backend {

SDL_Color DrawRecord::Paint(engine::Color colour) const {
  // The current draw is already in the list, so its number is the size: draw 258 gives 0, 1, 2.
  const auto n = static_cast<std::uint32_t>(draws_.size());
  return {static_cast<Uint8>(n >> 16), static_cast<Uint8>(n >> 8), static_cast<Uint8>(n),
          static_cast<Uint8>(colour.a >= 0.5f ? 255 : 0)};
}

void DrawRecord::Extend(const SDL_Vertex& vertex) { Extend(&vertex.position, 1, vertex.color); }

void DrawRecord::Extend(const SDL_FPoint* points, int count, SDL_Color paint) {
  if (draws_.empty() || paint.a != 255) return;
  Draw& d = draws_.back();
  for (int i = 0; i < count; ++i) {
    const SDL_FPoint p = points[i];
    // Without this the box would start from the zeros of a new Draw.
    if (!d.drewAny) {
      d.x0 = d.x1 = p.x;
      d.y0 = d.y1 = p.y;
      d.drewAny = true;
      continue;
    }
    d.x0 = std::min(d.x0, p.x);
    d.x1 = std::max(d.x1, p.x);
    d.y0 = std::min(d.y0, p.y);
    d.y1 = std::max(d.y1, p.y);
  }
}

}  // namespace backend
