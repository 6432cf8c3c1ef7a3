/*
 * Places a particle by polar coordinates, its age giving the radius and its emission number the
 * angle.
 */
#include "backend/particle_spots.h"

#include <cmath>
#include <numbers>

namespace backend {

engine::Vector2 ParticleSpot(int index, int count, float speed, float span, long long newestSerial) {
  const float goldenAngle = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
  const float age = count > 0 && span > 0.0f ? span * static_cast<float>(index) / static_cast<float>(count) : 0.0f;
  const float radius = speed > 0.0f ? speed * age : 0.0f;
  // Reduced as an integer first, because a float cannot hold every large serial exactly.
  const float angle = goldenAngle * static_cast<float>((newestSerial - index) % 100000);
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace backend
