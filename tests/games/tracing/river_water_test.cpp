// The river's water containers fill in their fixed order, inactive ones included, one per letter; with the third
// filled none is left, and the journey then logs once and goes no further.
#include "games/tracing/river/move_controller.h"

#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

TEST(RiverWater, ContainersFillInOrderAndThenNoneIsLeft) {
  TracingWorld w;
  // Made out of order and inactive: the name decides, not the place in the scene.
  for (const char* name : {"FillingWaterContainer2", "FillingWaterContainer", "FillingWaterContainer1"}) {
    GameObject::Create(name)->SetActive(false);
  }
  auto* mover = GameObject::Create("Mover")->AddComponent<MoveController>();
  for (const char* expected : {"FillingWaterContainer", "FillingWaterContainer1", "FillingWaterContainer2"}) {
    GameObject* water = mover->GetWaterObject();
    ASSERT_NE(water, nullptr) << expected;
    EXPECT_EQ(water->name(), expected);
  }
  EXPECT_EQ(mover->fillWaterCounainer, 3);
  EXPECT_EQ(mover->GetWaterObject(), nullptr);
  EXPECT_EQ(mover->fillWaterCounainer, 3);

  // A fourth letter: the journey stops at its first step with one warning; the camera does not move.
  mover->points.resize(5);
  mover->GotoNextPoint();
  w.Frames(30);
  EXPECT_EQ(w.log.Count("no water container left"), 1);
  EXPECT_EQ(mover->index, 0);
  EXPECT_FALSE(mover->moveCamera);
}

TEST(RiverWater, AMissingContainerIsSkippedOverWithoutFillingTheOthers) {
  TracingWorld w;
  GameObject::Create("FillingWaterContainer1");
  auto* mover = GameObject::Create("Mover")->AddComponent<MoveController>();
  EXPECT_EQ(mover->GetWaterObject(), nullptr) << "the first container is missing";
  EXPECT_EQ(mover->fillWaterCounainer, 0);
}

}  // namespace
