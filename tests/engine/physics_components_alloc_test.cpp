// Steady-state frames of the 2D physics components allocate nothing: transform sync, the step, the write-back and
// the contact and trigger messages reuse their buffers. This program replaces the global operator new to count
// allocations while a flag is up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/physics/buoyancy_effector2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

// The counting operator new below is a malloc wrapper; GCC cannot see that the matching delete frees it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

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

using namespace engine;

class Counter : public Behaviour {
  ENGINE_COMPONENT(Counter, engine::Behaviour)
 public:
  int messages = 0;

 protected:
  void OnCollisionStay2D(Collision2D&) override { ++messages; }
  void OnTriggerStay2D(Collider2D*) override { ++messages; }
};

TEST(PhysicsComponentsSteadyState, FramesAllocateNothing) {
  World world;
  Time::SetFixedDeltaTime(0.02f);
  GameObject* ground = world.CreateGameObject("Ground");
  ground->AddComponent<BoxCollider2D>()->SetSize({60, 1});
  Counter* counter = ground->AddComponent<Counter>();
  GameObject* pool = world.CreateGameObject("Pool");
  pool->transform().SetPosition({20, 2, 0});
  BoxCollider2D* water = pool->AddComponent<BoxCollider2D>();
  water->SetSize({10, 3});
  water->SetIsTrigger(true);
  pool->AddComponent<BuoyancyEffector2D>()->SetDensity(2.0f);
  for (int i = 0; i < 60; ++i) {
    GameObject* go = world.CreateGameObject("Body");
    go->transform().SetPosition({-25.0f + (i % 20) * 2.0f, 1.0f + (i / 20) * 1.1f, 0});
    go->AddComponent<Rigidbody2D>();
    if (i % 2 == 0) go->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    else go->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
  }
  // A kinematic piece dragged back and forth over a trigger: pushes its transform every frame.
  GameObject* hand = world.CreateGameObject("Hand");
  GameObject* piece = world.CreateGameObject("Piece");
  piece->transform().SetParent(&hand->transform());
  piece->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  piece->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  piece->AddComponent<Counter>();
  world.StepFrames(300, 0.02);  // warm: every buffer at its working size

  counting = true;
  for (int i = 0; i < 100; ++i) {
    hand->transform().SetPosition({-25.0f + (i % 2) * 0.1f, 1.0f, 0});
    world.Step(0.02);
  }
  counting = false;
  EXPECT_GT(counter->messages, 0);
  EXPECT_EQ(allocations, 0);
}

}  // namespace
