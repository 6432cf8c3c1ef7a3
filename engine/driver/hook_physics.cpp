// PHYSICS HOOK (see engine/driver/probe_hooks.h): the box around every enabled 2D collider on the object, and a
// point a tap can take inside them.
#include "engine/driver/probe_hooks.h"

#include <array>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"

namespace engine::driver::hooks {
namespace {

// Samples along a row of the bounds; the share of the bounds' size the centre must stand clear of every edge.
constexpr int kRowSamples = 41;
constexpr float kClearShare = 0.05f;

bool AnyTakes(const std::vector<const Collider2D*>& colliders, Vector2 point) {
  for (const Collider2D* collider : colliders) {
    if (collider->OverlapPoint(point)) return true;
  }
  return false;
}

}  // namespace

std::optional<Bounds> ColliderBounds(const GameObject& object) {
  std::optional<Bounds> all;
  for (const Collider2D* collider : object.GetComponents<Collider2D>()) {
    if (!collider->isActiveAndEnabled()) continue;
    Bounds b = collider->bounds();
    if (all) {
      all->Encapsulate(b);
    } else {
      all = b;
    }
  }
  return all;
}

std::optional<Vector3> ColliderTapPoint(const GameObject& object) {
  const std::optional<Bounds> bounds = ColliderBounds(object);
  if (!bounds) return std::nullopt;
  std::vector<const Collider2D*> colliders;
  for (const Collider2D* collider : object.GetComponents<Collider2D>()) {
    if (collider->isActiveAndEnabled()) colliders.push_back(collider);
  }
  const Vector3 c = bounds->center, e = bounds->extents;
  const float dx = 2.0f * e.x * kClearShare, dy = 2.0f * e.y * kClearShare;
  const std::array<Vector2, 5> around{{{c.x, c.y}, {c.x - dx, c.y}, {c.x + dx, c.y}, {c.x, c.y - dy}, {c.x, c.y + dy}}};
  bool clear = true;
  for (Vector2 p : around) clear = clear && AnyTakes(colliders, p);
  if (clear) return c;
  // A shape whose centre lies on or near its edge (a right triangle's on its long side) or outside it (a ring, a
  // crescent): the middle of the longest inside stretch of a row, the middle row first.
  for (float row : {0.0f, -0.25f, 0.25f, -0.5f, 0.5f}) {
    const float y = c.y + row * e.y;
    int best = 0, bestEnd = -1, run = 0;
    for (int i = 0; i < kRowSamples; ++i) {
      const float x = c.x - e.x + 2.0f * e.x * (static_cast<float>(i) + 0.5f) / kRowSamples;
      run = AnyTakes(colliders, {x, y}) ? run + 1 : 0;
      if (run > best) best = run, bestEnd = i;
    }
    if (best > 0) {
      const float middle = static_cast<float>(bestEnd) + 1.0f - static_cast<float>(best) * 0.5f;
      return Vector3{c.x - e.x + 2.0f * e.x * middle / kRowSamples, y, c.z};
    }
  }
  return c;
}

}  // namespace engine::driver::hooks
