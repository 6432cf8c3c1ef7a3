/*
 * Hashes the name to a hue, converts it to RGB at fixed saturation and value, and derives an
 * outline by halving a fill's channels.
 */
#include "backend/placeholder_colour.h"

#include <cmath>
#include <cstdint>

namespace backend {

engine::Color PlaceholderColour(std::string_view spriteName) {
  std::uint32_t hash = 2166136261u;
  for (char c : spriteName) {
    // The cast keeps bytes above 127 from sign-extending into the hash where char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // Hue in 360 steps; saturation 0.55, value 0.9 (HSV to RGB).
  const float hue = static_cast<float>(hash % 360u) / 60.0f;
  const float value = 0.9f;
  const float chroma = value * 0.55f;
  const float x = chroma * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
  const float m = value - chroma;
  float r = 0.0f, g = 0.0f, b = 0.0f;
  // A hash remainder of 90 gives hue 1.5 and x 0.2475, so case 1 returns about (0.65, 0.9, 0.405).
  switch (static_cast<int>(hue)) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    default: r = chroma; b = x; break;
  }
  return {r + m, g + m, b + m, 1.0f};
}

engine::Color OutlineColour(engine::Color fill) { return {fill.r * 0.5f, fill.g * 0.5f, fill.b * 0.5f, fill.a}; }

}  // namespace backend
