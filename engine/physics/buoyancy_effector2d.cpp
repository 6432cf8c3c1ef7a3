/*
 * Keeps one service fluid in step with a collider's area, the object's transform and the
 * effector's settings. Setters only mark the effector dirty; SyncArea, run by the physics scene,
 * compares the collider, its geometry version and the pose with what it last saw and rebuilds only
 * on a difference. A rebuild takes the collider's local outline, moves it to world space, cuts it
 * at the surface and hands it to the service. Disabling removes the fluid and leaves the effector
 * dirty, so that enabling it again builds a new one.
 */
#include "engine/physics/buoyancy_effector2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_scene2d.h"
#include "engine/transform.h"

namespace engine {

namespace {

// Negative, infinite and NaN values all become 0.
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// The collider's outline in its object's local units (offset included); empty when it has no area.
std::vector<Vector2> LocalOutline(const physics::ShapeGeometry& g) {
  using Kind = physics::ShapeGeometry::Kind;
  std::vector<Vector2> out;
  switch (g.kind) {
    case Kind::Box: {
      // Corners are turned by the box's own angle about its centre first and shifted by the offset
      // after; the other order would swing the offset round as well.
      const float hx = g.size.x * 0.5f, hy = g.size.y * 0.5f, c = std::cos(g.angle), s = std::sin(g.angle);
      for (Vector2 p : {Vector2{-hx, -hy}, Vector2{hx, -hy}, Vector2{hx, hy}, Vector2{-hx, hy}}) {
        out.push_back(g.offset + Vector2{c * p.x - s * p.y, s * p.x + c * p.y});
      }
      break;
    }
    case Kind::Circle: {
      constexpr int kSides = 16;
      // Same area as the circle.
      const float r = g.radius * std::sqrt(6.2831853f / (kSides * std::sin(6.2831853f / kSides)));
      for (int i = 0; i < kSides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSides;
        out.push_back(g.offset + Vector2{r * std::cos(a), r * std::sin(a)});
      }
      break;
    }
    case Kind::Polygon:
      if (!g.paths.empty()) {
        for (Vector2 p : g.paths.front()) out.push_back(p + g.offset);
      }
      break;
    case Kind::Edge: break;
  }
  return out;
}

// Keeps the part of the polygon at or below y = level (one cut of Sutherland-Hodgman).
std::vector<Vector2> ClipBelow(const std::vector<Vector2>& polygon, float level) {
  std::vector<Vector2> out;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 a = polygon[i], b = polygon[(i + 1) % n];
    const bool aIn = a.y <= level, bIn = b.y <= level;
    if (aIn) out.push_back(a);
    if (aIn != bIn) {
      // The ends lie on different sides, so b.y - a.y is not zero. From y = 0 to y = 2 with level
      // 0.5, t is 0.25.
      const float t = (level - a.y) / (b.y - a.y);
      out.push_back({a.x + (b.x - a.x) * t, level});
    }
  }
  return out;
}

}  // namespace

// Binds the members directly, not the setters, so the setters' checks do not run on this path; the
// service bounds density and drags again when it takes the description.
void BuoyancyEffector2D::Describe(TypeBuilder<BuoyancyEffector2D>& t) {
  t.Field("density", &BuoyancyEffector2D::density_)
      .Field("surfaceLevel", &BuoyancyEffector2D::surfaceLevel_)
      .Field("linearDrag", &BuoyancyEffector2D::linearDrag_)
      .Field("angularDrag", &BuoyancyEffector2D::angularDrag_)
      .Field("colliderMask", &BuoyancyEffector2D::colliderMask_);
}

void BuoyancyEffector2D::SetDensity(float density) {
  density_ = NonNegative(density);
  Changed();
}
void BuoyancyEffector2D::SetSurfaceLevel(float level) {
  // Unlike density and drag, a bad level is ignored rather than replaced by 0; negative levels are
  // valid.
  if (!std::isfinite(level)) return;
  surfaceLevel_ = level;
  Changed();
}
void BuoyancyEffector2D::SetLinearDrag(float drag) {
  linearDrag_ = NonNegative(drag);
  Changed();
}
void BuoyancyEffector2D::SetAngularDrag(float drag) {
  angularDrag_ = NonNegative(drag);
  Changed();
}
void BuoyancyEffector2D::SetColliderMask(std::uint32_t mask) {
  colliderMask_ = mask;
  Changed();
}

// Only registers with the scene; the fluid itself is first made in SyncArea.
void BuoyancyEffector2D::Awake() { PhysicsScene2D::Of(*this).Add(this); }

void BuoyancyEffector2D::OnDisable() {
  if (PhysicsScene2D* scene = world().FindService<PhysicsScene2D>()) scene->service().RemoveFluid(fluid_);
  fluid_ = {};
  // Without this, SyncArea would find nothing changed after enabling and return early, leaving the
  // effector without a fluid.
  dirty_ = true;
}

void BuoyancyEffector2D::OnDestroy() {
  PhysicsScene2D* scene = world().FindService<PhysicsScene2D>();
  if (scene == nullptr) return;
  scene->service().RemoveFluid(fluid_);
  fluid_ = {};
  scene->Remove(this);
}

// Leaves fluid_ either naming a fluid that matches the current state or null when there is no
// usable area.
void BuoyancyEffector2D::SyncArea(PhysicsScene2D& scene) {
  if (!isActiveAndEnabled()) return;
  const Collider2D* collider = nullptr;
  const GameObject& go = gameObject();
  for (int i = 0; i < go.componentCount() && collider == nullptr; ++i) {  // no allocation: runs every step
    Component* c = go.GetComponentAtIndex(i);
    if (c->GetTypeInfo().IsA(Collider2D::StaticType()) && static_cast<Collider2D*>(c)->isActiveAndEnabled()) {
      collider = static_cast<Collider2D*>(c);
    }
  }
  const Transform& t = transform();
  // The pointer is compared before the version, as versions of two different colliders say nothing
  // about each other.
  if (!dirty_ && collider == seenCollider_ && (collider == nullptr || collider->geometryVersion_ == seenVersion_) &&
      stamp_.Matches(t)) {
    return;
  }
  // What was seen is recorded before the area is built, so an empty area is not worked out again
  // until something changes.
  dirty_ = false;
  seenCollider_ = collider;
  seenVersion_ = collider != nullptr ? collider->geometryVersion_ : 0;
  stamp_.Take(t);

  std::vector<Vector2> area;
  if (collider != nullptr) {
    for (Vector2 p : LocalOutline(collider->LocalGeometry())) {
      const Vector3 w = t.TransformPoint({p.x, p.y, 0.0f});
      area.push_back({w.x, w.y});
    }
    // Only the height of the transformed surface point is used, so the surface stays level in the
    // world however the object is turned. Unrotated at y = 3 with scale 2, level 0.5 gives 3 + 2 *
    // 0.5 = 4.
    area = ClipBelow(area, t.TransformPoint({0.0f, surfaceLevel_, 0.0f}).y);
  }
  physics::PhysicsWorld& service = scene.service();
  if (area.size() < 3) {
    service.RemoveFluid(fluid_);
    fluid_ = {};
    return;
  }
  physics::FluidDesc desc;
  desc.polygon = std::move(area);
  desc.density = density_;
  desc.linearDrag = linearDrag_;
  desc.angularDrag = angularDrag_;
  desc.layerMask = colliderMask_;
  // Updating in place keeps the id that fluidId() hands out; a new fluid is added only when there
  // is none.
  if (service.IsValid(fluid_)) {
    service.SetFluid(fluid_, desc);
  } else {
    fluid_ = service.AddFluid(desc);
  }
}

}  // namespace engine
