#pragma once
// The 2D physics service: one Box2D world behind small handles. It knows nothing of objects or scenes; bodies and
// shapes carry a uint64 of user data the caller sets. Rules in docs/physics.md (units, pick rule, event timing).
//
// Threading and timing: everything runs on the caller's thread. No call ever calls back into the caller; contact and
// trigger events are collected during Step and read afterwards with DrainEvents. Any call is allowed at any time
// outside Step (Step never calls out, so there is no "inside").
//
// Stale handles: every call taking a BodyId / ShapeId / FluidId ignores a null, destroyed or foreign handle; getters
// then return the neutral value (zero, false, BodyType::Static, an invalid Aabb).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/physics/physics_types.h"

namespace engine::physics {

class PhysicsWorld {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- World ----
  void SetGravity(Vector2 gravity);  // default (0, -9.81)
  Vector2 Gravity() const;
  // Advances the world by dt seconds: applies the fluids' forces, steps Box2D (8 velocity, 3 position iterations),
  // then queues the step's contact and trigger events and records the bodies that moved. dt <= 0 or not finite:
  // nothing happens. Forces added since the previous step are used up by this one.
  void Step(float dt);
  // Whether shapes on two layers make contacts (solid or trigger). Default: every layer with every layer.
  // Queries are not affected (they take a layer mask).
  void SetLayersCollide(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // ---- Bodies ----
  BodyId CreateBody(const BodyDesc& desc = {});
  // Destroys the body and all its shapes (their handles go stale). Touching pairs end with an exit event after the
  // next Step.
  void DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;
  std::size_t BodyCount() const;

  BodyType GetBodyType(BodyId body) const;
  // Switching type keeps pose and shapes; a body becoming static loses its velocity. Contacts are re-evaluated in
  // the next Step; a pair still touching continues (stay), it does not exit and re-enter.
  void SetBodyType(BodyId body, BodyType type);

  Vector2 GetPosition(BodyId body) const;
  float GetAngle(BodyId body) const;  // radians, not wrapped
  // Teleports the body. Queries see the new pose at once, without a Step. Velocity is kept; sleeping bodies wake.
  void SetTransform(BodyId body, Vector2 position, float angle);
  // As SetTransform, but does nothing (and returns false) when the pose is already the same: positions within 1e-6,
  // angles within 1e-6 radians modulo a full turn. For pushing transforms every frame cheaply.
  bool SetTransformIfChanged(BodyId body, Vector2 position, float angle);

  Vector2 GetLinearVelocity(BodyId body) const;
  void SetLinearVelocity(BodyId body, Vector2 velocity);  // ignored on static bodies
  float GetAngularVelocity(BodyId body) const;            // radians per second
  void SetAngularVelocity(BodyId body, float velocity);

  // Forces act on dynamic bodies only (others ignore them) and wake the body.
  void AddForce(BodyId body, Vector2 force, ForceMode mode = ForceMode::Force);  // at the centre of mass
  void AddForceAtPosition(BodyId body, Vector2 force, Vector2 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId body, float torque, ForceMode mode = ForceMode::Force);

  // Mass: by default from the shapes' densities (a dynamic body with no mass gets 1 kg). SetMass fixes the mass
  // (the rotational inertia is scaled to match); mass <= 0 or not finite returns to the automatic mass.
  float GetMass(BodyId body) const;  // 0 for static and kinematic bodies
  void SetMass(BodyId body, float mass);
  bool UsesAutoMass(BodyId body) const;
  float GetInertia(BodyId body) const;  // about the centre of mass
  Vector2 GetWorldCenterOfMass(BodyId body) const;

  float GetGravityScale(BodyId body) const;
  void SetGravityScale(BodyId body, float scale);
  float GetLinearDamping(BodyId body) const;
  void SetLinearDamping(BodyId body, float damping);  // negative clamps to 0
  float GetAngularDamping(BodyId body) const;
  void SetAngularDamping(BodyId body, float damping);
  bool GetFreezeRotation(BodyId body) const;
  void SetFreezeRotation(BodyId body, bool freeze);
  // A non-simulated body takes no part in anything: no contacts, no events, not found by queries, not moved.
  bool IsSimulated(BodyId body) const;
  void SetSimulated(BodyId body, bool simulated);
  bool IsSleepingAllowed(BodyId body) const;
  void SetSleepingAllowed(BodyId body, bool allowed);
  bool IsAwake(BodyId body) const;
  void SetAwake(BodyId body, bool awake);
  bool IsBullet(BodyId body) const;
  void SetBullet(BodyId body, bool bullet);
  std::uint64_t GetBodyUserData(BodyId body) const;
  void SetBodyUserData(BodyId body, std::uint64_t userData);
  // The body's live shapes in creation order.
  std::vector<ShapeId> GetBodyShapes(BodyId body) const;

  // Bodies whose pose changed during the last Step (dynamic and kinematic, simulated, in body creation order), with
  // their new pose. Valid until the next Step; teleports (SetTransform) are not listed.
  const std::vector<BodyPose>& MovedBodies() const;

  // ---- Shapes ----
  // Returns a null handle when the body is invalid. Geometry that gives no usable piece (zero size, fewer than
  // three distinct polygon points, fewer than two edge points) makes a shape without extent: valid, but it never
  // touches or is found. A polygon path that crosses itself is split as far as possible and a warning is logged.
  ShapeId CreateShape(BodyId body, const ShapeGeometry& geometry, const ShapeSettings& settings = {});
  // Destroys the shape. Touching pairs end with an exit event after the next Step.
  void DestroyShape(ShapeId shape);
  bool IsValid(ShapeId shape) const;
  std::size_t ShapeCount() const;
  // Shapes destroyed so far, with their bodies or alone: a caller holding handles checks them again only when
  // this moved.
  std::uint64_t DestroyedShapeCount() const;
  BodyId GetShapeBody(ShapeId shape) const;

  // Rebuilds the shape's Box2D pieces; the body's automatic mass follows. A pair still touching continues.
  void SetShapeGeometry(ShapeId shape, const ShapeGeometry& geometry);
  ShapeGeometry GetShapeGeometry(ShapeId shape) const;
  void SetShapeScale(ShapeId shape, Vector2 scale);  // rebuilds only when the scale changed
  Vector2 GetShapeScale(ShapeId shape) const;
  // Switching isTrigger on a touching pair gives an exit of the old kind and an enter of the new after the next Step.
  void SetTrigger(ShapeId shape, bool isTrigger);
  bool IsTrigger(ShapeId shape) const;
  // A disabled shape keeps its settings but has no Box2D pieces: no contacts, no queries, no mass, no bounds.
  void SetShapeEnabled(ShapeId shape, bool enabled);
  bool IsShapeEnabled(ShapeId shape) const;
  void SetFriction(ShapeId shape, float friction);      // applies to existing contacts too
  float GetFriction(ShapeId shape) const;
  void SetBounciness(ShapeId shape, float bounciness);  // applies to existing contacts too
  float GetBounciness(ShapeId shape) const;
  void SetDensity(ShapeId shape, float density);        // negative clamps to 0
  float GetDensity(ShapeId shape) const;
  void SetShapeLayer(ShapeId shape, int layer);         // clamped to 0..31
  int GetShapeLayer(ShapeId shape) const;
  std::uint64_t GetShapeUserData(ShapeId shape) const;
  void SetShapeUserData(ShapeId shape, std::uint64_t userData);
  // Which Stay events the shape's pairs get (both kinds by default): a solid pair gets them while either of its
  // shapes wants solid stays, a trigger pair while either wants trigger stays. Enter and Exit always come. For a
  // caller that knows nobody reads some stays: the step then skips those events and their contact data.
  void SetShapeStayEvents(ShapeId shape, bool solid, bool trigger);
  // The key OverlapPoint / OverlapCircle / ties in Raycast pick by. Default: sortKey 0, sequence = the shape's
  // creation sequence (so the newest shape wins among equals).
  void SetShapePickKey(ShapeId shape, PickKey key);
  PickKey GetShapePickKey(ShapeId shape) const;
  std::uint64_t GetShapeSequence(ShapeId shape) const;  // creation sequence, 1, 2, 3, ... per world
  // Tight world bounds of the enabled shape's pieces (including non-simulated bodies); invalid when it has none.
  Aabb GetShapeBounds(ShapeId shape) const;
  int GetShapePieceCount(ShapeId shape) const;  // Box2D fixtures behind the shape

  // ---- Contact and trigger events ----
  // Moves the queued events into `out` (which is cleared first; pass the same vector every frame and no allocation
  // happens in steady state). Events come in Step order; within a Step, in pair order (by the two shapes' creation
  // sequences). Per touching pair and Step: Enter on the first Step it touches, Stay on every later Step it still
  // touches, Exit on the first Step it no longer does (or after its shape or body was destroyed, disabled or made
  // non-simulated). A pair is a trigger pair when either shape is a trigger. Events name shapes and bodies by
  // handle and copy their user data, so they stay readable after the shapes are gone.
  void DrainEvents(std::vector<ContactEvent>& out);
  std::size_t PendingEventCount() const;

  // ---- Queries (results by value; all see teleports at once; triggers included; disabled shapes, shapes of
  // non-simulated bodies and shapes whose layer is not in layerMask are skipped) ----
  // Shapes whose area contains the point (edges have no area). OverlapPoint returns the pick (see Pick);
  // OverlapPointAll returns all, best pick first.
  std::optional<ShapeHit> OverlapPoint(Vector2 point, std::uint32_t layerMask = kAllLayers) const;
  std::vector<ShapeHit> OverlapPointAll(Vector2 point, std::uint32_t layerMask = kAllLayers) const;
  // Shapes overlapping the circle; radius <= 0 acts as a point query.
  std::optional<ShapeHit> OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask = kAllLayers) const;
  std::vector<ShapeHit> OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask = kAllLayers) const;
  // Casts a ray of the given length (infinite or above 1e6 is cut to 1e6). A shape containing the origin is hit at
  // distance 0 with normal -direction. A zero direction or a distance <= 0 makes a point query: the shapes
  // containing the origin, normal zero. Raycast returns the nearest hit (ties: the pick); RaycastAll every shape
  // once (its nearest hit), by distance then pick.
  std::optional<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance = INFINITY,
                                    std::uint32_t layerMask = kAllLayers) const;
  std::vector<RaycastHit> RaycastAll(Vector2 origin, Vector2 direction, float distance = INFINITY,
                                     std::uint32_t layerMask = kAllLayers) const;

  // The deterministic pick rule: index of the best key (highest sortKey, then highest sequence); empty -> nullopt.
  // For callers that compute keys at query time (e.g. from the current sorting order of each hit's object).
  static std::optional<std::size_t> Pick(std::span<const PickKey> keys);

  // ---- Fluids (buoyancy) ----
  // Before each Step, every dynamic simulated body with enabled solid shapes overlapping the fluid gets the
  // buoyancy force density * submergedArea * -(gravity * gravityScale) at the submerged centroid, plus linear and
  // angular drag scaled by the submerged fraction of its area. Circles count as 16-gons, edges not at all.
  // An area with no extent gives an invalid handle.
  FluidId AddFluid(const FluidDesc& desc);
  void SetFluid(FluidId fluid, const FluidDesc& desc);
  void RemoveFluid(FluidId fluid);
  bool IsValid(FluidId fluid) const;
  // The body's submerged area in the fluid at its current pose (for tests and effects).
  float GetSubmergedArea(FluidId fluid, BodyId body) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
