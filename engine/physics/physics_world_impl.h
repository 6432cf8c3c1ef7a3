#pragma once
// Private state of PhysicsWorld, shared by its .cpp files (world, shapes, queries, contacts, fluids). Not for
// inclusion outside engine/physics/.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {

struct BodySlot {
  b2Body* body = nullptr;  // null when the slot is free
  std::uint16_t generation = 1;
  std::uint64_t userData = 0;
  bool autoMass = true;
  float fixedMass = 0.0f;
  std::vector<std::uint32_t> shapes;  // shape slots, creation order
  b2Vec2 lastPosition{0.0f, 0.0f};
  float lastAngle = 0.0f;
};

struct ShapeSlot {
  bool live = false;
  std::uint16_t generation = 1;
  std::uint32_t bodySlot = 0;
  std::uint64_t sequence = 0;
  ShapeGeometry geometry;
  ShapeSettings settings;
  PickKey pickKey;
  std::vector<b2Fixture*> fixtures;
  bool staySolid = true, stayTrigger = true;  // SetShapeStayEvents
};

struct FluidSlot {
  bool live = false;
  std::uint16_t generation = 1;
  FluidDesc desc;
  std::vector<std::vector<b2Vec2>> pieces;  // convex, counter-clockwise, world units
  b2AABB bounds{};
};

// Layer collision matrix as a Box2D contact filter.
class LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsWorld::Impl& impl) : impl_(impl) {}
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

 private:
  const PhysicsWorld::Impl& impl_;
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  std::uint16_t worldNumber = 0;
  b2World world;
  LayerFilter filter;
  ContactTracker contacts;
  std::array<std::uint32_t, kLayerCount> layerMatrix{};  // bit b of row a: layers a and b collide

  std::vector<BodySlot> bodies;
  std::vector<std::uint32_t> freeBodies;
  std::size_t liveBodies = 0;
  std::size_t kinematicBodies = 0;  // live ones: without any, the kinematic trigger pass has nothing to look at
  std::vector<ShapeSlot> shapes;
  std::vector<std::uint32_t> freeShapes;
  std::size_t liveShapes = 0;
  std::uint64_t destroyedShapes = 0;
  std::uint64_t nextShapeSequence = 1;
  std::uint64_t stayChoiceVersion = 0;  // bumped when a shape's SetShapeStayEvents choice changes
  std::uint64_t pairDataVersion = 0;  // bumped when what a pair's events copy (trigger flag, user data) changes
  std::vector<FluidSlot> fluids;
  std::vector<BodyPose> moved;

  // Fluid scratch buffers (reused every step).
  std::vector<std::uint32_t> fluidBodies;
  std::vector<std::uint32_t> fluidStamp;  // per body slot: last fluid pass that listed it
  std::uint32_t fluidPass = 0;

  // Handle checks: the slot, or null for a null, stale or foreign handle (in the header: every call pays them).
  BodySlot* Body(BodyId id) {
    if (id.world != worldNumber || id.index1 == 0 || id.index1 > bodies.size()) return nullptr;
    BodySlot& slot = bodies[id.index1 - 1];
    return slot.body != nullptr && slot.generation == id.generation ? &slot : nullptr;
  }
  const BodySlot* Body(BodyId id) const { return const_cast<Impl*>(this)->Body(id); }
  ShapeSlot* Shape(ShapeId id) {
    if (id.world != worldNumber || id.index1 == 0 || id.index1 > shapes.size()) return nullptr;
    ShapeSlot& slot = shapes[id.index1 - 1];
    return slot.live && slot.generation == id.generation ? &slot : nullptr;
  }
  const ShapeSlot* Shape(ShapeId id) const { return const_cast<Impl*>(this)->Shape(id); }
  FluidSlot* Fluid(FluidId id);
  const FluidSlot* Fluid(FluidId id) const;
  BodyId BodyHandle(std::uint32_t slot) const;
  ShapeId ShapeHandle(std::uint32_t slot) const;

  // Shape slot of a fixture (fixture user data holds slot + 1).
  static std::uint32_t ShapeSlotOf(const b2Fixture* fixture) {
    return static_cast<std::uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer - 1);
  }

  // (Re)creates a shape's fixtures from its geometry and settings; then the body's mass.
  void BuildFixtures(std::uint32_t shapeSlot);
  void DestroyFixtures(std::uint32_t shapeSlot);
  void ApplyMass(BodySlot& body);
  void ApplyFluids();
  float SubmergedArea(const FluidSlot& fluid, std::uint32_t bodySlot, b2Vec2* centroid, float* totalArea) const;
  void CollectMoved();
};

}  // namespace engine::physics
