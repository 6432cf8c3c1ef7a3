/*
 * Walks the window row by row and maps each of its pixels to one source pixel. Both pitches count
 * bytes, so rows are found through byte pointers.
 */
#include "backend/nearest_scale.h"

namespace backend {

void ScaleNearestWindow(const std::uint32_t* source, int sourcePitch, const SDL_Rect& part, int width, int height,
                        const SDL_Rect& window, std::uint32_t* out, int outPitch) {
  if (width <= 0 || height <= 0) return;
  // 64 bits keep the shift and the products from overflowing. Scaling 2 pixels to 4 gives a step
  // of 32768, and starting from 16384 the columns are 0, 0, 1, 1.
  const std::int64_t stepX = (std::int64_t{part.w} << 16) / width;
  const std::int64_t stepY = (std::int64_t{part.h} << 16) / height;
  const auto* sourceBytes = reinterpret_cast<const std::uint8_t*>(source);
  auto* outBytes = reinterpret_cast<std::uint8_t*>(out);
  for (int y = 0; y < window.h; ++y) {
    const std::int64_t sourceY = part.y + ((stepY / 2 + stepY * (window.y + y)) >> 16);
    const auto* row = reinterpret_cast<const std::uint32_t*>(sourceBytes + sourceY * sourcePitch);
    auto* to = reinterpret_cast<std::uint32_t*>(outBytes + static_cast<std::int64_t>(y) * outPitch);
    std::int64_t x = stepX / 2 + stepX * window.x;
    for (int i = 0; i < window.w; ++i, x += stepX) to[i] = row[part.x + (x >> 16)];
  }
}

}  // namespace backend
