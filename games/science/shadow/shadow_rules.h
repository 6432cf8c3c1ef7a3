#pragma once
// The plain rules of the sun-and-shadow lab: the shadow pose between its three designer poses, the start angle and
// the bounded draw of the caster's place.
#include "engine/math/vector3.h"

#include <functional>
#include <optional>

namespace science::shadow {

struct ShadowPose {
  engine::Vector3 position;
  engine::Vector3 rotation;  // Euler degrees
  engine::Vector3 scale;
};

// The redraws of the caster's x beside the receiver are capped; then the last draw is taken.
inline constexpr int kMaxCasterDraws = 100;

// The shadow's local pose for a = angle - 90 with the largest tilt m (> 0), from the current (overhead), right-max
// and left-max poses. No pose (the shadow keeps its own) for a = 0 or m <= 0. Position z and scale z are 0.
std::optional<ShadowPose> PoseShadow(float a, float m, const ShadowPose& current, const ShadowPose& rightMax,
                                     const ShadowPose& leftMax);

// The sun's angle for the sun point's local z rotation (0 to 360): z + 90, less 360 when that passes 360.
float StartAngle(float localZ);

// The caster's x: drawn with `draw` while it lies strictly inside the band around the receiver, at most
// kMaxCasterDraws times (the last draw is kept).
float DrawCasterX(const std::function<float()>& draw, float receiverX, float receiverWidth, float casterWidth);

}  // namespace science::shadow
