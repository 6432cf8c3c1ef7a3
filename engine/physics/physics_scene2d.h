#pragma once
// PhysicsScene2D: the world's 2D physics scene (a WorldService, made on first use by the first rigidbody,
// collider or Physics2D call). It owns the physics service (engine/physics/physics_world.h) and ties it to the
// components: it keeps bodies and shapes in step with the transforms, runs the physics step and delivers the
// contact and trigger messages. Game code uses the components and the Physics2D facade; this class is for the
// engine, tools and tests. Rules: docs/physics.md, "Components".
//
// Frame phases (hooks added when the scene is made):
// - FixedStep: SyncTransforms(), then one service step of Time::fixedDeltaTime, then the moved dynamic and
//   kinematic bodies are written back to their transforms; the step's events are queued.
// - FixedCallbacks: the queued events become OnCollision*2D / OnTrigger*2D calls (see engine/behaviour.h), in
//   event order; for each event the older collider's side first, on each side the collider's object first, then
//   the attached rigidbody's object when it is another one; on an object in component order.
// SyncTransforms() also runs before every query, so queries see moves at once. It also tells the service which
// colliders' stays nobody can receive (no behaviour of the collider's or its rigidbody's object overrides the stay
// message, as far as the messages delivered so far show), so those stays and their contact data are not made.
// A behaviour added while a step's messages are being delivered gets stays from the next step on (docs/physics.md).

#include <cstdint>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pose_stamp.h"
#include "engine/world.h"

namespace engine {

class BuoyancyEffector2D;
class Collider2D;
class Object;
class Rigidbody2D;

class PhysicsScene2D final : public WorldService {
 public:
  explicit PhysicsScene2D(World& world);
  ~PhysicsScene2D() override;
  PhysicsScene2D(const PhysicsScene2D&) = delete;
  PhysicsScene2D& operator=(const PhysicsScene2D&) = delete;

  // The scene of the current world, made on first use; nullptr when there is no current world.
  static PhysicsScene2D* Current();
  // The scene of the object's world, made on first use.
  static PhysicsScene2D& Of(const Object& object);

  // The service itself. Bodies and shapes made here carry the components' ids as user data: do not change it.
  physics::PhysicsWorld& service() { return service_; }
  const physics::PhysicsWorld& service() const { return service_; }

  // Brings the service up to date with the components: (re)attaches colliders, pushes transforms that changed
  // since the last sync (teleporting dynamic bodies, moving kinematic and static ones), rebuilds shapes whose
  // scale, offset-relative pose, layer or material changed, and refreshes buoyancy areas. Cost: a few compares per
  // body and collider when nothing changed. Never calls game code.
  void SyncTransforms();
  // The same for one rigidbody only: pushes its transform when it moved since the last sync.
  void SyncBody(Rigidbody2D& body);

  // The component behind a service handle's user data (nullptr when it is gone or is not one).
  Collider2D* ColliderFromUserData(std::uint64_t userData) const;
  Rigidbody2D* RigidbodyFromUserData(std::uint64_t userData) const;
  // The pick key of a collider now: its object's Renderer sortingOrder (0 without one), then its creation
  // sequence.
  static physics::PickKey PickKeyOf(const Collider2D& collider);

  // Engine registration (components call these from their lifecycle hooks).
  void Add(Rigidbody2D* body);
  void Remove(Rigidbody2D* body);
  void Add(Collider2D* collider);
  void Remove(Collider2D* collider);
  void Add(BuoyancyEffector2D* effector);
  void Remove(BuoyancyEffector2D* effector);
  std::uint64_t UserDataOf(const Object& object) const;

 private:
  void FixedStep();
  void DeliverCallbacks();
  void SyncCollider(Collider2D& collider, bool shapesDestroyed);
  void SyncStayInterest(Collider2D& collider);
  void Attach(Collider2D& collider);
  physics::ShapeGeometry BodyGeometry(const Collider2D& collider, Vector3 lossy, physics::Pose2D relative) const;
  void RelativePose(const Collider2D& collider, Vector3& lossy, physics::Pose2D& relative) const;
  void WriteBack();

  World& world_;
  physics::PhysicsWorld service_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<BuoyancyEffector2D*> effectors_;
  std::vector<physics::ContactEvent> events_;
  bool delivering_ = false;
  std::uint64_t seenBehaviours_ = 0;
  std::uint64_t seenDestroyedShapes_ = 0;  // the service's count at the last sync  // the world's behaviour count at the last stay-receiver check
};

}  // namespace engine
