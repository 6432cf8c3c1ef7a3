// The water-pouring lab: the fill step and the drop that fills, the hose, the container buttons, in its package.
#include "engine/content/package.h"
#include "engine/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/physics/water_drop_spawner2d.h"
#include "games/science/water/hose_controller.h"
#include "games/science/water/water_drop_counter.h"
#include "games/science/water/water_physics_controller.h"
#include "games/science/support/science_lab.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;

class WaterLabTest : public ::testing::Test {
 protected:
  void Begin() { loaded_.Begin(w, 2); }
  GameObject* Find(const std::string& path) const { return GameObject::FindIncludingInactive("Lab/" + path); }
  GameObject* Copy(int i) const { return game->currentObjects.at(static_cast<std::size_t>(i)).Get(); }
  engine::WaterDropSpawner2D* Spawner() const { return game->hoseSpawner.Get(); }
  // A new tagged body entering the counter's trigger of the shown container, as a poured drop does.
  void DropInto(GameObject* container) {
    GameObject* drop = GameObject::Create("TestDrop");
    drop->SetTag("Water");
    drop->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    drop->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
    drop->transform().SetPosition(container->transform().Find("Counter")->position());
    drop->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -0.01f});
    // Two frames: at 1/60 s a frame does not always hold a physics step.
    w.Frames(2);
    drop->SetActive(false);  // out of the way of the next one
  }
  engine::Vector2 HoseScreen() const {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(Find("Scene/Hose")->transform().position());
    return {s.x, s.y};
  }

  TracingWorld w;
  ScienceLab<WaterPhysicsController> loaded_{"Water2dPhysics"};
  GameObject* lab = loaded_.lab;
  WaterPhysicsController* game = loaded_.game;
};

class WaterFillTest : public WaterLabTest, public ::testing::WithParamInterface<float> {};

TEST_P(WaterFillTest, EachDropRaisesTheLevelOneStepAndTheFortiethFillsTheContainer) {
  Begin();
  game->TrayButtonsAction(0);
  w.Frames();
  GameObject* cup = Copy(0);
  auto* counter = cup->transform().Find("Counter")->gameObject().GetComponent<WaterDropCounter>();
  counter->yIndex = GetParam();
  counter->topCount = 40;
  const float start = cup->transform().Find("WaterLevel")->position().y;
  for (int i = 1; i <= 39; ++i) DropInto(cup);
  EXPECT_EQ(counter->counter, 39);
  EXPECT_NEAR(cup->transform().Find("WaterLevel")->position().y - start, 39 * 0.05f, 1e-4f);
  EXPECT_FALSE(Spawner()->isBreak);
  EXPECT_TRUE(Find("Scene/Hose")->GetComponent<engine::BoxCollider2D>()->enabled());

  DropInto(cup);
  EXPECT_TRUE(Spawner()->isBreak);
  EXPECT_FALSE(Find("Scene/Hose")->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_FALSE(Find("Scene/Hose")->GetComponent<HoseController>()->enabled());
  EXPECT_FALSE(cup->GetComponent<engine::Collider2D>()->enabled());

  DropInto(cup);
  EXPECT_NEAR(cup->transform().Find("WaterLevel")->position().y - start, 2.05f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rises, WaterFillTest, ::testing::Values(2.0f, -2.0f));

TEST_F(WaterLabTest, SetUpParksHiddenCopiesSwitchesTheSceneCameraOffAndKeepsThePlacesUnderTheLab) {
  GameObject* sceneCamera = &w.camera->gameObject();
  Begin();
  EXPECT_TRUE(game->started());
  EXPECT_FALSE(sceneCamera->activeSelf());
  EXPECT_EQ(engine::Camera::main()->gameObject().name(), "LabCamera");
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(Copy(i)->activeSelf());
    EXPECT_NEAR(Copy(i)->transform().position().y, 10.0f, 1e-4f);
    EXPECT_TRUE(Copy(i)->GetComponent<engine::BoxCollider2D>()->isTrigger());
    GameObject* place = Find("RightPlace" + std::to_string(i));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->transform().parent(), &lab->transform());
  }
  // The lab goes: its places go with it and the scene's camera comes back.
  engine::Object::Destroy(lab);
  w.Frames(2);
  EXPECT_TRUE(sceneCamera->activeSelf());
  EXPECT_EQ(GameObject::FindIncludingInactive("RightPlace0"), nullptr);
}

TEST_F(WaterLabTest, AContainerButtonParksTheShownContainerAndShowsItsOwnAtTheOrigin) {
  Begin();
  game->TrayButtonsAction(0);
  EXPECT_TRUE(Copy(0)->activeSelf());
  EXPECT_NEAR(Copy(0)->transform().position().magnitude(), 0.0f, 1e-5f);
  game->TrayButtonsAction(1);
  EXPECT_FALSE(Copy(0)->activeSelf());
  EXPECT_NEAR(Copy(0)->transform().position().y, 10.0f, 1e-4f);
  EXPECT_TRUE(Copy(1)->activeSelf());
  EXPECT_NEAR(Copy(1)->transform().position().magnitude(), 0.0f, 1e-5f);

  // A touch that ends anywhere locks nothing: the shown container can still be dragged.
  w.Down({5, 3, 0});
  w.Up();
  w.Down({0, 0, 0});
  w.Move({1, 0.5f, 0});
  w.Up();
  EXPECT_NEAR(Copy(1)->transform().position().x, 1.0f, 1e-3f);
  EXPECT_TRUE(Copy(1)->GetComponent<engine::Collider2D>()->enabled());
}

TEST_F(WaterLabTest, TheHeldHoseFollowsTheFingerSidewaysAndPoursUntilReleased) {
  Begin();
  game->TrayButtonsAction(0);
  GameObject* hose = Find("Scene/Hose");
  const Vector3 from = hose->transform().position();
  const engine::Vector2 at = HoseScreen();
  engine::Input::InjectTouchDown(0, at);
  w.Frames();
  engine::Input::InjectTouchMove(0, {at.x - 250.0f, at.y - 300.0f});
  w.Frames(2);
  EXPECT_NEAR(hose->transform().position().x, from.x - 2.5f, 1e-3f);
  EXPECT_FLOAT_EQ(hose->transform().position().y, from.y);
  EXPECT_TRUE(Spawner()->pouring());
  w.Frames(10);
  engine::Input::InjectTouchUp(0);
  w.Frames(10);
  EXPECT_TRUE(Spawner()->isBreak);
  EXPECT_FALSE(Spawner()->pouring());
  const int poured = Spawner()->dropsSpawned();
  EXPECT_GT(poured, 0);
  w.Frames(30);
  EXPECT_EQ(Spawner()->dropsSpawned(), poured);

  // Pressed again over the cup: the pour restarts and fills it, then the hose is dead.
  hose->transform().SetPosition(from);
  engine::Input::InjectTouchDown(0, HoseScreen());
  w.Frames(540);
  EXPECT_TRUE(Spawner()->isBreak);
  const auto* cupCounter = Copy(0)->transform().Find("Counter")->gameObject().GetComponent<WaterDropCounter>();
  EXPECT_GE(cupCounter->counter, cupCounter->topCount);
  engine::Input::InjectTouchUp(0);
  w.Frames();
}

// The drops lying inside a container's walls (world x within the walls, y between its bottom and its rim).
int DropsInside(const GameObject* container, float halfWidth, float height) {
  const Vector3 at = container->transform().position();
  int inside = 0;
  for (auto* body : engine::Object::FindObjectsOfType<engine::Rigidbody2D>()) {
    const GameObject& drop = body->gameObject();
    if (!drop.activeInHierarchy() || drop.name() != "WaterDrop") continue;
    const Vector3 p = drop.transform().position();
    inside += std::fabs(p.x - at.x) < halfWidth && p.y > at.y - height / 2 && p.y < at.y + height / 2 ? 1 : 0;
  }
  return inside;
}

TEST_F(WaterLabTest, EachContainerKeepsItsOwnWaterAndCountsOnlyWhatItReceives) {
  Begin();
  game->TrayButtonsAction(0);
  GameObject* cup = Copy(0);
  GameObject* jar = Copy(1);
  auto* cupCounter = cup->transform().Find("Counter")->gameObject().GetComponent<WaterDropCounter>();
  auto* jarCounter = jar->transform().Find("Counter")->gameObject().GetComponent<WaterDropCounter>();
  engine::Input::InjectTouchDown(0, HoseScreen());
  w.Frames(540);
  engine::Input::InjectTouchUp(0);
  w.Frames(120);
  ASSERT_TRUE(Spawner()->isBreak);
  const int cupCount = cupCounter->counter;
  const float cupLevel = cup->transform().Find("WaterLevel")->localPosition().y;
  ASSERT_GE(cupCount, cupCounter->topCount);
  ASSERT_GE(DropsInside(cup, 1.0f, 2.0f), cupCounter->topCount);

  // The jar shows: the hose is dead, so it receives nothing, and the cup's water goes away with the cup.
  const float jarLevel = jar->transform().Find("WaterLevel")->localPosition().y;
  game->TrayButtonsAction(1);
  w.Frames(240);
  EXPECT_EQ(jarCounter->counter, 0);
  EXPECT_FLOAT_EQ(jar->transform().Find("WaterLevel")->localPosition().y, jarLevel);
  EXPECT_EQ(DropsInside(jar, 0.7f, 3.0f), 0);

  // The cup shows again with its water and its count.
  game->TrayButtonsAction(0);
  w.Frames(120);
  EXPECT_EQ(cupCounter->counter, cupCount);
  EXPECT_FLOAT_EQ(cup->transform().Find("WaterLevel")->localPosition().y, cupLevel);
  EXPECT_GE(DropsInside(cup, 1.0f, 2.0f), cupCounter->topCount);
}

// Each drop that comes to rest in a container raised its water one step: the counter's trigger fills the inside,
// so none lies below the level it raised (a trigger over the bottom part alone left the last drops uncounted).
struct PouredContainer {
  int button;
  float halfWidth;
  float height;
};

class WaterPourTest : public WaterLabTest, public ::testing::WithParamInterface<PouredContainer> {};

TEST_P(WaterPourTest, EveryDropRestingInsideIsCounted) {
  const PouredContainer c = GetParam();
  Begin();
  game->TrayButtonsAction(c.button);
  w.Frames();
  GameObject* container = Copy(c.button);
  auto* counter = container->transform().Find("Counter")->gameObject().GetComponent<WaterDropCounter>();
  engine::Input::InjectTouchDown(0, HoseScreen());
  w.Frames(540);
  engine::Input::InjectTouchUp(0);
  w.Frames(240);
  ASSERT_TRUE(Spawner()->isBreak);
  EXPECT_GE(counter->counter, counter->topCount);
  EXPECT_EQ(counter->counter, DropsInside(container, c.halfWidth, c.height));
}

INSTANTIATE_TEST_SUITE_P(Containers, WaterPourTest,
                         ::testing::Values(PouredContainer{0, 1.0f, 2.0f}, PouredContainer{1, 0.7f, 3.0f}));

TEST_F(WaterLabTest, FewerButtonsThanContainersAreLoggedAndTheLabDoesNothing) {
  ASSERT_NE(game, nullptr);
  game->objects.push_back(game->objects.front());
  Begin();
  EXPECT_FALSE(game->started());
  EXPECT_TRUE(w.log.Contains("has no tray button for container 2"));
  EXPECT_TRUE(w.camera->gameObject().activeSelf());
}

}  // namespace
