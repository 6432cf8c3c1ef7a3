#include "backend/particle_spots.h"

#include <cmath>
#include <numbers>

namespace backend {

engine::Vector2 ParticleSpot(int index, float size) {
  const float kGoldenAngle = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));  // about 137.5 degrees
  const float i = static_cast<float>(index);
  const float radius = 0.5f * size * std::sqrt(i);
  const float angle = kGoldenAngle * i;
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace backend
