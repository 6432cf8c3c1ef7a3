// The water-drop spawner: drops poured while asked, tagged bodies falling into a trigger, and a pool that keeps a
// long pour's memory bounded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/physics/water_drop_spawner2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using namespace engine;

constexpr double kStep = 0.02;

class DropCounter : public Behaviour {
  ENGINE_COMPONENT(DropCounter, engine::Behaviour)

 public:
  int counted = 0;

 protected:
  void OnTriggerEnter2D(Collider2D* other) override {
    // Counts only objects tagged "Water", so the number can be compared directly with the
    // spawner's own count of drops.
    if (other != nullptr && other->gameObject().CompareTag("Water")) ++counted;
  }
};

class WaterDropSpawnerTest : public ::testing::Test {
 protected:
  // The hose hangs five units above the origin, and with no spread the drops fall straight down,
  // so a cup at the origin catches them. The world is a member and is already built when this body
  // creates objects.
  WaterDropSpawnerTest() {
    GameObject* hose = GameObject::Create("Hose");
    hose->transform().SetPosition({0, 5, 0});
    spawner = hose->AddComponent<WaterDropSpawner2D>();
    spawner->spawnInterval = 0.1f;
    spawner->spread = 0.0f;
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest step, so a quotient that comes out just under a whole
    // number doesn't lose one. One second gives 50 steps.
    for (int i = 0; i < static_cast<int>(s / kStep + 0.5); ++i) world.Step(kStep);
  }
  static int ObjectsNamed(const std::string& name) {
    int n = 0;
    // Passing true asks for inactive objects too, so drops resting in the pool are counted with
    // the falling ones.
    for (auto* t : Object::FindObjectsOfType<Transform>(true)) n += t->gameObject().name() == name ? 1 : 0;
    return n;
  }

  LogCapture log;
  World world;
  WaterDropSpawner2D* spawner = nullptr;
};

TEST_F(WaterDropSpawnerTest, PoursTaggedDropsWhileAskedAndStopsAtTheBreakFlag) {
  GameObject* cup = GameObject::Create("Cup");
  cup->transform().SetPosition({0, 0, 0});
  auto* area = cup->AddComponent<BoxCollider2D>();
  area->SetSize({2, 1});
  area->SetIsTrigger(true);
  auto* counter = cup->AddComponent<DropCounter>();

  spawner->Spawn();
  spawner->Spawn();  // a second ask while pouring starts no second loop
  Seconds(1.0);
  EXPECT_TRUE(spawner->pouring());
  const int poured = spawner->dropsSpawned();
  // One drop each 0.1 seconds makes 10 in a second, or 11 if one falls right at the start. A
  // second loop would give about twice that.
  EXPECT_GE(poured, 10);
  EXPECT_LE(poured, 11);
  spawner->SetBreak(true);
  Seconds(0.5);
  EXPECT_FALSE(spawner->pouring());
  const int afterBreak = spawner->dropsSpawned();
  // Shows that nothing more is poured, and also gives the last drops time to fall about 4.5 units
  // to the top of the cup before the counts are compared.
  Seconds(2.0);
  EXPECT_EQ(spawner->dropsSpawned(), afterBreak);
  EXPECT_EQ(counter->counted, afterBreak);

  // Asked again after the break is cleared: pouring resumes.
  spawner->SetBreak(false);
  spawner->Spawn();
  Seconds(0.55);
  EXPECT_GT(spawner->dropsSpawned(), afterBreak);
}

TEST_F(WaterDropSpawnerTest, DropsAreDrawnWithTheDropSpriteOnlyWhenOneIsSet) {
  spawner->Spawn();
  Seconds(0.15);
  EXPECT_EQ(spawner->holder()->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>(), nullptr);

  GameObject* hose = GameObject::Create("DrawnHose");
  auto* drawn = hose->AddComponent<WaterDropSpawner2D>();
  auto drop = std::make_shared<Sprite>();
  drawn->dropSprite = drop;
  drawn->dropSortingOrder = 4;
  drawn->Spawn();
  // This spawner keeps its default interval, unlike the fixture's. The wait must cover its first
  // drop, because child 0 of the holder exists only from then on.
  Seconds(0.15);
  const auto* renderer = drawn->holder()->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sprite(), drop);
  EXPECT_EQ(renderer->sortingOrder(), 4);
}

TEST_F(WaterDropSpawnerTest, ALongPourKeepsThePoolAndTheWorldBounded) {
  spawner->maxDrops = 30;
  spawner->spawnInterval = 0.02f;
  spawner->dropLifetime = 100.0f;  // nothing expires: the ring must reuse the oldest drops
  spawner->Spawn();
  Seconds(2.0);
  EXPECT_EQ(spawner->poolSize(), 30);
  // Taken once the pool is full: 2 seconds at one drop per 0.02 seconds ask for far more than 30.
  // From here on the total must not grow at all.
  const int objects = static_cast<int>(Object::FindObjectsOfType<Transform>(true).size());
  Seconds(60.0);
  // After 62 seconds about 3100 drops are due; the lower bound leaves room for timing. It proves
  // that pouring went on by reusing the 30 bodies.
  EXPECT_GE(spawner->dropsSpawned(), 3000);
  EXPECT_EQ(spawner->poolSize(), 30);
  EXPECT_EQ(ObjectsNamed("WaterDrop"), 30);
  EXPECT_EQ(static_cast<int>(Object::FindObjectsOfType<Transform>(true).size()), objects);
  EXPECT_EQ(spawner->activeDrops(), 30);
}

TEST_F(WaterDropSpawnerTest, OldDropsGoBackToThePoolAndTheHolderGoesWithTheSpawner) {
  spawner->dropLifetime = 0.5f;
  spawner->Spawn();
  Seconds(0.3);
  spawner->SetBreak(true);
  Seconds(1.0);
  // By now even the last drop is older than its half second. No drop is active, yet the pool isn't
  // empty, so expired drops are kept for reuse and not destroyed.
  EXPECT_EQ(spawner->activeDrops(), 0);
  EXPECT_GT(spawner->poolSize(), 0);
  EXPECT_EQ(spawner->holder()->name(), "Hose drops");
  const auto* drop = spawner->holder()->transform().GetChild(0)->gameObject().GetComponent<Rigidbody2D>();
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->bodyType(), RigidbodyType2D::Dynamic);

  Object::Destroy(&spawner->gameObject());
  // Destroying takes effect while the world steps, so the drops are only looked for after two
  // steps.
  world.Step(kStep);
  world.Step(kStep);
  EXPECT_EQ(ObjectsNamed("WaterDrop"), 0);
}

}  // namespace
