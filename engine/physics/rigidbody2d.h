#pragma once
// Rigidbody2D: puts its object under the 2D physics (docs/physics.md, "Components"). Not a Behaviour: it follows
// its object's activation (an inactive object's body takes no part in anything) and cannot be disabled.
//
// Body types (switchable at any time, contacts carry over):
// - Dynamic: the physics owns the world pose. After each step the new x, y and rotation about z are written to
//   the transform (its z is kept; a rotation about x or y is replaced by the plain z rotation); moving the
//   transform (or a parent) from game code teleports the body before the next step or query.
// - Kinematic: follows its transform (parents included); moved by velocity or MovePosition; pushes nothing
//   that pushes back. Static: follows its transform, never moves by itself.
// Colliders on this object and on children without a rigidbody of their own belong to this body.
//
// Units: positions and velocities in world units (per second); rotation in degrees counter-clockwise and
// angularVelocity in degrees per second, as the usual engine; forces in N, impulses in N*s, torque in N*m
// (impulse torque in N*m*s). Values set before the body exists (an inactive object that never woke) are kept and
// applied when it does; forces then are dropped. Non-finite values are refused (logged) by the setters.

#include <cstdint>

#include "engine/component.h"
#include "engine/fields.h"
#include "engine/math/vector2.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/pose_stamp.h"
#include "engine/type_info.h"

namespace engine {

class PhysicsScene2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
ENGINE_ENUM_NAMES(RigidbodyType2D, {RigidbodyType2D::Dynamic, "Dynamic"}, {RigidbodyType2D::Kinematic, "Kinematic"},
                  {RigidbodyType2D::Static, "Static"})

enum class ForceMode2D { Force, Impulse };

// Bit flags; FreezeAll = all three.
enum class RigidbodyConstraints2D : int {
  None = 0, FreezePositionX = 1, FreezePositionY = 2, FreezePosition = 3, FreezeRotation = 4, FreezeAll = 7
};
ENGINE_ENUM_NAMES(RigidbodyConstraints2D, {RigidbodyConstraints2D::None, "None"},
                  {RigidbodyConstraints2D::FreezePositionX, "FreezePositionX"},
                  {RigidbodyConstraints2D::FreezePositionY, "FreezePositionY"},
                  {RigidbodyConstraints2D::FreezePosition, "FreezePosition"},
                  {RigidbodyConstraints2D::FreezeRotation, "FreezeRotation"},
                  {RigidbodyConstraints2D::FreezeAll, "FreezeAll"})

class Rigidbody2D : public Component {
  ENGINE_COMPONENT(Rigidbody2D, engine::Component)

 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override = default;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool value) { SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  // Mass in kg (default 1). With useAutoMass the mass comes from the colliders' area and density instead.
  float mass() const;
  void SetMass(float mass);  // > 0
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool value);
  float inertia() const;  // about the centre of mass; 0 for non-dynamic bodies
  Vector2 worldCenterOfMass() const;

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }  // linear damping, >= 0
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }  // default 0.05
  void SetAngularDrag(float drag);
  bool freezeRotation() const;
  void SetFreezeRotation(bool value);
  // FreezeRotation stops turning; FreezePositionX / Y keep that coordinate where it was before each step.
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);
  // A non-simulated body takes no part in anything: no contacts, no callbacks, not found by queries, not moved.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool value);

  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);  // ignored by static bodies
  float angularVelocity() const;       // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  // The body's world pose (after pushing a moved transform). Setting it teleports the body and its transform at
  // once (the object's z is kept).
  Vector2 position() const;
  void SetPosition(Vector2 position);
  float rotation() const;  // degrees, not wrapped
  void SetRotation(float degrees);
  // Moves to the pose during the next step: a kinematic body sweeps there (pushing dynamic bodies, making
  // contacts), a dynamic body is placed there before the step. The last call before a step wins.
  void MovePosition(Vector2 position);
  void MoveRotation(float degrees);

  // Forces act on dynamic bodies only and wake them. AddRelativeForce takes the force in the body's own axes.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void Sleep();
  void WakeUp();

  // The service body behind this component (null before Awake and after destroy). For the engine and tests.
  physics::BodyId bodyId() const { return body_; }

  static void Describe(TypeBuilder<Rigidbody2D>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsScene2D;

  physics::BodyDesc Desc() const;
  void ApplyMass();
  void ApplyConstraintsToBody();
  PhysicsScene2D* Scene() const;  // nullptr when the body does not exist
  void Teleport(Vector2 position, float radians);

  // Designer fields.
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  bool useAutoMass_ = false;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  bool simulated_ = true;

  // Kept while there is no body.
  Vector2 velocity_{};
  float angularVelocity_ = 0.0f;  // degrees per second

  // Engine state (the physics scene reads and writes these).
  physics::BodyId body_{};
  bool hasMoveTarget_ = false;
  bool hasRotateTarget_ = false;
  bool movedBySweep_ = false;  // a kinematic sweep set the velocity for one step
  Vector2 moveTarget_{};
  float rotateTarget_ = 0.0f;  // radians
  Vector2 sweepTarget_{};
  float sweepAngle_ = 0.0f;
  Vector2 savedVelocity_{};
  float savedAngularVelocity_ = 0.0f;
  Vector2 frozenPosition_{};
  physics::PoseStamp stamp_;  // the transform pose last pushed to or written from the body
  bool poseChanged_ = false;
  float writtenAngle_ = 0.0f;  // the body angle last written to a root transform  // the last sync found the transform moved (its colliders check their scale)
};

}  // namespace engine
