#pragma once
// Value types of the 2D physics service (engine/physics/physics_world.h): handles, descriptions, query hits and
// contact events. Units: world units (metres for Box2D), seconds, kilograms, radians (counter-clockwise).
// Everything here is plain data; nothing points into the service.

#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"

namespace engine::physics {

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

// Small generation-checked handles. A default handle is null; a handle whose body or shape was destroyed (or that
// belongs to another world) reads as invalid and every call with it is ignored or returns the neutral value.
struct BodyId {
  std::uint32_t index1 = 0;      // slot + 1; 0 = null
  std::uint16_t world = 0;       // number of the world that made it
  std::uint16_t generation = 0;  // bumped when the slot is freed
  bool IsNull() const { return index1 == 0; }
  friend bool operator==(const BodyId&, const BodyId&) = default;
};

struct ShapeId {
  std::uint32_t index1 = 0;
  std::uint16_t world = 0;
  std::uint16_t generation = 0;
  bool IsNull() const { return index1 == 0; }
  friend bool operator==(const ShapeId&, const ShapeId&) = default;
};

struct FluidId {
  std::uint32_t index1 = 0;
  std::uint16_t world = 0;
  std::uint16_t generation = 0;
  bool IsNull() const { return index1 == 0; }
  friend bool operator==(const FluidId&, const FluidId&) = default;
};

enum class BodyType { Static, Kinematic, Dynamic };

// Force: applied over the next step (N, or N*m for torque). Impulse: an instant change of momentum (N*s).
enum class ForceMode { Force, Impulse };

struct BodyDesc {
  BodyType type = BodyType::Dynamic;
  Vector2 position{};
  float angle = 0.0f;  // radians
  Vector2 linearVelocity{};
  float angularVelocity = 0.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  float gravityScale = 1.0f;
  bool freezeRotation = false;
  bool simulated = true;
  bool sleepingAllowed = true;
  bool bullet = false;  // continuous collision against other moving bodies
  std::uint64_t userData = 0;
};

// Geometry in the body's local frame, before the shape scale is applied. Build with the factory functions.
struct ShapeGeometry {
  enum class Kind { Box, Circle, Polygon, Edge };
  Kind kind = Kind::Box;
  Vector2 size{1.0f, 1.0f};  // box: full width and height
  Vector2 offset{};            // box and circle centre; added to polygon and edge points too
  float angle = 0.0f;        // box rotation about its centre, radians
  float radius = 0.5f;       // circle
  // Polygon: one or more closed outlines (either winding, concave allowed, no holes; overlapping outlines add up).
  std::vector<std::vector<Vector2>> paths{};
  // Edge: an open chain of segments through the points (two-sided).
  std::vector<Vector2> points{};

  static ShapeGeometry Box(Vector2 size, Vector2 offset = {}, float angle = 0.0f);
  static ShapeGeometry Circle(float radius, Vector2 offset = {});
  static ShapeGeometry Polygon(std::vector<std::vector<Vector2>> paths, Vector2 offset = {});
  static ShapeGeometry Edge(std::vector<Vector2> points, Vector2 offset = {});
};

struct ShapeSettings {
  float density = 1.0f;      // kg per square unit; gives the body's mass unless a mass is set on the body
  float friction = 0.4f;
  float bounciness = 0.0f;   // restitution, 0..1
  bool isTrigger = false;    // reports trigger events and is found by queries, never pushes anything
  bool enabled = true;       // a disabled shape takes no part in anything (contacts, queries, mass)
  int layer = 0;             // 0..31; out of range is clamped
  Vector2 scale{1.0f, 1.0f}; // local-units scale (the caller's lossy world scale); circles use max(|x|, |y|)
  std::uint64_t userData = 0;
};

// World-space axis-aligned box. `valid` is false for a shape with nothing to bound (disabled, degenerate).
struct Aabb {
  Vector2 min{};
  Vector2 max{};
  bool valid = false;
};

// Deterministic pick among overlapping shapes: the highest sortKey wins, then the highest (newest) sequence.
struct PickKey {
  std::int64_t sortKey = 0;
  std::uint64_t sequence = 0;
};

struct ShapeHit {
  ShapeId shape{};
  BodyId body{};
  std::uint64_t shapeUserData = 0;
  std::uint64_t bodyUserData = 0;
  bool isTrigger = false;
  PickKey pickKey;  // the shape's stored key (see PhysicsWorld::SetShapePickKey)
};

struct RaycastHit {
  ShapeId shape{};
  BodyId body{};
  std::uint64_t shapeUserData = 0;
  std::uint64_t bodyUserData = 0;
  bool isTrigger = false;
  Vector2 point{};
  Vector2 normal{};       // surface normal at the hit; -direction when the ray starts inside the shape
  float distance = 0;   // from the origin, world units
  float fraction = 0;   // distance / the ray's length (0 for a zero-length ray)
};

enum class ContactPhase { Enter, Stay, Exit };

// One event for one pair of shapes. A is the older shape of the pair (lower creation sequence). Solid contacts
// carry a contact point (the mean of the manifold points), the normal from A towards B and the velocity of B
// relative to A at that point; trigger events and exits carry zero contact data.
struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  bool isTrigger = false;
  ShapeId shapeA{}, shapeB{};
  BodyId bodyA{}, bodyB{};
  std::uint64_t shapeUserDataA = 0, shapeUserDataB = 0;
  std::uint64_t bodyUserDataA = 0, bodyUserDataB = 0;
  int pointCount = 0;
  Vector2 point{};
  Vector2 normal{};
  Vector2 relativeVelocity{};
};

// A body whose pose changed during the last Step.
struct BodyPose {
  BodyId body{};
  std::uint64_t userData = 0;
  Vector2 position{};
  float angle = 0.0f;
};

// A region of fluid. The area is an axis-aligned rectangle (`rectMin`/`rectMax`) unless `polygon` has 3 or more
// points (world units, either winding, concave allowed); the fluid fills the whole area, so its surface is the
// area's top. Drags are per second, scaled by the submerged fraction of the body's area.
struct FluidDesc {
  Vector2 rectMin{};
  Vector2 rectMax{};
  std::vector<Vector2> polygon{};
  float density = 1.0f;       // kg per square unit
  float linearDrag = 1.0f;    // fraction of linear momentum removed per second when fully submerged
  float angularDrag = 1.0f;   // fraction of angular momentum removed per second when fully submerged
  std::uint32_t layerMask = kAllLayers;  // shapes on these layers float
};

}  // namespace engine::physics
