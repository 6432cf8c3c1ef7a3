/*
 * Keeps the rigidbodies, colliders and buoyancy effectors of one world in step with its physics
 * service. They register through Add and Remove; the fixed-step hook pushes transform changes
 * down, applies move targets and freezes, steps the service and writes moved poses back. A
 * separate hook drains the contact events and hands each to both sides through PhysicsMessages.
 * Stamps, seen values and dirty flags on the components record what was last pushed, so unchanged
 * ones are mostly skipped. Bodies must sync before colliders, because a collider reads its body's
 * poseChanged_.
 */
#include "engine/physics/physics_scene2d.h"

#include <algorithm>
#include <cmath>

#include "engine/detail/world_state.h"
#include "engine/game_object.h"
#include "engine/physics/buoyancy_effector2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider_pointer_events.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_messages.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/rendering/renderer.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {

namespace {

using physics::ContactPhase;
using physics::Pose2D;

// A rotation about z puts half the angle into z and w: a quarter turn gives (0, 0, 0.707, 0.707).
Quaternion ZRotation(float radians) { return {0.0f, 0.0f, std::sin(radians * 0.5f), std::cos(radians * 0.5f)}; }

// The tolerance grows with the values, about 1e-6 near zero and 0.002 around 1000. It absorbs the
// rounding in relative poses worked out from world poses, which would otherwise rebuild shapes
// whenever their body moves.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-6f * (1.0f + std::fabs(a) + std::fabs(b)); }
bool Near(Vector3 a, Vector3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
bool Near(const Pose2D& a, const Pose2D& b) {
  return Near(a.position.x, b.position.x) && Near(a.position.y, b.position.y) && Near(a.angle, b.angle);
}

// Removes the first match and keeps the order of the rest; an item that is not in the list is
// ignored.
template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

PhysicsScene2D::PhysicsScene2D(World& world) : world_(world) {
  world_.GetService<ColliderPointerEvents>();  // the pointer messages of the colliders (made first, ends last)
  // Contact handlers are called from the second hook, so they do not run while FixedStep is
  // walking the lists. Both hooks capture `this` and must not run after the scene is gone.
  world_.AddHook(FramePhase::FixedStep, [this] { FixedStep(); });
  world_.AddHook(FramePhase::FixedCallbacks, [this] { DeliverCallbacks(); });
}

PhysicsScene2D::~PhysicsScene2D() = default;

PhysicsScene2D* PhysicsScene2D::Current() {
  World* w = World::Current();
  return w == nullptr ? nullptr : &w->GetService<PhysicsScene2D>();
}

PhysicsScene2D& PhysicsScene2D::Of(const Object& object) { return object.world().GetService<PhysicsScene2D>(); }

std::uint64_t PhysicsScene2D::UserDataOf(const Object& object) const {
  const ObjectId& id = object.objectId();
  // Generation 3 and index 5 pack to 0x0000000300000005. The world id does not fit and is not
  // stored; Resolve puts this scene's own back in.
  return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

namespace {
Object* Resolve(std::uint64_t userData, std::uint32_t world) {
  if (userData == 0) return nullptr;
  ObjectId id;
  id.index = static_cast<std::uint32_t>(userData & 0xFFFFFFFFu);
  id.generation = static_cast<std::uint32_t>(userData >> 32);
  id.world = world;
  return detail::Resolve(id);
}
}  // namespace

// Only this scene sets the service's user data: a shape's is its collider's id, a body's its rigidbody's (0 for a
// collider's own static body). The generation check of the id makes a stale one resolve to nothing, so the type
// needs no test.
Collider2D* PhysicsScene2D::ColliderFromUserData(std::uint64_t userData) const {
  return static_cast<Collider2D*>(Resolve(userData, world_.id()));
}

Rigidbody2D* PhysicsScene2D::RigidbodyFromUserData(std::uint64_t userData) const {
  return static_cast<Rigidbody2D*>(Resolve(userData, world_.id()));
}

physics::PickKey PhysicsScene2D::PickKeyOf(const Collider2D& collider) {
  const Renderer* renderer = collider.GetComponent<Renderer>();
  return {renderer != nullptr ? renderer->sortingOrder() : 0, collider.creationSequence()};
}

void PhysicsScene2D::Add(Rigidbody2D* body) {
  bodies_.push_back(body);
  // Colliders below it (on its object or children) re-attach at the next sync.
  for (Collider2D* c : colliders_) {
    if (c->transform().IsChildOf(body->transform())) c->attachDirty_ = true;
  }
}

void PhysicsScene2D::Remove(Rigidbody2D* body) {
  EraseOne(bodies_, body);
  // Colliders that used the body drop their pointer to it here. The empty shape handle and the
  // dirty flag make the next sync attach them to another body, or to a static one of their own.
  for (Collider2D* c : colliders_) {
    if (c->attached_ == body) {
      c->attached_ = nullptr;
      c->shape_ = {};  // goes with the body
      c->attachDirty_ = true;
    }
  }
}

void PhysicsScene2D::Add(Collider2D* collider) { colliders_.push_back(collider); }
void PhysicsScene2D::Remove(Collider2D* collider) { EraseOne(colliders_, collider); }
void PhysicsScene2D::Add(BuoyancyEffector2D* effector) { effectors_.push_back(effector); }
void PhysicsScene2D::Remove(BuoyancyEffector2D* effector) { EraseOne(effectors_, effector); }

// ---- Sync ----

void PhysicsScene2D::SyncBody(Rigidbody2D& body) {
  // An inactive body returns before its stamp is taken, so a move made meanwhile is still noticed
  // at the first sync after it becomes active.
  if (body.body_.IsNull() || !body.gameObject().activeInHierarchy()) return;
  const Transform& t = body.transform();
  if (body.stamp_.Matches(t)) return;
  const Pose2D pose = physics::WorldPose2D(t);
  service_.SetTransformIfChanged(body.body_, pose.position, pose.angle);
  body.stamp_.Take(t);
  // Tells the body's colliders, later in the same sync, that their pose relative to it may have
  // changed. SyncTransforms clears it at the end.
  body.poseChanged_ = true;
  // NAN differs from every angle, itself included, so the comparison in WriteBack is sure to see a
  // change.
  body.writtenAngle_ = NAN;  // the transform now holds the game's rotation: write the next one
}

// Gives the collider's world scale and its pose in the frame of the body that carries it.
void PhysicsScene2D::RelativePose(const Collider2D& collider, Vector3& lossy, Pose2D& relative) const {
  const Transform& t = collider.transform();
  lossy = t.lossyScale();
  relative = {};
  // The pose stays zero when the collider sits on the body's own object, or has no rigidbody and
  // so uses a static body placed at its own pose.
  if (collider.attached_ == nullptr || &collider.attached_->transform() == &t) return;
  const Pose2D body = physics::WorldPose2D(collider.attached_->transform());
  const Pose2D own = physics::WorldPose2D(t);
  // Turns the offset back by the body's angle. With the body at (10, 0) turned 90 degrees and the
  // collider at (10, 2), d is (0, 2), c is 0 and s is -1, which gives (2, 0).
  const float c = std::cos(-body.angle), s = std::sin(-body.angle);
  const Vector2 d = own.position - body.position;
  relative.position = {c * d.x - s * d.y, s * d.x + c * d.y};
  relative.angle = own.angle - body.angle;
}

// Bakes scale and relative pose into the geometry, since the service is given only the finished
// shape.
physics::ShapeGeometry PhysicsScene2D::BodyGeometry(const Collider2D& collider, Vector3 lossy, Pose2D relative) const {
  physics::ShapeGeometry g = collider.LocalGeometry();
  const float sx = lossy.x, sy = lossy.y;
  // Exact comparison is enough: an unscaled collider on the body's own object gets exactly these
  // values, and a near miss merely takes the full path.
  if (sx == 1.0f && sy == 1.0f && relative.angle == 0.0f && relative.position.x == 0.0f &&
      relative.position.y == 0.0f) {
    return g;
  }
  const float c = std::cos(relative.angle), s = std::sin(relative.angle);
  // Scales first, then rotates, then shifts. With scale 2 and a relative pose of (1, 0) at 90
  // degrees, the point (1, 0) becomes (2, 0), then (0, 2), then (1, 2).
  auto map = [&](Vector2 p) {
    const Vector2 scaled{p.x * sx, p.y * sy};
    return Vector2{relative.position.x + c * scaled.x - s * scaled.y, relative.position.y + s * scaled.x + c * scaled.y};
  };
  using Kind = physics::ShapeGeometry::Kind;
  switch (g.kind) {
    case Kind::Box:
      // A mirrored object has a negative scale, but a size must stay positive.
      g.size = {std::fabs(g.size.x * sx), std::fabs(g.size.y * sy)};
      g.offset = map(g.offset);
      g.angle += relative.angle;
      break;
    case Kind::Circle:
      // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 with
      // scale (2, -3) becomes 1.5.
      g.radius *= std::max(std::fabs(sx), std::fabs(sy));
      g.offset = map(g.offset);
      break;
    case Kind::Polygon:
      for (auto& path : g.paths) {
        for (Vector2& p : path) p = map(p + g.offset);
      }
      // The offset is already part of each mapped point, so leaving it set would apply it twice.
      g.offset = {};
      break;
    case Kind::Edge:
      for (Vector2& p : g.points) p = map(p + g.offset);
      g.offset = {};
      break;
  }
  return g;
}

// Puts the collider on the nearest rigidbody at or above it, or on a static body of its own, and
// builds a new shape there. Everything SyncCollider compares against is recorded as well, so the
// next sync does not push the same values again.
void PhysicsScene2D::Attach(Collider2D& c) {
  const Transform& t = c.transform();
  c.attachDirty_ = false;
  c.seenParent_ = t.parent();
  Rigidbody2D* rb = c.GetComponentInParent<Rigidbody2D>();
  if (rb != nullptr && rb->body_.IsNull()) rb = nullptr;  // not awake yet: its Awake re-attaches this collider
  // Already on the right body with a live shape, so a parent change that leads to the same
  // rigidbody does not rebuild the shape here.
  if (rb == c.attached_ && service_.IsValid(c.shape_)) return;

  service_.DestroyShape(c.shape_);
  c.shape_ = {};
  physics::BodyId body;
  if (rb != nullptr) {
    // With a rigidbody carrying the shape, the collider's own static body is no longer needed.
    service_.DestroyBody(c.ownBody_);
    c.ownBody_ = {};
    body = rb->body_;
  } else {
    const Pose2D pose = physics::WorldPose2D(t);
    if (!service_.IsValid(c.ownBody_)) {
      c.ownBody_ = service_.CreateBody({.type = physics::BodyType::Static, .position = pose.position, .angle = pose.angle});
    } else {
      service_.SetTransformIfChanged(c.ownBody_, pose.position, pose.angle);
    }
    body = c.ownBody_;
  }
  c.attached_ = rb;
  c.stamp_.Take(t);
  RelativePose(c, c.seenScale_, c.seenRelative_);
  physics::ShapeSettings settings = c.Settings();
  // Contact events carry only this number, and DeliverCallbacks turns it back into the collider.
  settings.userData = UserDataOf(c);
  c.shape_ = service_.CreateShape(body, BodyGeometry(c, c.seenScale_, c.seenRelative_), settings);
  service_.SetShapePickKey(c.shape_, {0, c.sequence_});
  c.seenLayer_ = settings.layer;
  c.seenFriction_ = settings.friction;
  c.seenBounciness_ = settings.bounciness;
  c.geometryDirty_ = false;
  ++c.geometryVersion_;
  c.stayInterestDirty_ = true;  // a new shape wants every stay until told otherwise
}

// Tells the service whether anyone may still want stay events for this shape, so that unwanted
// ones need not be produced.
void PhysicsScene2D::SyncStayInterest(Collider2D& c) {
  if (!c.isActiveAndEnabled() || c.shape_.IsNull()) {
    c.stayInterestDirty_ = true;  // look again once it takes part
    return;
  }
  c.stayInterestDirty_ = false;
  const GameObject* own = &c.gameObject();
  // Events go to the collider's object and to its rigidbody's object, so both are searched. Null
  // when they are the same object, which needs only one search.
  const GameObject* body = c.attached_ != nullptr && &c.attached_->gameObject() != own ? &c.attached_->gameObject() : nullptr;
  bool solid = false, trigger = false;
  detail::PhysicsMessages::FindPossibleStays(*own, solid, trigger);
  if (body != nullptr) detail::PhysicsMessages::FindPossibleStays(*body, solid, trigger);
  service_.SetShapeStayEvents(c.shape_, solid, trigger);
}

void PhysicsScene2D::SyncCollider(Collider2D& c, bool shapesDestroyed) {
  if (!c.isActiveAndEnabled()) return;  // its shape is disabled
  const Transform& t = c.transform();
  // A new parent can mean another rigidbody above the collider, which the stamp and pose checks
  // below would not look for.
  if (t.parent() != c.seenParent_) c.attachDirty_ = true;
  // Handle validity is tested only when a shape was destroyed since the last sync, which spares a
  // lookup per collider otherwise. Attach refreshes every seen value, so nothing is left to
  // compare afterwards.
  if (c.attachDirty_ || c.shape_.IsNull() || (shapesDestroyed && !service_.IsValid(c.shape_))) {
    Attach(c);
    return;
  }
  bool check = c.geometryDirty_;
  if (c.attached_ == nullptr) {
    if (!c.stamp_.Matches(t)) {
      // Without a rigidbody the collider's own static body has to follow the transform.
      const Pose2D pose = physics::WorldPose2D(t);
      service_.SetTransformIfChanged(c.ownBody_, pose.position, pose.angle);
      c.stamp_.Take(t);
      check = true;
    }
  } else if (&c.attached_->transform() == &t) {
    // Collider and body share this transform, and SyncBody has already compared it, so its result
    // is reused.
    check = check || c.attached_->poseChanged_;
  } else if (!c.stamp_.Matches(t) || c.attached_->poseChanged_) {
    // On a child object either transform can change the relative pose. When both move together the
    // pose stays Near the seen one, and the shape is kept.
    c.stamp_.Take(t);
    check = true;
  }
  if (check) {
    Vector3 lossy;
    Pose2D relative;
    RelativePose(c, lossy, relative);
    // The geometry is rebuilt only for a real change in scale, relative pose or the collider's own
    // settings.
    if (c.geometryDirty_ || !Near(lossy, c.seenScale_) || !Near(relative, c.seenRelative_)) {
      c.seenScale_ = lossy;
      c.seenRelative_ = relative;
      c.geometryDirty_ = false;
      service_.SetShapeGeometry(c.shape_, BodyGeometry(c, lossy, relative));
      ++c.geometryVersion_;
    }
  }
  const int layer = c.gameObject().layer();
  if (layer != c.seenLayer_) {
    c.seenLayer_ = layer;
    service_.SetShapeLayer(c.shape_, layer);
  }
  // With a shared material, friction and bounciness are read again at each sync, but only a change
  // reaches the service.
  if (c.sharedMaterial_) {
    const float f = c.friction(), b = c.bounciness();
    if (f != c.seenFriction_ || b != c.seenBounciness_) {
      c.seenFriction_ = f;
      c.seenBounciness_ = b;
      service_.SetFriction(c.shape_, f);
      service_.SetBounciness(c.shape_, b);
    }
  }
}

void PhysicsScene2D::SyncTransforms() {
  // Bodies go first so that poseChanged_ is up to date when their colliders read it.
  for (Rigidbody2D* body : bodies_) SyncBody(*body);
  // Every behaviour made bumps the world's behaviour count: while it stands still, no collider has gained a
  // possible stay receiver (removed ones only make the answer err on the side of delivering).
  const std::uint64_t behaviours = world_.state().behaviourSequence;
  const bool newBehaviours = behaviours != seenBehaviours_;
  seenBehaviours_ = behaviours;
  // A shape handle goes stale only when some shape is destroyed.
  const bool shapesDestroyed = service_.DestroyedShapeCount() != seenDestroyedShapes_;
  for (Collider2D* collider : colliders_) {
    SyncCollider(*collider, shapesDestroyed);
    // Runs after SyncCollider because it needs the shape and body that may just have been
    // attached.
    if (newBehaviours || collider->stayInterestDirty_) SyncStayInterest(*collider);
  }
  seenDestroyedShapes_ = service_.DestroyedShapeCount();  // after the loop: re-attaching destroys old shapes
  // Cleared only after the whole collider loop, since one body can carry many colliders.
  for (Rigidbody2D* body : bodies_) body->poseChanged_ = false;
  // Effectors go last, when the bodies and colliders are already up to date.
  for (BuoyancyEffector2D* effector : effectors_) effector->SyncArea(*this);
}

// ---- Step ----

void PhysicsScene2D::FixedStep() {
  // Moves made by the game must reach the service before the step, or it would simulate from old
  // poses.
  SyncTransforms();
  const float dt = Time::fixedDeltaTime();
  constexpr int kFreezeX = static_cast<int>(RigidbodyConstraints2D::FreezePositionX);
  constexpr int kFreezeY = static_cast<int>(RigidbodyConstraints2D::FreezePositionY);
  for (Rigidbody2D* rb : bodies_) {
    const bool moves = rb->hasMoveTarget_ || rb->hasRotateTarget_;
    const int freeze = static_cast<int>(rb->constraints_) & (kFreezeX | kFreezeY);
    if (!moves && freeze == 0) continue;
    if (!rb->gameObject().activeInHierarchy()) {
      // Targets of an inactive body are dropped, not kept until it becomes active again.
      rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
      continue;
    }
    const physics::BodyId id = rb->body_;
    const Vector2 position = service_.GetPosition(id);
    const float angle = service_.GetAngle(id);
    if (moves) {
      // A missing half of the target keeps the current value, so a move alone does not turn the
      // body and a turn alone does not shift it.
      const Vector2 target = rb->hasMoveTarget_ ? rb->moveTarget_ : position;
      const float targetAngle = rb->hasRotateTarget_ ? rb->rotateTarget_ : angle;
      // A kinematic body is swept to its target by velocity, so the step sees it moving instead of
      // jumping. A dt of 0 would divide by zero, so that case is placed directly, as are other
      // body types.
      if (rb->bodyType_ == RigidbodyType2D::Kinematic && dt > 0.0f) {
        // Saved only when no sweep is pending; otherwise the sweep's own velocity would be stored
        // as the game's.
        if (!rb->movedBySweep_) {
          rb->savedVelocity_ = service_.GetLinearVelocity(id);
          rb->savedAngularVelocity_ = service_.GetAngularVelocity(id);
        }
        rb->movedBySweep_ = true;
        rb->sweepTarget_ = target;
        rb->sweepAngle_ = targetAngle;
        // The velocity that covers the gap in one step: from x = 1 to x = 2 with dt 0.02 it is 50
        // units per second.
        service_.SetLinearVelocity(id, (target - position) / dt);
        service_.SetAngularVelocity(id, (targetAngle - angle) / dt);
      } else {
        service_.SetTransform(id, target, targetAngle);
      }
      rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
    }
    if (freeze != 0) {
      // Taken after any direct move above, so a body can still be moved on a frozen axis and is
      // then held at the new place.
      rb->frozenPosition_ = service_.GetPosition(id);
      Vector2 v = service_.GetLinearVelocity(id);
      if (freeze & kFreezeX) v.x = 0.0f;
      if (freeze & kFreezeY) v.y = 0.0f;
      // A sweeping body keeps its sweep velocity, which would otherwise be zeroed on the frozen
      // axis and miss the target.
      if (!rb->movedBySweep_) service_.SetLinearVelocity(id, v);
    }
  }
  service_.Step(dt);
  WriteBack();
}

void PhysicsScene2D::WriteBack() {
  constexpr int kFreezeX = static_cast<int>(RigidbodyConstraints2D::FreezePositionX);
  constexpr int kFreezeY = static_cast<int>(RigidbodyConstraints2D::FreezePositionY);
  for (const physics::BodyPose& moved : service_.MovedBodies()) {
    Rigidbody2D* rb = RigidbodyFromUserData(moved.userData);
    // Static bodies made for single colliders have no rigidbody and are skipped, as is a rigidbody
    // that now holds another body than the one reported.
    if (rb == nullptr || rb->body_ != moved.body) continue;
    Vector2 position = moved.position;
    const int freeze = static_cast<int>(rb->constraints_) & (kFreezeX | kFreezeY);
    if (freeze != 0 && rb->bodyType_ == RigidbodyType2D::Dynamic) {
      // Contacts can push a body during the step even with its velocity zeroed, so the frozen axis
      // is put back to where it stood before the step.
      if (freeze & kFreezeX) position.x = rb->frozenPosition_.x;
      if (freeze & kFreezeY) position.y = rb->frozenPosition_.y;
      service_.SetTransform(rb->body_, position, moved.angle);
      Vector2 v = service_.GetLinearVelocity(rb->body_);
      if (freeze & kFreezeX) v.x = 0.0f;
      if (freeze & kFreezeY) v.y = 0.0f;
      // Any speed the step added on the frozen axis is removed, or it would carry into the next
      // step.
      service_.SetLinearVelocity(rb->body_, v);
    }
    Transform& t = rb->transform();
    if (t.parent() == nullptr) {
      // Without a parent, local and world pose are the same, so the plain local setters do.
      // Physics knows no depth, so z is kept from the transform.
      t.SetLocalPosition({position.x, position.y, t.localPosition().z});
      // The stamp proves the rotation is still the one written last: skip the trigonometry when it did not turn.
      if (moved.angle != rb->writtenAngle_ || !rb->stamp_.valid) t.SetLocalRotation(ZRotation(moved.angle));
    } else {
      // Under a parent the pose is set in world space, and the transform works out the local
      // values.
      t.SetPositionAndRotation({position.x, position.y, t.position().z}, ZRotation(moved.angle));
    }
    // Taken after the write, so the next SyncBody does not mistake this move for one made by the
    // game and push it back.
    rb->stamp_.Take(t);
    rb->writtenAngle_ = moved.angle;
  }
  // Kinematic sweeps last one step: back to the velocity the game set. Box2D limits a step's travel (2 units,
  // a quarter turn); a sweep that fell short is placed on its target.
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->movedBySweep_) continue;
    rb->movedBySweep_ = false;
    service_.SetLinearVelocity(rb->body_, rb->savedVelocity_);
    service_.SetAngularVelocity(rb->body_, rb->savedAngularVelocity_);
    // True when the body was not yet on its target, and only then does the transform need another
    // write.
    if (service_.SetTransformIfChanged(rb->body_, rb->sweepTarget_, rb->sweepAngle_)) {
      Transform& t = rb->transform();
      t.SetPositionAndRotation({rb->sweepTarget_.x, rb->sweepTarget_.y, t.position().z}, ZRotation(rb->sweepAngle_));
      rb->stamp_.Take(t);
    }
  }
}

// ---- Callbacks ----

void PhysicsScene2D::DeliverCallbacks() {
  service_.DrainEvents(events_);
  if (events_.empty() || delivering_) return;
  delivering_ = true;
  using detail::PhysicsMessages;
  for (const physics::ContactEvent& e : events_) {
    Collider2D* a = ColliderFromUserData(e.shapeUserDataA);
    Collider2D* b = ColliderFromUserData(e.shapeUserDataB);
    if (a == nullptr || b == nullptr) continue;  // one side is gone: there is nothing to hand the other
    if (e.phase == ContactPhase::Stay) {
      // Their base stay handlers may run now and show that nobody overrides them.
      a->stayInterestDirty_ = true;
      b->stayInterestDirty_ = true;
    }
    Rigidbody2D* ra = RigidbodyFromUserData(e.bodyUserDataA);
    Rigidbody2D* rb = RigidbodyFromUserData(e.bodyUserDataB);
    // Side 0: A receives (the other is B); side 1: B receives.
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = side == 0 ? a : b;
      Collider2D* other = side == 0 ? b : a;
      Rigidbody2D* selfBody = side == 0 ? ra : rb;
      Rigidbody2D* otherBody = side == 0 ? rb : ra;
      // Handlers of the first side, or of earlier events, may have destroyed one of the colliders.
      // Neither side can then be served, so both are given up.
      if (self->IsDestroyed() || other->IsDestroyed()) break;
      // A destroyed rigidbody is only left out; the event itself still goes to the collider's
      // object.
      if (selfBody != nullptr && selfBody->IsDestroyed()) selfBody = nullptr;
      if (otherBody != nullptr && otherBody->IsDestroyed()) otherBody = nullptr;
      GameObject& selfObject = self->gameObject();
      // Null when the rigidbody is on the collider's own object, which would otherwise get the
      // message twice.
      GameObject* bodyObject = selfBody != nullptr && &selfBody->gameObject() != &selfObject ? &selfBody->gameObject() : nullptr;
      if (e.isTrigger) {
        PhysicsMessages::SendTrigger(selfObject, e.phase, other);
        // Checked again because the handlers just called may have destroyed the other collider.
        if (bodyObject != nullptr && !other->IsDestroyed()) PhysicsMessages::SendTrigger(*bodyObject, e.phase, other);
        continue;
      }
      Collision2D collision;
      collision.collider = other;
      collision.otherCollider = self;
      collision.rigidbody = otherBody;
      collision.otherRigidbody = selfBody;
      // An exit has no touching point any more, so the contact fields keep their initial values.
      if (e.phase != ContactPhase::Exit) {
        const float sign = side == 0 ? -1.0f : 1.0f;  // the service's normal points from A to B
        collision.contactCount = 1;
        // A gets the event's velocity as it is and B the opposite: (3, 0) stays (3, 0) for A and
        // becomes (-3, 0) for B.
        collision.relativeVelocity = e.relativeVelocity * -sign;
        collision.contact.point = e.point;
        // Each receiver gets a normal pointing from the other collider towards itself. An event
        // normal of (0, 1) becomes (0, -1) for A and stays (0, 1) for B.
        collision.contact.normal = e.normal * sign;
        collision.contact.relativeVelocity = collision.relativeVelocity;
        collision.contact.collider = other;
        collision.contact.otherCollider = self;
      }
      PhysicsMessages::SendCollision(selfObject, e.phase, collision);
      if (bodyObject != nullptr && !other->IsDestroyed()) PhysicsMessages::SendCollision(*bodyObject, e.phase, collision);
    }
  }
  delivering_ = false;
}

}  // namespace engine
