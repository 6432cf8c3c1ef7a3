/*
 * Connects a collider component to its shape in the physics service. Setters store the checked
 * value and pass it on at once if the scene exists, while changes of geometry or attachment set
 * dirty flags that the scene's SyncTransforms works off. Queries that depend on the pose sync
 * first, so they see transforms moved since the last step. The scene is looked up on each call and
 * may be absent, in which case the stored fields alone change.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/physics_scene2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"

namespace engine {

namespace {
// Incremented before use, so the first collider gets 1; numbers are not handed out again after a
// collider is destroyed.
std::uint64_t lastColliderSequence = 0;

// NaN fails both comparisons and would come back as NaN, so callers test for finite values first.
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

// The fields bind to the members and skip the setters' limits, which is why Settings, friction and
// bounciness limit the values again when reading.
void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
  t.Field("isTrigger", &Collider2D::isTrigger_)
      .Field("offset", &Collider2D::offset_)
      .Field("density", &Collider2D::density_)
      .Field("friction", &Collider2D::friction_)
      .Field("bounciness", &Collider2D::bounciness_);
  t.Method("SetIsTrigger", &Collider2D::SetIsTrigger);
}

Collider2D::Collider2D() : sequence_(++lastColliderSequence) {}

// Snapshot of everything the service needs besides geometry. Friction and bounciness go through
// their getters, so a shared material takes precedence here too.
physics::ShapeSettings Collider2D::Settings() const {
  physics::ShapeSettings s;
  s.density = density_ < 0.0f ? 0.0f : density_;
  s.friction = friction();
  s.bounciness = bounciness();
  s.isTrigger = isTrigger_;
  s.enabled = isActiveAndEnabled();
  s.layer = gameObject().layer();
  return s;
}

void Collider2D::Awake() {
  PhysicsScene2D::Of(*this).Add(this);
  attachDirty_ = true;
}

void Collider2D::OnEnable() {
  attachDirty_ = true;  // it may have moved under another parent while inactive
  // Discards the remembered pose, since the object may have moved while the collider was off.
  stamp_.valid = false;
  if (PhysicsScene2D* scene = world().FindService<PhysicsScene2D>()) {
    // On the first enable there may be no shape or body yet, hence the checks; a shape made later
    // gets its enabled state from Settings.
    if (scene->service().IsValid(shape_)) scene->service().SetShapeEnabled(shape_, true);
    if (scene->service().IsValid(ownBody_)) scene->service().SetSimulated(ownBody_, true);
  }
}

// The shape is switched off, not destroyed, so OnEnable can switch the same one on again.
void Collider2D::OnDisable() {
  if (PhysicsScene2D* scene = world().FindService<PhysicsScene2D>()) {
    scene->service().SetShapeEnabled(shape_, false);
  }
}

void Collider2D::OnDestroy() {
  PhysicsScene2D* scene = world().FindService<PhysicsScene2D>();
  if (scene == nullptr) return;
  scene->Remove(this);
  // The shape is destroyed by its own id because it may sit on a rigidbody's body, which lives on;
  // ownBody_ is used only without a rigidbody.
  scene->service().DestroyShape(shape_);
  scene->service().DestroyBody(ownBody_);
  shape_ = {};
  ownBody_ = {};
  attached_ = nullptr;
}

// With a live shape the rebuild happens now, through the scene; otherwise the flag waits until a
// shape is made. A destroyed collider must not trigger a sync.
void Collider2D::GeometryChanged() {
  geometryDirty_ = true;
  if (IsDestroyed()) return;
  if (PhysicsScene2D* scene = world().FindService<PhysicsScene2D>()) {
    if (scene->service().IsValid(shape_)) scene->SyncTransforms();
  }
}

void Collider2D::SetIsTrigger(bool value) {
  isTrigger_ = value;
  if (PhysicsScene2D* scene = world().FindService<PhysicsScene2D>()) scene->service().SetTrigger(shape_, value);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    Debug::LogWarning(gameObject().Path() + ": Collider2D.SetOffset: the value must be finite; ignored");
    return;
  }
  offset_ = offset;
  GeometryChanged();
}

void Collider2D::SetDensity(float density) {
  if (!std::isfinite(density)) return;
  density_ = density < 0.0f ? 0.0f : density;
  if (PhysicsScene2D* scene = world().FindService<PhysicsScene2D>()) scene->service().SetDensity(shape_, density_);
}

// A null material is allowed: the getters then fall back to the collider's own values, and those
// are sent. The seen values record what the shape now has.
void Collider2D::SetSharedMaterial(PhysicsMaterial2DRef material) {
  sharedMaterial_ = std::move(material);
  if (PhysicsScene2D* scene = world().FindService<PhysicsScene2D>()) {
    scene->service().SetFriction(shape_, friction());
    scene->service().SetBounciness(shape_, bounciness());
    seenFriction_ = friction();
    seenBounciness_ = bounciness();
  }
}

// The limits also cover the material, whose fields can be changed without any check: a friction of
// -1 reads as 0.
float Collider2D::friction() const {
  const float f = sharedMaterial_ ? sharedMaterial_->friction : friction_;
  return std::isfinite(f) && f > 0.0f ? f : 0.0f;
}

// A bounciness of 1.5 reads as 1, and NaN or infinity as 0.
float Collider2D::bounciness() const {
  const float b = sharedMaterial_ ? sharedMaterial_->bounciness : bounciness_;
  return std::isfinite(b) ? Clamp01(b) : 0.0f;
}

void Collider2D::SetFriction(float friction) {
  if (!std::isfinite(friction)) return;
  friction_ = std::max(friction, 0.0f);
  // While a material is set, the new value is stored but not sent; it takes effect once the
  // material is removed.
  if (PhysicsScene2D* scene = world().FindService<PhysicsScene2D>(); scene != nullptr && !sharedMaterial_) {
    scene->service().SetFriction(shape_, friction_);
    seenFriction_ = friction_;
  }
}

void Collider2D::SetBounciness(float bounciness) {
  if (!std::isfinite(bounciness)) return;
  bounciness_ = Clamp01(bounciness);
  if (PhysicsScene2D* scene = world().FindService<PhysicsScene2D>(); scene != nullptr && !sharedMaterial_) {
    scene->service().SetBounciness(shape_, bounciness_);
    seenBounciness_ = bounciness_;
  }
}

// Syncs only when the attachment is in doubt, so repeated calls are cheap. The sync can change
// attached_ although this method is const.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (PhysicsScene2D* scene = world().FindService<PhysicsScene2D>(); scene != nullptr && attachDirty_) {
    scene->SyncTransforms();
  }
  return attached_;
}

Bounds Collider2D::bounds() const {
  const Vector3 position = transform().position();
  PhysicsScene2D* scene = world().FindService<PhysicsScene2D>();
  if (scene == nullptr || !isActiveAndEnabled()) return Bounds(position, Vector3{});
  // Brings the shape up to date with the transforms before its box is read.
  scene->SyncTransforms();
  const physics::Aabb box = scene->service().GetShapeBounds(shape_);
  if (!box.valid) return Bounds(position, Vector3{});
  Bounds b;
  b.SetMinMax({box.min.x, box.min.y, position.z}, {box.max.x, box.max.y, position.z});
  return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  PhysicsScene2D* scene = world().FindService<PhysicsScene2D>();
  if (scene == nullptr || !isActiveAndEnabled()) return false;
  scene->SyncTransforms();
  // The service returns all shapes at the point, so this collider is found even when others cover
  // it.
  for (const physics::ShapeHit& hit : scene->service().OverlapPointAll(point)) {
    if (hit.shape == shape_) return true;
  }
  return false;
}

}  // namespace engine
