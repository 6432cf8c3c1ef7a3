/*
 * Couples a game object's transform and stored settings to a body in the physics service. The
 * property setters write a field first and pass the value on when Scene() finds a body, so values
 * set earlier wait in the fields until Awake creates the body from Desc(). Angles are degrees at
 * the public interface and radians towards the service. Pose reads sync first so that a moved
 * transform reaches the body, while Teleport writes transform and body together and renews stamp_,
 * the record of the last agreed pose.
 */
#include "engine/physics/rigidbody2d.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_scene2d.h"
#include "engine/transform.h"

namespace engine {

namespace {

physics::BodyType ToService(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return physics::BodyType::Dynamic;
    case RigidbodyType2D::Kinematic: return physics::BodyType::Kinematic;
    case RigidbodyType2D::Static: return physics::BodyType::Static;
  }
  // Reached only when type holds a value outside the three enumerators; such a body becomes
  // Dynamic.
  return physics::BodyType::Dynamic;
}

physics::ForceMode ToService(ForceMode2D mode) {
  return mode == ForceMode2D::Impulse ? physics::ForceMode::Impulse : physics::ForceMode::Force;
}

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The result is true in every case so that setters can write "!Finite(v) && Refuse(...)": a finite
// value short-circuits without logging, a non-finite one logs and makes the setter return.
bool Refuse(const Rigidbody2D& body, const char* what) {
  Debug::LogWarning(body.gameObject().Path() + ": Rigidbody2D." + what + ": the value must be finite; ignored");
  return true;
}

}  // namespace

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
  // Binds the members themselves, not the setters; Awake picks the values up through Desc and
  // ApplyMass.
  t.Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("mass", &Rigidbody2D::mass_)
      .Field("useAutoMass", &Rigidbody2D::useAutoMass_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("drag", &Rigidbody2D::drag_)
      .Field("angularDrag", &Rigidbody2D::angularDrag_)
      .Field("constraints", &Rigidbody2D::constraints_)
      .Field("simulated", &Rigidbody2D::simulated_);
  t.Method("WakeUp", &Rigidbody2D::WakeUp);
  t.Method("Sleep", &Rigidbody2D::Sleep);
  t.Method("SetSimulated", &Rigidbody2D::SetSimulated);
  t.Method("SetIsKinematic", &Rigidbody2D::SetIsKinematic);
}

PhysicsScene2D* Rigidbody2D::Scene() const {
  // A null handle means Awake has not run or OnDestroy has; callers take nullptr as "only the
  // stored fields count".
  if (body_.IsNull() || IsDestroyed()) return nullptr;
  return world().FindService<PhysicsScene2D>();
}

physics::BodyDesc Rigidbody2D::Desc() const {
  const physics::Pose2D pose = physics::WorldPose2D(transform());
  physics::BodyDesc d;
  d.type = ToService(bodyType_);
  d.position = pose.position;
  d.angle = pose.angle;
  d.linearVelocity = velocity_;
  // The field is in degrees per second, the service wants radians: 90 becomes about 1.571.
  d.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
  d.linearDamping = drag_;
  d.angularDamping = angularDrag_;
  d.gravityScale = gravityScale_;
  d.freezeRotation = freezeRotation();
  // Both the component's own flag and the object's activation must allow simulation.
  d.simulated = simulated_ && gameObject().activeInHierarchy();
  return d;
}

// The body must exist before ApplyMass, which does nothing while body_ is null, and the mass is
// not part of Desc. The stamp is taken here because the body was just created at the transform's
// pose, so there is no move left to push.
void Rigidbody2D::Awake() {
  PhysicsScene2D& scene = PhysicsScene2D::Of(*this);
  physics::BodyDesc desc = Desc();
  desc.userData = scene.UserDataOf(*this);
  body_ = scene.service().CreateBody(desc);
  ApplyMass();
  stamp_.Take(transform());
  scene.Add(this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsScene2D* scene = Scene()) {
    // OnDisable switched only the body off and left simulated_ alone, so the chosen setting can be
    // restored from it.
    scene->service().SetSimulated(body_, simulated_);
    stamp_.valid = false;  // the pose may have changed while inactive: push it at the next sync
  }
}

void Rigidbody2D::OnDisable() {
  if (PhysicsScene2D* scene = Scene()) scene->service().SetSimulated(body_, false);
}

void Rigidbody2D::OnDestroy() {
  // Looks the service up directly because Scene() returns nullptr once IsDestroyed() is true,
  // which would skip the cleanup.
  PhysicsScene2D* scene = world().FindService<PhysicsScene2D>();
  if (scene == nullptr) return;
  scene->Remove(this);  // detaches its colliders (they get static bodies at the next sync)
  scene->service().DestroyBody(body_);
  body_ = {};
}

void Rigidbody2D::ApplyMass() {
  // A mass of 0 tells the service to derive it from the shapes; SetMass refuses 0 as a fixed mass.
  if (PhysicsScene2D* scene = Scene()) scene->service().SetMass(body_, useAutoMass_ ? 0.0f : mass_);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (PhysicsScene2D* scene = Scene()) {
    scene->service().SetBodyType(body_, ToService(type));
    // Box2D recomputes a body's mass from its fixtures when the type changes, so a fixed mass has
    // to be handed over again.
    ApplyMass();
    movedBySweep_ = false;
  }
}

float Rigidbody2D::mass() const {
  // Only automatic mass is read from the body. A fixed mass comes from the field, so it reads the
  // same for kinematic and static bodies, whose mass Box2D reports as 0.
  if (PhysicsScene2D* scene = Scene(); scene != nullptr && useAutoMass_) return scene->service().GetMass(body_);
  return mass_;
}

void Rigidbody2D::SetMass(float mass) {
  // NaN <= 0 is false, so the finite test is needed to catch NaN. With automatic mass on, an
  // accepted value is stored but takes effect only once that is switched off.
  if (!Finite(mass) || mass <= 0.0f) {
    Debug::LogWarning(gameObject().Path() + ": Rigidbody2D.SetMass: the mass must be finite and above 0; ignored");
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool value) {
  useAutoMass_ = value;
  ApplyMass();
}

float Rigidbody2D::inertia() const {
  PhysicsScene2D* scene = Scene();
  return scene == nullptr ? 0.0f : scene->service().GetInertia(body_);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  PhysicsScene2D* scene = Scene();
  if (scene == nullptr) return position();
  scene->SyncTransforms();
  return scene->service().GetWorldCenterOfMass(body_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!Finite(scale) && Refuse(*this, "SetGravityScale")) return;
  gravityScale_ = scale;
  if (PhysicsScene2D* scene = Scene()) scene->service().SetGravityScale(body_, scale);
}

void Rigidbody2D::SetDrag(float drag) {
  if (!Finite(drag) && Refuse(*this, "SetDrag")) return;
  // Negative drag is stored as 0 (-0.5 becomes 0), since negative damping would speed the body up.
  drag_ = drag < 0.0f ? 0.0f : drag;
  if (PhysicsScene2D* scene = Scene()) scene->service().SetLinearDamping(body_, drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!Finite(drag) && Refuse(*this, "SetAngularDrag")) return;
  angularDrag_ = drag < 0.0f ? 0.0f : drag;
  if (PhysicsScene2D* scene = Scene()) scene->service().SetAngularDamping(body_, angularDrag_);
}

bool Rigidbody2D::freezeRotation() const {
  return (static_cast<int>(constraints_) & static_cast<int>(RigidbodyConstraints2D::FreezeRotation)) != 0;
}

void Rigidbody2D::SetFreezeRotation(bool value) {
  int bits = static_cast<int>(constraints_);
  const int flag = static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
  // Changes only the rotation bit: 1 (FreezePositionX) becomes 5 when switched on, and 5 goes back
  // to 1 when switched off.
  SetConstraints(static_cast<RigidbodyConstraints2D>(value ? (bits | flag) : (bits & ~flag)));
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  // Keeps the three defined bits; 12, for example, is stored as 4.
  constraints_ = static_cast<RigidbodyConstraints2D>(static_cast<int>(constraints) & 7);
  ApplyConstraintsToBody();
}

void Rigidbody2D::ApplyConstraintsToBody() {
  // Only the rotation bit goes to the body, as Box2D can fix rotation but has no lock for a single
  // position axis. The position bits stay in constraints_.
  if (PhysicsScene2D* scene = Scene()) scene->service().SetFreezeRotation(body_, freezeRotation());
}

void Rigidbody2D::SetSimulated(bool value) {
  simulated_ = value;
  if (PhysicsScene2D* scene = Scene()) {
    scene->service().SetSimulated(body_, value && gameObject().activeInHierarchy());
    // The transform may have moved while the body was off, so the next sync must push its pose.
    if (value) stamp_.valid = false;
  }
}

Vector2 Rigidbody2D::velocity() const {
  PhysicsScene2D* scene = Scene();
  // Forces and contacts change the body's velocity without touching velocity_, so the field
  // answers only while there is no body.
  return scene == nullptr ? velocity_ : scene->service().GetLinearVelocity(body_);
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (!Finite(velocity) && Refuse(*this, "SetVelocity")) return;
  // Returns before storing, so a static body keeps its earlier velocity_ value.
  if (bodyType_ == RigidbodyType2D::Static) return;
  velocity_ = velocity;
  if (PhysicsScene2D* scene = Scene()) {
    scene->service().SetLinearVelocity(body_, velocity);
    // During a kinematic sweep the body's velocity is borrowed for one step; the saved copy must
    // follow, or the older value would outlive this call.
    if (movedBySweep_) savedVelocity_ = velocity;
  }
}

float Rigidbody2D::angularVelocity() const {
  PhysicsScene2D* scene = Scene();
  return scene == nullptr ? angularVelocity_ : scene->service().GetAngularVelocity(body_) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!Finite(degreesPerSecond) && Refuse(*this, "SetAngularVelocity")) return;
  if (bodyType_ == RigidbodyType2D::Static) return;
  angularVelocity_ = degreesPerSecond;
  if (PhysicsScene2D* scene = Scene()) {
    scene->service().SetAngularVelocity(body_, degreesPerSecond * Mathf::Deg2Rad);
    // The saved value is in radians per second, unlike angularVelocity_.
    if (movedBySweep_) savedAngularVelocity_ = degreesPerSecond * Mathf::Deg2Rad;
  }
}

Vector2 Rigidbody2D::position() const {
  PhysicsScene2D* scene = Scene();
  if (scene == nullptr) return physics::WorldPose2D(transform()).position;
  // Reading can push a moved transform into the body, which changes this component; hence the
  // const_cast.
  scene->SyncBody(const_cast<Rigidbody2D&>(*this));
  return scene->service().GetPosition(body_);
}

float Rigidbody2D::rotation() const {
  PhysicsScene2D* scene = Scene();
  if (scene == nullptr) return physics::WorldPose2D(transform()).angle * Mathf::Rad2Deg;
  scene->SyncBody(const_cast<Rigidbody2D&>(*this));
  // The body's angle keeps counting full turns, so a turn and a quarter reads 450; the quaternion
  // used without a body cannot hold that.
  return scene->service().GetAngle(body_) * Mathf::Rad2Deg;
}

void Rigidbody2D::Teleport(Vector2 position, float radians) {
  Transform& t = transform();
  const Vector3 old = t.position();
  t.SetPositionAndRotation({position.x, position.y, old.z}, Quaternion::AngleAxis(radians * Mathf::Rad2Deg, Vector3{0, 0, 1}));
  if (PhysicsScene2D* scene = Scene()) {
    scene->service().SetTransform(body_, position, radians);
    // Must follow the transform write: the stamp then matches the new pose, and the next sync does
    // not take the teleport for a move by game code.
    stamp_.Take(t);
    // NaN equals nothing, so no later comparison can find the body's angle already written.
    writtenAngle_ = NAN;
  }
}

void Rigidbody2D::SetPosition(Vector2 position) {
  if (!Finite(position) && Refuse(*this, "SetPosition")) return;
  PhysicsScene2D* scene = Scene();
  // Syncs before reading the angle; otherwise a rotation just set on the transform would be
  // overwritten with the body's older one.
  const float angle = scene != nullptr ? (scene->SyncBody(*this), scene->service().GetAngle(body_))
                                       : physics::WorldPose2D(transform()).angle;
  Teleport(position, angle);
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!Finite(degrees) && Refuse(*this, "SetRotation")) return;
  PhysicsScene2D* scene = Scene();
  const Vector2 position = scene != nullptr ? (scene->SyncBody(*this), scene->service().GetPosition(body_))
                                            : physics::WorldPose2D(transform()).position;
  Teleport(position, degrees * Mathf::Deg2Rad);
}

void Rigidbody2D::MovePosition(Vector2 position) {
  if (!Finite(position) && Refuse(*this, "MovePosition")) return;
  // Only records the target for the next step, so a later call replaces it and no body is needed
  // yet.
  hasMoveTarget_ = true;
  moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!Finite(degrees) && Refuse(*this, "MoveRotation")) return;
  hasRotateTarget_ = true;
  rotateTarget_ = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Finite(force) && Refuse(*this, "AddForce")) return;
  // A force through the centre of mass does not depend on the pose, so no sync is needed; without
  // a body it is dropped.
  if (PhysicsScene2D* scene = Scene()) scene->service().AddForce(body_, force, ToService(mode));
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
  if (!Finite(force) && Refuse(*this, "AddRelativeForce")) return;
  PhysicsScene2D* scene = Scene();
  if (scene == nullptr) return;
  scene->SyncBody(*this);
  const float a = scene->service().GetAngle(body_);
  const float c = std::cos(a), s = std::sin(a);
  // Rotates the force from body axes to world axes: at 90 degrees, (1, 0) becomes (0, 1).
  scene->service().AddForce(body_, {c * force.x - s * force.y, s * force.x + c * force.y}, ToService(mode));
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if ((!Finite(force) || !Finite(worldPoint)) && Refuse(*this, "AddForceAtPosition")) return;
  PhysicsScene2D* scene = Scene();
  if (scene == nullptr) return;
  // The torque depends on the distance from worldPoint to the centre of mass, so a moved transform
  // has to reach the body first.
  scene->SyncBody(*this);
  scene->service().AddForceAtPosition(body_, force, worldPoint, ToService(mode));
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!Finite(torque) && Refuse(*this, "AddTorque")) return;
  if (PhysicsScene2D* scene = Scene()) scene->service().AddTorque(body_, torque, ToService(mode));
}

bool Rigidbody2D::IsSleeping() const {
  PhysicsScene2D* scene = Scene();
  // False without a body and for static bodies, so IsAwake() reports true for both.
  return scene != nullptr && bodyType_ != RigidbodyType2D::Static && !scene->service().IsAwake(body_);
}

void Rigidbody2D::Sleep() {
  if (PhysicsScene2D* scene = Scene()) scene->service().SetAwake(body_, false);
}

void Rigidbody2D::WakeUp() {
  if (PhysicsScene2D* scene = Scene()) scene->service().SetAwake(body_, true);
}

}  // namespace engine
