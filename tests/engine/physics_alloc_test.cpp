// Steady-state stepping allocates nothing: the service reuses its buffers (events, pairs, moved bodies, fluids).
// This program replaces the global operator new to count allocations while a flag is up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
  counting = true;
  for (int i = 0; i < 100; ++i) {
    world.SetTransformIfChanged(dragged, {-20.0f + (i % 2) * 0.1f, 2}, 0);
    world.Step(1.0f / 50.0f);
    world.DrainEvents(events);
    seen += events.size();
    moved += world.MovedBodies().size();
  }
  counting = false;
  EXPECT_GT(seen, 0u);
  EXPECT_GT(moved, 0u);
  EXPECT_EQ(allocations, 0);
}

}  // namespace
