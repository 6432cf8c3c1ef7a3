/*
 * Translates calls on small handles into Box2D operations on slot arrays held by Impl. A handle
 * resolves only if its world number, index and generation still match; otherwise setters do
 * nothing and getters return a neutral value. Numbers from the caller are filtered for NaN and
 * infinity before they reach Box2D. Step fixes the order of a frame: fluid forces, contact
 * bookkeeping around the Box2D step, then a scan for changed poses. Calls that make Box2D
 * recompute a body's mass are followed by ApplyMass, which puts a fixed or default mass back.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/physics/physics_world_impl.h"

namespace engine::physics {
namespace {

// The counter is atomic because worlds may be built on different threads. Zero is skipped, so a
// zero-initialised handle matches no world: when the counter reaches 65535, the sum 65536
// truncates to 0 and the loop draws again, giving 1. Numbers therefore repeat after 65535 worlds.
std::uint16_t NextWorldNumber() {
  static std::atomic<std::uint32_t> counter{0};
  std::uint16_t number = 0;
  while (number == 0) number = static_cast<std::uint16_t>(counter.fetch_add(1) + 1);
  return number;
}

// Box2D asserts on non-finite poses and velocities, and a NaN would spread through the solver to
// touching bodies, so bad input is replaced here.
float Finite(float value, float fallback = 0.0f) { return std::isfinite(value) ? value : fallback; }
b2Vec2 ToB2(Vector2 v) { return {Finite(v.x), Finite(v.y)}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  // Reached only when the value is none of the enumerators, such as one cast from an integer.
  return b2_staticBody;
}

BodyType FromB2(b2BodyType type) {
  switch (type) {
    case b2_staticBody: return BodyType::Static;
    case b2_kinematicBody: return BodyType::Kinematic;
    case b2_dynamicBody: return BodyType::Dynamic;
  }
  return BodyType::Static;
}

// Maps an angle to the range -pi to pi. fmod keeps the sign and leaves a magnitude below one turn,
// so a single correction is enough: 6.0 becomes 6.0 - 6.283 = -0.283.
float WrapAngle(float angle) {
  const float twoPi = 6.28318530718f;
  float wrapped = std::fmod(angle, twoPi);
  if (wrapped > twoPi * 0.5f) wrapped -= twoPi;
  if (wrapped < -twoPi * 0.5f) wrapped += twoPi;
  return wrapped;
}

}  // namespace

// ---- Impl ----

bool LayerFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // The layer is read from the shape's slot, not from Box2D's own filter data, so a layer change
  // needs no fixture update but does need a refilter for pairs that already exist.
  const int layerA = impl_.shapes[PhysicsWorld::Impl::ShapeSlotOf(fixtureA)].settings.layer;
  const int layerB = impl_.shapes[PhysicsWorld::Impl::ShapeSlotOf(fixtureB)].settings.layer;
  // Testing one direction is enough because SetLayersCollide writes both. The index and the shift
  // need layers within 0..31.
  return (impl_.layerMatrix[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

// The filter and the listener refer back to this object and Box2D stores raw pointers to them, so
// an Impl must stay at one address; PhysicsWorld keeps it behind a unique_ptr.
PhysicsWorld::Impl::Impl()
    : worldNumber(NextWorldNumber()), world(b2Vec2(0.0f, -9.81f)), filter(*this), contacts(*this) {
  layerMatrix.fill(kAllLayers);
  world.SetContactListener(&contacts);
  world.SetContactFilter(&filter);
}

// Detaches both callbacks first, so the world holds no pointer to a destroyed member whatever
// order the members are torn down in.
PhysicsWorld::Impl::~Impl() {
  world.SetContactListener(nullptr);
  world.SetContactFilter(nullptr);
}

// index1 is one-based, with 0 as the null handle. The bounds test must come before the slot
// access; after it, the generation rejects a handle whose slot has since been reused.
FluidSlot* PhysicsWorld::Impl::Fluid(FluidId id) {
  if (id.world != worldNumber || id.index1 == 0 || id.index1 > fluids.size()) return nullptr;
  FluidSlot& slot = fluids[id.index1 - 1];
  return slot.live && slot.generation == id.generation ? &slot : nullptr;
}
// Casting const away is sound here because the shared lookup changes nothing, and the result
// becomes const again.
const FluidSlot* PhysicsWorld::Impl::Fluid(FluidId id) const { return const_cast<Impl*>(this)->Fluid(id); }

// Uses the slot's current generation, so a handle must be built before the slot is retired;
// afterwards it would carry the number meant for the next occupant.
BodyId PhysicsWorld::Impl::BodyHandle(std::uint32_t slot) const {
  return {slot + 1, worldNumber, bodies[slot].generation};
}
ShapeId PhysicsWorld::Impl::ShapeHandle(std::uint32_t slot) const {
  return {slot + 1, worldNumber, shapes[slot].generation};
}

// Box2D forgets any mass override when it recomputes mass from the fixtures, so this must run
// after each such change. It starts from a fresh reset so that an earlier override does not scale
// the new one.
void PhysicsWorld::Impl::ApplyMass(BodySlot& slot) {
  b2Body* body = slot.body;
  body->ResetMassData();
  if (body->GetType() != b2_dynamicBody) return;
  b2MassData data;
  body->GetMassData(&data);
  if (data.mass <= 0.0f) {  // no shape with density: Box2D 2.4 would leave it massless and unmoved by gravity
    data.mass = slot.autoMass ? 1.0f : slot.fixedMass;
    data.center.SetZero();
    // Zero inertia means that torques do not turn this body; the mass sits at the body origin.
    data.I = 0.0f;
    body->SetMassData(&data);
    return;
  }
  if (slot.autoMass) return;
  const float centreTerm = b2Dot(data.center, data.center);
  // Box2D gives inertia about the body origin, while scaling is only right about the centre of
  // mass. With mass 2, centre (1, 0) and inertia 5, the central value is 5 - 2 = 3. For a fixed
  // mass of 4 the scale is 2, so 3 * 2 + 4 * 1 = 10 is passed back. The clamp absorbs rounding
  // below zero.
  const float inertiaAtCentre = std::max(0.0f, data.I - data.mass * centreTerm);
  const float scale = data.mass > 0.0f ? slot.fixedMass / data.mass : 1.0f;
  data.mass = slot.fixedMass;
  // With rotation frozen the central inertia is 0. Passing plain 0 then makes Box2D skip the
  // rotational part, instead of receiving an offset term that cancels out to nothing.
  data.I = inertiaAtCentre > 0.0f ? inertiaAtCentre * scale + slot.fixedMass * centreTerm : 0.0f;
  body->SetMassData(&data);
}

// Finds movement by comparing each pose with the one last recorded, so it depends on CreateBody
// and SetTransform recording theirs too.
void PhysicsWorld::Impl::CollectMoved() {
  moved.clear();
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    BodySlot& slot = bodies[i];
    b2Body* body = slot.body;
    // A null body marks a free slot and must be tested before the other calls.
    if (body == nullptr || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    const b2Vec2 position = body->GetPosition();
    const float angle = body->GetAngle();
    // Exact comparison is intended: a sleeping body keeps its pose bit for bit, and even the
    // smallest real movement is reported.
    if (position.x == slot.lastPosition.x && position.y == slot.lastPosition.y && angle == slot.lastAngle) continue;
    slot.lastPosition = position;
    slot.lastAngle = angle;
    moved.push_back({BodyHandle(static_cast<std::uint32_t>(i)), slot.userData, FromB2(position), angle});
  }
}

// ---- World ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl type to delete it, and the public header
// only declares it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector2 gravity) { impl_->world.SetGravity(ToB2(gravity)); }
Vector2 PhysicsWorld::Gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::Step(float dt) {
  // Written as a negation so that NaN is rejected too. An early return leaves the queued events
  // and the MovedBodies list as the previous step left them.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  // Fluid forces must be added before the Box2D step, which consumes the accumulated forces and
  // then clears them.
  impl_->ApplyFluids();
  impl_->contacts.BeforeStep();
  impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
  impl_->contacts.AfterStep();
  impl_->CollectMoved();
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
  const bool now = LayersCollide(layerA, layerB);
  // Leaving early on no change avoids refiltering every fixture in the world.
  if (now == collide) return;
  // The matrix is kept symmetric: for layers 1 and 3, row 1 gets bit 3 (value 8) and row 3 gets
  // bit 1 (value 2). With equal layers the same bit is simply written twice.
  auto set = [&](int row, int column) {
    std::uint32_t& bits = impl_->layerMatrix[static_cast<std::size_t>(row)];
    bits = collide ? (bits | (1u << column)) : (bits & ~(1u << column));
  };
  set(layerA, layerB);
  set(layerB, layerA);
  for (ShapeSlot& shape : impl_->shapes) {
    if (!shape.live) continue;
    // Box2D consults the filter for an existing contact only when asked to; without this, pairs
    // already in contact would keep the old rule.
    for (b2Fixture* fixture : shape.fixtures) fixture->Refilter();
  }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
  return (impl_->layerMatrix[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

// ---- Bodies ----

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  std::uint32_t slot;
  // A reused slot keeps the generation raised by DestroyBody, so handles to its former body stay
  // stale.
  if (!impl_->freeBodies.empty()) {
    slot = impl_->freeBodies.back();
    impl_->freeBodies.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(impl_->bodies.size());
    impl_->bodies.emplace_back();
  }
  b2BodyDef def;
  def.type = ToB2(desc.type);
  def.position = ToB2(desc.position);
  def.angle = Finite(desc.angle);
  def.linearVelocity = ToB2(desc.linearVelocity);
  def.angularVelocity = Finite(desc.angularVelocity);
  def.linearDamping = std::max(0.0f, Finite(desc.linearDamping));
  def.angularDamping = std::max(0.0f, Finite(desc.angularDamping));
  // Falls back to 1, normal gravity, where the other fields fall back to 0.
  def.gravityScale = Finite(desc.gravityScale, 1.0f);
  def.fixedRotation = desc.freezeRotation;
  def.enabled = desc.simulated;
  def.allowSleep = desc.sleepingAllowed;
  def.bullet = desc.bullet;
  def.userData.pointer = slot + 1;
  // Taken only after emplace_back, which could invalidate an earlier reference.
  BodySlot& body = impl_->bodies[slot];
  body.body = impl_->world.CreateBody(&def);
  body.userData = desc.userData;
  body.autoMass = true;
  body.fixedMass = 0.0f;
  body.shapes.clear();
  // Records the starting pose so that a new body is not listed as moved until a step changes it.
  body.lastPosition = body.body->GetPosition();
  body.lastAngle = body.body->GetAngle();
  ++impl_->liveBodies;
  // This counter must follow every change of type; SetBodyType and DestroyBody adjust it as well.
  if (def.type == b2_kinematicBody) ++impl_->kinematicBodies;
  return impl_->BodyHandle(slot);
}

void PhysicsWorld::DestroyBody(BodyId id) {
  BodySlot* body = impl_->Body(id);
  if (body == nullptr) return;
  // Shapes are retired here in bulk, because Box2D frees all of a body's fixtures together with
  // the body.
  for (std::uint32_t shapeSlot : body->shapes) {
    ShapeSlot& shape = impl_->shapes[shapeSlot];
    shape.fixtures.clear();  // b2World::DestroyBody frees them
    shape.live = false;
    ++shape.generation;
    impl_->freeShapes.push_back(shapeSlot);
    --impl_->liveShapes;
    ++impl_->destroyedShapes;
  }
  body->shapes.clear();
  // The type has to be read before the next call frees the Box2D body.
  if (body->body->GetType() == b2_kinematicBody) --impl_->kinematicBodies;
  // Box2D reports the end of touching contacts from within this call, so the listener runs while
  // the shape slots are already retired.
  impl_->world.DestroyBody(body->body);
  body->body = nullptr;
  ++body->generation;
  impl_->freeBodies.push_back(id.index1 - 1);
  --impl_->liveBodies;
}

bool PhysicsWorld::IsValid(BodyId body) const { return impl_->Body(body) != nullptr; }
std::size_t PhysicsWorld::BodyCount() const { return impl_->liveBodies; }

BodyType PhysicsWorld::GetBodyType(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? FromB2(body->body->GetType()) : BodyType::Static;
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
  BodySlot* body = impl_->Body(id);
  if (body == nullptr || body->body->GetType() == ToB2(type)) return;
  // Both counter updates rely on the early return above: the old and new types differ, so at most
  // one of them applies.
  if (body->body->GetType() == b2_kinematicBody) --impl_->kinematicBodies;
  if (type == BodyType::Kinematic) ++impl_->kinematicBodies;
  body->body->SetType(ToB2(type));
  // SetType recomputes mass from the fixtures. A mass set while the body was static or kinematic
  // also takes effect here once it turns dynamic.
  impl_->ApplyMass(*body);
  // Box2D drops the body's contacts; make the next step look for them again at its start, so a pair that still
  // touches continues without a gap.
  body->body->SetTransform(body->body->GetPosition(), body->body->GetAngle());
}

Vector2 PhysicsWorld::GetPosition(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? FromB2(body->body->GetPosition()) : Vector2{};
}

float PhysicsWorld::GetAngle(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->body->GetAngle() : 0.0f;
}

void PhysicsWorld::SetTransform(BodyId id, Vector2 position, float angle) {
  BodySlot* body = impl_->Body(id);
  if (body == nullptr) return;
  body->body->SetTransform(ToB2(position), Finite(angle));
  // Moves the baseline used by CollectMoved, so the teleport itself is not reported, only movement
  // the next step adds.
  body->lastPosition = body->body->GetPosition();
  body->lastAngle = body->body->GetAngle();
  // Box2D's SetTransform does not wake a body; one left asleep could hang in mid-air at its new
  // place.
  if (body->body->GetType() != b2_staticBody) body->body->SetAwake(true);
}

bool PhysicsWorld::SetTransformIfChanged(BodyId id, Vector2 position, float angle) {
  BodySlot* body = impl_->Body(id);
  if (body == nullptr) return false;
  const b2Vec2 current = body->body->GetPosition();
  const b2Vec2 target = ToB2(position);
  const float dx = current.x - target.x, dy = current.y - target.y;
  // Compares squared distance with (1e-6) squared, which saves a square root. Angles are compared
  // through WrapAngle, so a body at one full turn matches a target of 0 and keeps its unwrapped
  // angle.
  if (dx * dx + dy * dy <= 1e-12f && std::abs(WrapAngle(body->body->GetAngle() - Finite(angle))) <= 1e-6f) {
    return false;
  }
  SetTransform(id, position, angle);
  return true;
}

Vector2 PhysicsWorld::GetLinearVelocity(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? FromB2(body->body->GetLinearVelocity()) : Vector2{};
}

void PhysicsWorld::SetLinearVelocity(BodyId id, Vector2 velocity) {
  if (BodySlot* body = impl_->Body(id)) body->body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsWorld::GetAngularVelocity(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->body->GetAngularVelocity() : 0.0f;
}

void PhysicsWorld::SetAngularVelocity(BodyId id, float velocity) {
  if (BodySlot* body = impl_->Body(id)) body->body->SetAngularVelocity(Finite(velocity));
}

void PhysicsWorld::AddForce(BodyId id, Vector2 force, ForceMode mode) {
  BodySlot* body = impl_->Body(id);
  if (body == nullptr || body->body->GetType() != b2_dynamicBody) return;
  // An impulse changes velocity at once, while a force only accumulates until the next Step and
  // acts over its dt.
  if (mode == ForceMode::Impulse) {
    body->body->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    body->body->ApplyForceToCenter(ToB2(force), true);
  }
}

void PhysicsWorld::AddForceAtPosition(BodyId id, Vector2 force, Vector2 worldPoint, ForceMode mode) {
  BodySlot* body = impl_->Body(id);
  if (body == nullptr || body->body->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode::Impulse) {
    // A point away from the centre of mass also changes the spin.
    body->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  } else {
    body->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  }
}

void PhysicsWorld::AddTorque(BodyId id, float torque, ForceMode mode) {
  BodySlot* body = impl_->Body(id);
  if (body == nullptr || body->body->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode::Impulse) {
    body->body->ApplyAngularImpulse(Finite(torque), true);
  } else {
    body->body->ApplyTorque(Finite(torque), true);
  }
}

float PhysicsWorld::GetMass(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->body->GetMass() : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  BodySlot* body = impl_->Body(id);
  if (body == nullptr) return;
  // NaN fails the first comparison and infinity the second test; either one returns the body to
  // automatic mass.
  const bool valid = mass > 0.0f && std::isfinite(mass);
  body->autoMass = !valid;
  body->fixedMass = valid ? mass : 0.0f;
  // Has no visible effect on a static or kinematic body, but the stored value stays for a later
  // switch to dynamic.
  impl_->ApplyMass(*body);
}

bool PhysicsWorld::UsesAutoMass(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->autoMass : false;
}

float PhysicsWorld::GetInertia(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  if (body == nullptr) return 0.0f;
  const b2Vec2 centre = body->body->GetLocalCenter();
  // Undoes the offset Box2D adds for the body origin: inertia 10 with mass 4 and centre (1, 0)
  // gives 10 - 4 = 6. The clamp guards against rounding.
  return std::max(0.0f, body->body->GetInertia() - body->body->GetMass() * b2Dot(centre, centre));
}

Vector2 PhysicsWorld::GetWorldCenterOfMass(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? FromB2(body->body->GetWorldCenter()) : Vector2{};
}

float PhysicsWorld::GetGravityScale(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->body->GetGravityScale() : 0.0f;
}
void PhysicsWorld::SetGravityScale(BodyId id, float scale) {
  if (BodySlot* body = impl_->Body(id)) {
    body->body->SetGravityScale(Finite(scale, 1.0f));
    // Changing the scale does not wake a body in Box2D, and a sleeping body would not react to the
    // new gravity.
    body->body->SetAwake(true);
  }
}

float PhysicsWorld::GetLinearDamping(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->body->GetLinearDamping() : 0.0f;
}
void PhysicsWorld::SetLinearDamping(BodyId id, float damping) {
  if (BodySlot* body = impl_->Body(id)) body->body->SetLinearDamping(std::max(0.0f, Finite(damping)));
}

float PhysicsWorld::GetAngularDamping(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->body->GetAngularDamping() : 0.0f;
}
void PhysicsWorld::SetAngularDamping(BodyId id, float damping) {
  if (BodySlot* body = impl_->Body(id)) body->body->SetAngularDamping(std::max(0.0f, Finite(damping)));
}

bool PhysicsWorld::GetFreezeRotation(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->body->IsFixedRotation() : false;
}
void PhysicsWorld::SetFreezeRotation(BodyId id, bool freeze) {
  BodySlot* body = impl_->Body(id);
  // Skipping an unchanged value avoids a needless mass reset, and Box2D also clears the angular
  // velocity when the flag changes.
  if (body == nullptr || body->body->IsFixedRotation() == freeze) return;
  body->body->SetFixedRotation(freeze);  // resets the mass data
  impl_->ApplyMass(*body);
}

bool PhysicsWorld::IsSimulated(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->body->IsEnabled() : false;
}
void PhysicsWorld::SetSimulated(BodyId id, bool simulated) {
  if (BodySlot* body = impl_->Body(id)) body->body->SetEnabled(simulated);
}

bool PhysicsWorld::IsSleepingAllowed(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->body->IsSleepingAllowed() : false;
}
void PhysicsWorld::SetSleepingAllowed(BodyId id, bool allowed) {
  // Disallowing sleep also wakes the body in Box2D.
  if (BodySlot* body = impl_->Body(id)) body->body->SetSleepingAllowed(allowed);
}

bool PhysicsWorld::IsAwake(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->body->IsAwake() : false;
}
void PhysicsWorld::SetAwake(BodyId id, bool awake) {
  // Putting a body to sleep makes Box2D zero its velocities and drop its accumulated forces.
  if (BodySlot* body = impl_->Body(id)) body->body->SetAwake(awake);
}

bool PhysicsWorld::IsBullet(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->body->IsBullet() : false;
}
void PhysicsWorld::SetBullet(BodyId id, bool bullet) {
  if (BodySlot* body = impl_->Body(id)) body->body->SetBullet(bullet);
}

std::uint64_t PhysicsWorld::GetBodyUserData(BodyId id) const {
  const BodySlot* body = impl_->Body(id);
  return body ? body->userData : 0;
}
void PhysicsWorld::SetBodyUserData(BodyId id, std::uint64_t userData) {
  if (BodySlot* body = impl_->Body(id)) {
    body->userData = userData;
    ++impl_->pairDataVersion;
  }
}

std::vector<ShapeId> PhysicsWorld::GetBodyShapes(BodyId id) const {
  std::vector<ShapeId> result;
  if (const BodySlot* body = impl_->Body(id)) {
    // Handles are built from the current generations and returned by value, so the list can be
    // used while destroying the shapes it names.
    for (std::uint32_t slot : body->shapes) result.push_back(impl_->ShapeHandle(slot));
  }
  return result;
}

const std::vector<BodyPose>& PhysicsWorld::MovedBodies() const { return impl_->moved; }

// ---- Events ----

void PhysicsWorld::DrainEvents(std::vector<ContactEvent>& out) { impl_->contacts.Drain(out); }
std::size_t PhysicsWorld::PendingEventCount() const { return impl_->contacts.Pending(); }

// ---- Pick ----

std::optional<std::size_t> PhysicsWorld::Pick(std::span<const PickKey> keys) {
  // The scan starts with element 0 as the best, so an empty span must leave first.
  if (keys.empty()) return std::nullopt;
  std::size_t best = 0;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const PickKey& k = keys[i];
    const PickKey& b = keys[best];
    // Sequence decides only between equal sort keys: (0, 5), (2, 1), (2, 3) gives index 2. The
    // strict comparison keeps the earlier index when both fields are equal.
    if (k.sortKey > b.sortKey || (k.sortKey == b.sortKey && k.sequence > b.sequence)) best = i;
  }
  return best;
}

}  // namespace engine::physics
