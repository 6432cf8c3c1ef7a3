/*
 * Plain arithmetic for the sun-and-shadow lab: blending a shadow between its poses, turning a
 * rotation into a sun angle, and drawing a place for the caster.
 */
#include "games/science/shadow/shadow_rules.h"

#include <cmath>

namespace science::shadow {

std::optional<ShadowPose> PoseShadow(float a, float m, const ShadowPose& c, const ShadowPose& r,
                                     const ShadowPose& l) {
  // Written as !(m > 0) so that a NaN limit is refused as well.
  if (a == 0.0f || !(m > 0.0f)) return std::nullopt;
  const float f = a / m;
  ShadowPose out;
  if (a > 0.0f) {
    out.rotation = {c.rotation.x, f * (r.rotation.y - c.rotation.y), f * (r.rotation.z - c.rotation.z)};
    // With a = 26.5 and m = 53, f is 0.5 and the shadow stands halfway from c to r.
    out.position = {c.position.x + f * (r.position.x - c.position.x), c.position.y + f * (r.position.y - c.position.y),
                    0};
    out.scale = {c.scale.x + f * (r.scale.x - c.scale.x), c.scale.y + f * (r.scale.y - c.scale.y), 0};
  } else {
    // f is negative on this side; g is its size, so a = -26.5 still moves halfway towards l.
    const float g = std::fabs(a) / m;
    out.rotation = {c.rotation.x, f * (l.rotation.y - c.rotation.y), g * (l.rotation.z - c.rotation.z)};
    out.position = {c.position.x + g * (l.position.x - c.position.x), c.position.y + g * (l.position.y - c.position.y),
                    0};
    out.scale = {c.scale.x + g * (l.scale.x - c.scale.x), c.scale.y + g * (l.scale.y - c.scale.y), 0};
  }
  return out;
}

float StartAngle(float localZ) {
  float angle = localZ + 90.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return angle;
}

float DrawCasterX(const std::function<float()>& draw, float receiverX, float receiverWidth, float casterWidth) {
  const float low = receiverX - receiverWidth - casterWidth / 2.0f;
  const float high = receiverX + receiverWidth + casterWidth / 2.0f;
  float x = draw();
  // The count starts at 1 because one draw is already made.
  for (int drawn = 1; drawn < kMaxCasterDraws && x > low && x < high; ++drawn) x = draw();
  return x;
}

}  // namespace science::shadow
