// One oar of the quiz under the finger: a tap replays its sound, a drop away from the boat flies it back, a wrong
// oar on the boat counts one error and locks every oar until it is back, the right one starts the boat and ends the
// game 9 s later.
#include "games/tracing/river/paru.h"
#include "games/tracing/river/trace_script3.h"

#include "engine/physics/shape_colliders2d.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;

struct ReleaseCase {
  const char* name;
  float holdSeconds;  // from the press on the oar to the release
  Vector3 releaseAt;  // the boat's oar stands at (0, 3)
  bool correct;
  int mistakes;
  bool backHome;      // the oar ends at its start
  bool inBoat;        // the boat's oar shows
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class OarRelease : public ::testing::TestWithParam<ReleaseCase> {
 protected:
  OarRelease() {
    game = GameObject::Create("River")->AddComponent<TraceScript3>();
    boatOar = GameObject::Create("BoatOar");
    boatOar->transform().SetPosition({0, 3, 0});
    boatOar->SetActive(false);
    GameObject* oarObject = GameObject::Create("Paru");
    oarObject->transform().SetPosition({0, -3, 0});
    auto* box = oarObject->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1, 2});
    oar = oarObject->AddComponent<Paru>();
    oar->objectCollider = engine::Ref<engine::Collider2D>(box);
    oar->finalParoo = engine::Ref<GameObject>(boatOar);
    Paru::ResetShared();
    w.Frames(2);
  }
  ~OarRelease() override { Paru::ResetShared(); }

  TracingWorld w;
  TraceScript3* game = nullptr;
  GameObject* boatOar = nullptr;
  Paru* oar = nullptr;
};

TEST_P(OarRelease, TheReleaseDecidesWhatTheOarDoes) {
  const ReleaseCase& c = GetParam();
  oar->isCorrectOne = c.correct;
  const Vector3 home = oar->transform().position();
  w.Down(home);
  const int frames = static_cast<int>(c.holdSeconds * 60.0f);
  for (int i = 1; i <= frames; ++i) w.Move(home + (c.releaseAt - home) * (static_cast<float>(i) / frames));
  w.Up();
  EXPECT_EQ(game->Mistakes, c.mistakes);
  EXPECT_EQ(boatOar->activeSelf(), c.inBoat);
  if (c.mistakes > 0) {
    EXPECT_TRUE(Paru::ignoreInputForParoos) << "every oar waits for the flight back";
  }
  w.Frames(3);
  EXPECT_FALSE(oar->moveToFirstPos);
  if (c.backHome) {
    EXPECT_EQ(oar->transform().position(), home);
    EXPECT_FALSE(Paru::ignoreInputForParoos);
    // A tap keeps the oar as the dragged one; the other oars' releases (the drop path) clear it.
    EXPECT_EQ(Paru::dragedObj, c.holdSeconds > Paru::kTapSeconds ? 0 : oar->GetInstanceID());
  }
  EXPECT_EQ(oar->clickTime, 0.0f);
  if (c.inBoat) {
    EXPECT_EQ(oar->GetComponent<engine::BoxCollider2D>(), nullptr) << "no oar can be dragged any more";
    w.Frames(8 * 60);
    EXPECT_FALSE(w.log.Contains("river: level ended"));
    w.Frames(70);
    EXPECT_TRUE(w.log.Contains("river: level ended with 0 mistake(s)"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Releases, OarRelease,
    ::testing::Values(ReleaseCase{"Tap", 0.05f, {0, -3, 0}, false, 0, true, false},
                      ReleaseCase{"DropAwayFromTheBoat", 0.5f, {0, -0.5f, 0}, false, 0, true, false},
                      ReleaseCase{"WrongOarOnTheBoat", 0.5f, {0.5f, 2.5f, 0}, false, 1, true, false},
                      ReleaseCase{"RightOarOnTheBoat", 0.5f, {0.5f, 2.5f, 0}, true, 0, false, true}),
    [](const ::testing::TestParamInfo<ReleaseCase>& param) { return std::string(param.param.name); });

TEST(OarDistance, IgnoresDepth) {
  EXPECT_FLOAT_EQ(Paru::DistanceWithoutZ({0, 0, 5}, {3, 4, -7}), 5.0f);
}

}  // namespace
