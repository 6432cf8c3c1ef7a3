#pragma once
// BuoyancyEffector2D: turns the area of a collider on its object (usually a trigger: the water) into a fluid.
// Every dynamic body with solid colliders in the area is pushed up by the displaced fluid and slowed by its drag
// (the service's fluids, docs/physics.md "Fluids"). The area is the first enabled collider of the object (box,
// circle as a 16-gon, or a polygon's first path; an edge collider has no area), in world space, cut off above
// the surface. The area follows the object's transform and the collider's changes before each step.
//
// - density: kg per square unit (default 1); a body of density d floats with d / density of its area under.
// - surfaceLevel: the surface's height in the object's local space (default 0.5: the top of a default 1 x 1 box);
//   the fluid fills the collider's area below it.
// - linearDrag / angularDrag: share of the momentum taken per second when fully submerged (defaults 1, 1).
// - colliderMask: layers whose bodies float (default all).
// A disabled effector, or one on an inactive object or without a usable collider, has no fluid.

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/pose_stamp.h"
#include "engine/type_info.h"

namespace engine {

class Collider2D;
class PhysicsScene2D;

class BuoyancyEffector2D : public Behaviour {
  ENGINE_COMPONENT(BuoyancyEffector2D, engine::Behaviour)

 public:
  float density() const { return density_; }
  void SetDensity(float density);  // >= 0
  float surfaceLevel() const { return surfaceLevel_; }
  void SetSurfaceLevel(float level);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);  // >= 0
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);  // >= 0
  std::uint32_t colliderMask() const { return colliderMask_; }
  void SetColliderMask(std::uint32_t mask);

  // The service fluid (null while there is none). For the engine and tests.
  physics::FluidId fluidId() const { return fluid_; }

  static void Describe(TypeBuilder<BuoyancyEffector2D>& t);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsScene2D;
  // Before each step and query: (re)builds the fluid when the area or a setting changed.
  void SyncArea(PhysicsScene2D& scene);
  void Changed() { dirty_ = true; }

  float density_ = 1.0f;
  float surfaceLevel_ = 0.5f;
  float linearDrag_ = 1.0f;
  float angularDrag_ = 1.0f;
  std::uint32_t colliderMask_ = 0xFFFFFFFFu;

  physics::FluidId fluid_{};
  bool dirty_ = true;
  const Collider2D* seenCollider_ = nullptr;
  std::uint32_t seenVersion_ = 0;
  physics::PoseStamp stamp_;
};

}  // namespace engine
