#pragma once
// The last 2D hit under the pointer that a tracing controller keeps (`hit2d`): the collider and the point.
#include "engine/math/vector2.h"
#include "engine/physics/collider2d.h"

struct TracingHit {
  engine::Ref<engine::Collider2D> collider;
  engine::Vector2 point;

  static void Describe(engine::RecordBuilder<TracingHit>& r) {
    r.Field("collider", &TracingHit::collider).Field("point", &TracingHit::point);
  }
};
