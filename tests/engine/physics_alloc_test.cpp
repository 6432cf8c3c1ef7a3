// Steady-state stepping allocates nothing: the service reuses its buffers (events, pairs, moved bodies, fluids).
// This program counts allocations with the replaced global operator new of tests/support/counting_new.h.

#include <gtest/gtest.h>

#include <vector>

#include "support/counting_new.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine::physics;

TEST(PhysicsSteadyState, SteppingAndDrainingAllocateNothing) {
  PhysicsWorld world;
  const BodyId ground = world.CreateBody({.type = BodyType::Static});
  world.CreateShape(ground, ShapeGeometry::Box({60, 1}));
  world.CreateShape(ground, ShapeGeometry::Box({4, 4}, {-20, 2}), {.isTrigger = true});
  world.AddFluid({.rectMin = {10, 0}, .rectMax = {30, 3}, .density = 2.0f});
  for (int i = 0; i < 200; ++i) {
    const BodyId body = world.CreateBody({.position = {-25.0f + (i % 50), 1.0f + (i / 50) * 1.1f}});
    world.CreateShape(body, i % 2 ? ShapeGeometry::Circle(0.4f) : ShapeGeometry::Box({0.8f, 0.8f}));
  }
  const BodyId dragged = world.CreateBody({.type = BodyType::Kinematic, .position = {-20, 2}});
  world.CreateShape(dragged, ShapeGeometry::Box({1, 1}), {.isTrigger = true});
  std::vector<ContactEvent> events;
  for (int i = 0; i < 300; ++i) {
    world.Step(1.0f / 50.0f);
    world.DrainEvents(events);
  }
  // Warm: the buffers have grown to their working size. Keep the drained vector's capacity in the cycle.
  events.reserve(events.capacity() + 1024);
  std::size_t seen = 0, moved = 0;
  const long before = allocations.load();
  for (int i = 0; i < 100; ++i) {
    world.SetTransformIfChanged(dragged, {-20.0f + (i % 2) * 0.1f, 2}, 0);
    world.Step(1.0f / 50.0f);
    world.DrainEvents(events);
    seen += events.size();
    moved += world.MovedBodies().size();
  }
  const long allocated = allocations.load() - before;
  EXPECT_GT(seen, 0u);
  EXPECT_GT(moved, 0u);
  EXPECT_EQ(allocated, 0);
}

}  // namespace
