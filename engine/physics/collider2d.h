#pragma once
// Collider2D: the base of the 2D colliders (box, circle, polygon, edge). A Behaviour: a disabled collider, or one
// on an inactive object, takes no part in contacts, callbacks or queries (its touching pairs end with an exit
// after the next step).
//
// Body: the collider belongs to the nearest Rigidbody2D on its object or a parent (attachedRigidbody); without
// one it gets a static body of its own that follows its transform. Adding or removing a Rigidbody2D, or moving the
// collider's object under another parent, re-attaches it before the next step or query.
// Geometry is in the object's local units and is scaled by the object's lossy scale (circles by the larger of
// |x| and |y|); a scale change rebuilds the shape before the next step or query. `offset` moves the shape in
// local units.
//
// Material: friction and bounciness come from sharedMaterial when it is set, otherwise from the collider's own
// `friction` / `bounciness` fields (defaults 0.4 and 0). A material changed after it was set is re-read before
// each step and query. Density (default 1) gives the attached body's mass when it uses auto mass.
//
// Animator tracks: colliderEnabled sets enabled; colliderSize sets the box size, the circle diameter (the larger
// of x and y) and is ignored by polygon and edge colliders.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/pose_stamp.h"
#include "engine/rendering/animated_targets.h"
#include "engine/type_info.h"

namespace engine {

class PhysicsScene2D;
class Rigidbody2D;

// Friction and bounciness shared by the colliders that hold it. Mutable: changing it changes every holder before
// the next step or query.
struct PhysicsMaterial2D {
  std::string name;
  float friction = 0.4f;
  float bounciness = 0.0f;  // 0..1
};
using PhysicsMaterial2DRef = std::shared_ptr<PhysicsMaterial2D>;

class Collider2D : public Behaviour, public IAnimatedCollider {
  ENGINE_COMPONENT(Collider2D, engine::Behaviour)

 public:
  ~Collider2D() override = default;

  bool isTrigger() const { return isTrigger_; }
  // Switching on a touching pair: exit of the old kind and enter of the new after the next step.
  void SetIsTrigger(bool value);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  float density() const { return density_; }
  void SetDensity(float density);  // >= 0

  const PhysicsMaterial2DRef& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(PhysicsMaterial2DRef material);
  float friction() const;    // the material's when set, else the field
  float bounciness() const;
  void SetFriction(float friction);      // the collider's own value (used while there is no material)
  void SetBounciness(float bounciness);

  // The rigidbody this collider belongs to, or nullptr (then it has a static body of its own).
  Rigidbody2D* attachedRigidbody() const;
  // World axis-aligned box around the shape (z: the object's z, no depth). A collider that is disabled, inactive
  // or without extent gives a zero box at the object's position, as the usual engine does.
  Bounds bounds() const;
  // Whether the world point lies inside the shape (exact; edges have no inside). False while disabled or inactive.
  bool OverlapPoint(Vector2 point) const;

  void SetAnimatedEnabled(bool enabled) override { SetEnabled(enabled); }
  void SetAnimatedSize(Vector2 size) override { SetSizeFromAnimation(size); }

  // The service shape behind this collider (null while it has none). For the engine and tests.
  physics::ShapeId shapeId() const { return shape_; }
  // Order of making (1, 2, 3, ... per process): the newest collider wins a pick among equals.
  std::uint64_t creationSequence() const { return sequence_; }

  static void Describe(TypeBuilder<Collider2D>& t);

 protected:
  Collider2D();

  // The shape in the object's local units, offset included, before the lossy scale.
  virtual physics::ShapeGeometry LocalGeometry() const = 0;
  virtual void SetSizeFromAnimation(Vector2 size) = 0;
  // Call after changing what LocalGeometry returns: the shape is rebuilt (at once when it exists).
  void GeometryChanged();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsScene2D;
  friend class BuoyancyEffector2D;

  physics::ShapeSettings Settings() const;

  // Designer fields.
  bool isTrigger_ = false;
  Vector2 offset_{};
  float density_ = 1.0f;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  PhysicsMaterial2DRef sharedMaterial_;

  // Engine state (the physics scene reads and writes these).
  std::uint64_t sequence_ = 0;
  physics::ShapeId shape_{};
  physics::BodyId ownBody_{};          // the static body of a collider without rigidbody
  Rigidbody2D* attached_ = nullptr;    // cleared by the rigidbody's OnDestroy
  const Transform* seenParent_ = nullptr;
  bool attachDirty_ = true;
  bool geometryDirty_ = false;
  physics::PoseStamp stamp_;           // own static body, or the relative pose of a collider on a child
  Vector3 seenScale_{1.0f, 1.0f, 1.0f};
  physics::Pose2D seenRelative_{};
  int seenLayer_ = 0;
  float seenFriction_ = 0.4f, seenBounciness_ = 0.0f;
  std::uint32_t geometryVersion_ = 0;  // bumped on every rebuild (effectors follow it)
  // Whether the stays of this collider's pairs can reach a behaviour (its object's or its rigidbody's) is worked
  // out again after it was re-attached or taken out, after its stays were delivered, and when behaviours were made.
  bool stayInterestDirty_ = true;
};

}  // namespace engine
