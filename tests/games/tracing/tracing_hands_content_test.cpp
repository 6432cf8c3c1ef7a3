// The hands of the tracing packages that follow no demonstration: the river's and the letter journey's touch hand
// shows only while a finger presses the letter, and the dragonfly steps' "Hand", which the game only ever hides,
// never stands idle on the screen. Before the first press each stays hidden, wherever the pointer was last.
#include "engine/content/package.h"
#include "engine/rendering/sprite_renderer.h"
#include "gamekit/level/part_sequencer.h"
#include "gamekit/level/partial_level.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using engine::GameObject;

struct HandCase {
  const char* name;
  const char* package;
  const char* hand;    // below the part
  const char* marker;  // the first letter's first marker below the part (a touch hand's only)
};

void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

class TracingPackageHands : public ::testing::TestWithParam<HandCase> {
 protected:
  void SetUp() override {
    part = w.BuildLevelPart(GetParam().package);
    ASSERT_NE(part, nullptr);
    auto level = std::make_shared<LevelAsset>();
    level->levelName = "0";
    part->SetActive(true);
    part->GetComponent<Game::Asset::PartialLevel>()->StartPartialGame({}, -1, level);
    w.Frames(2);
  }
  GameObject* Under(const std::string& path) const {
    engine::Transform* found = part->transform().Find(path);
    return found != nullptr ? &found->gameObject() : nullptr;
  }
  const engine::SpriteRenderer* Hand() const {
    GameObject* hand = Under(GetParam().hand);
    return hand != nullptr ? hand->GetComponent<engine::SpriteRenderer>() : nullptr;
  }

  TracingWorld w;
  GameObject* part = nullptr;
};

TEST_P(TracingPackageHands, TheHandIsHiddenUntilAFingerPresses) {
  const auto* hand = Hand();
  ASSERT_NE(hand, nullptr);
  for (int second = 0; second < 3; ++second) {
    EXPECT_FALSE(hand->enabled()) << "after " << second << " s untouched";
    w.Frames(60);
  }
  EXPECT_FALSE(hand->enabled());
}

class TracingTouchHand : public TracingPackageHands {};

TEST_P(TracingTouchHand, ShowsWhileTheFingerPressesTheLetter) {
  const auto* hand = Hand();
  ASSERT_NE(hand, nullptr);
  w.Frames(60);  // the letter has come and takes touches
  GameObject* marker = Under(GetParam().marker);
  ASSERT_NE(marker, nullptr);
  w.Down(marker->transform().position());
  EXPECT_TRUE(hand->enabled());
  EXPECT_NEAR(hand->transform().position().x, marker->transform().position().x, 0.02f) << "under the finger";
  w.Up();
  EXPECT_FALSE(hand->enabled());
}

const HandCase kRiver{"River", "levels/tracing/river-letters.package.json", "TouchHand",
                      "Letters/LetterAlef/Way1/Path-1-2/Curve/P0"};
const HandCase kLetterJourney{"LetterJourney", "levels/tracing/letter-journey-letters.package.json", "Game/TouchHand",
                              "Game/Shapes/LetterAlef/Way1/Path-1-2/Curve/P0"};
const HandCase kDragonfly{"Dragonfly", "levels/tracing/dragonfly-shapes.package.json", "Hand", ""};

std::string CaseName(const ::testing::TestParamInfo<HandCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Packages, TracingPackageHands, ::testing::Values(kRiver, kLetterJourney, kDragonfly), CaseName);
INSTANTIATE_TEST_SUITE_P(Packages, TracingTouchHand, ::testing::Values(kRiver, kLetterJourney), CaseName);

}  // namespace
