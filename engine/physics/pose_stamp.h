#pragma once
// Internal to the 2D physics components: cheap change detection of a transform (Transform has no change
// notification). A stamp remembers what it saw; Matches is exact and costs a few compares for a root object
// (its local values are its world values) and a cached-matrix read for a child.

#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/transform.h"

namespace engine::physics {

// The 2D view of a world pose: x, y and the rotation about z in radians.
struct Pose2D {
  Vector2 position{};
  float angle = 0.0f;
};

// The rotation about z of a rotation (exact for plain z rotations; otherwise the angle of the turned x axis).
inline float ZAngle(const Quaternion& q) {
  if (q.x == 0.0f && q.y == 0.0f) return 2.0f * std::atan2(q.z, q.w);
  const Vector3 right = q * Vector3{1.0f, 0.0f, 0.0f};
  return std::atan2(right.y, right.x);
}

inline Pose2D WorldPose2D(const Transform& t) {
  const Vector3 p = t.position();
  return {{p.x, p.y}, ZAngle(t.rotation())};
}

struct PoseStamp {
  bool valid = false;
  const Transform* parent = nullptr;
  Vector3 localPosition{};
  Quaternion localRotation{};
  Vector3 localScale{};
  float world[7] = {};  // children: the world matrix entries 0, 1, 4, 5, 12, 13 and 10

  bool Matches(const Transform& t) const {
    if (!valid || t.parent() != parent) return false;
    if (parent == nullptr) {
      const Vector3 p = t.localPosition(), s = t.localScale();
      const Quaternion r = t.localRotation();
      return p.x == localPosition.x && p.y == localPosition.y && p.z == localPosition.z && r.x == localRotation.x &&
             r.y == localRotation.y && r.z == localRotation.z && r.w == localRotation.w && s.x == localScale.x &&
             s.y == localScale.y && s.z == localScale.z;
    }
    const float* m = t.localToWorldMatrix().m;
    return m[0] == world[0] && m[1] == world[1] && m[4] == world[2] && m[5] == world[3] && m[12] == world[4] &&
           m[13] == world[5] && m[10] == world[6];
  }

  void Take(const Transform& t) {
    valid = true;
    parent = t.parent();
    if (parent == nullptr) {
      localPosition = t.localPosition();
      localRotation = t.localRotation();
      localScale = t.localScale();
      return;
    }
    const float* m = t.localToWorldMatrix().m;
    world[0] = m[0];
    world[1] = m[1];
    world[2] = m[4];
    world[3] = m[5];
    world[4] = m[12];
    world[5] = m[13];
    world[6] = m[10];
  }
};

}  // namespace engine::physics
