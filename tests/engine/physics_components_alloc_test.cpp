// Steady-state frames of the 2D physics components allocate nothing: transform sync, the step, the write-back and
// the contact and trigger messages reuse their buffers. This program counts allocations with the replaced
// global operator new of tests/support/counting_new.h.
#include <gtest/gtest.h>


#include "support/counting_new.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/physics/buoyancy_effector2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"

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

  const long before = allocations.load();
  for (int i = 0; i < 100; ++i) {
    hand->transform().SetPosition({-25.0f + (i % 2) * 0.1f, 1.0f, 0});
    world.Step(0.02);
  }
  const long allocated = allocations.load() - before;
  EXPECT_GT(counter->messages, 0);
  EXPECT_EQ(allocated, 0);
}

}  // namespace
