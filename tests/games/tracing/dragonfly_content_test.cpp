// The dragonfly game in its package: a step's drawing under the finger (leaving the way, lifting in the middle of a
// group, the grass growing back, the paired marker colours, the idle hand after 4 s) and the errors it counts.
#include "games/tracing/dragonfly/block_container.h"
#include "games/tracing/dragonfly/container.h"
#include "games/tracing/dragonfly/instancer.h"

#include "engine/content/package.h"
#include "engine/rendering/animator.h"
#include "gamekit/level/part_sequencer.h"
#include "gamekit/level/partial_level.h"
#include "games/tracing/model/line.h"
#include "games/tracing/river/correct_audio_clip.h"
#include "games/tracing/support/tracing_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

class DragonflyStep : public ::testing::Test {
 protected:
  DragonflyStep() {
    part = w.BuildLevelPart("levels/tracing/dragonfly-shapes.package.json");
    if (part == nullptr) return;
    game = part->GetComponent<Instancer>();
    level = std::make_shared<LevelAsset>();
    level->levelName = "0";
    part->SetActive(true);
    part->GetComponent<Game::Asset::PartialLevel>()->StartPartialGame({}, -1, level);
    w.Frames(2);
    step = part->GetComponentInChildren<BlockContainer>();
  }
  GameObject* Under(const std::string& path) const {
    engine::Transform* found = part->transform().Find("Steps/StepMoraba(Clone)/" + path);
    return found != nullptr ? &found->gameObject() : nullptr;
  }
  bool Playing(const std::string& fly) const {
    const auto* animator = Under(fly)->GetComponent<engine::Animator>();
    return animator != nullptr && animator->GetBool("Play");
  }
  // Where dragonfly i of group 0 stands; the shape's dragonflies stand on its outline.
  Vector3 Fly(int i) const { return Under("Group0/Sanjaghak" + std::to_string(i))->transform().position(); }
  // On group 0's way, between its first two dragonflies and on neither.
  Vector3 Between() const { return (Fly(0) + Fly(1)) * 0.5f; }
  bool GrassShows(int group, int i) const {
    return Under("Group" + std::to_string(group) + "/Sanjaghak" + std::to_string(i) + "/Grass")->activeSelf();
  }
  // The finger through the points, one frame each; lifted at the end when `lift`.
  void Path(const std::vector<Vector3>& points, bool lift = true) {
    w.Down(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
      const Vector3 from = points[i - 1];
      for (int k = 1; k <= 8; ++k) w.Move(from + (points[i] - from) * (k / 8.0f));
    }
    if (lift) w.Up();
  }

  TracingWorld w;
  GameObject* part = nullptr;
  Instancer* game = nullptr;
  BlockContainer* step = nullptr;
  LevelAssetPtr level;
};

// A point of a gesture: at one of group 0's dragonflies, between the first two, or nowhere near (below the
// picture, clear of both ways), moved by `offset`.
enum class Anchor { kFly0, kFly1, kFly2, kBetween, kNowhere };
struct GesturePoint {
  Anchor anchor;
  Vector3 offset;
};
constexpr Vector3 kUp{0, 3, 0};  // from group 0's dragonflies (on the square's top and left), off its way

struct DrawCase {
  const char* name;
  std::vector<GesturePoint> path;
  int mistakes;
  int traceIndex;             // after the gesture and the regrowth
  int containerIndex;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class DragonflyDrawing : public DragonflyStep, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DragonflyDrawing, TheGestureDecidesTheError) {
  ASSERT_NE(step, nullptr);
  const DrawCase& c = GetParam();
  std::vector<Vector3> points;
  for (const GesturePoint& p : c.path) {
    const Vector3 base = p.anchor == Anchor::kFly0   ? Fly(0)
                         : p.anchor == Anchor::kFly1 ? Fly(1)
                         : p.anchor == Anchor::kFly2 ? Fly(2)
                         : p.anchor == Anchor::kBetween ? Between()
                                                        : Vector3{0, -4, 0};
    points.push_back(base + p.offset);
  }
  Path(points);
  w.Frames(30);
  EXPECT_EQ(game->Mistakes, c.mistakes);
  EXPECT_EQ(step->traceIndex, c.traceIndex);
  EXPECT_EQ(step->ContainerIndex, c.containerIndex);
  EXPECT_FALSE(step->ignoreInput) << "input is back after the reset";
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, DragonflyDrawing,
    ::testing::Values(
        DrawCase{"LeaveTheWayAfterTwo", {{Anchor::kFly0, {}}, {Anchor::kFly1, {}}, {Anchor::kFly1, kUp}}, 1, 0, 0},
        DrawCase{"LeaveTheWayBeforeAny", {{Anchor::kBetween, {}}, {Anchor::kBetween, kUp}}, 0, 0, 0},
        DrawCase{"LiftInTheMiddle", {{Anchor::kFly0, {}}, {Anchor::kFly1, {}}}, 1, 0, 0},
        DrawCase{"LiftAfterTheLast", {{Anchor::kFly0, {}}, {Anchor::kFly1, {}}, {Anchor::kFly2, {}}}, 0, 0, 1},
        DrawCase{"TouchOutsideEverything", {{Anchor::kNowhere, {-6, 0, 0}}, {Anchor::kNowhere, {6, 0, 0}}}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<DrawCase>& param) { return std::string(param.param.name); });

TEST_F(DragonflyStep, AResetGrowsTheGrassBackLastFirstAndStopsAllButTheFirstDragonfly) {
  ASSERT_NE(step, nullptr);
  Path({Fly(0), Fly(1)}, false);
  EXPECT_FALSE(GrassShows(0, 0));
  EXPECT_FALSE(GrassShows(0, 1));
  EXPECT_TRUE(Playing("Group0/Sanjaghak1"));
  w.Move(Fly(1) + kUp);  // off the way
  EXPECT_TRUE(GrassShows(0, 1)) << "the last reached grass first";
  EXPECT_FALSE(GrassShows(0, 0));
  EXPECT_TRUE(step->ignoreInput);
  w.Frames(7);
  EXPECT_TRUE(GrassShows(0, 0)) << "0.1 s later";
  w.Up();
  w.Frames(10);
  EXPECT_FALSE(Playing("Group0/Sanjaghak1"));
  EXPECT_TRUE(Playing("Group0/Sanjaghak0")) << "the first dragonfly keeps its animation";
  EXPECT_EQ(game->Mistakes, 1);
}

TEST_F(DragonflyStep, TheEndOfOneGroupAndTheStartOfTheNextShareAMarkerColour) {
  ASSERT_NE(step, nullptr);
  const auto colour = [&](const std::string& fly) {
    return Under(fly + "/Marker")->GetComponent<engine::SpriteRenderer>()->color();
  };
  EXPECT_EQ(colour("Group0/Sanjaghak2"), colour("Group1/Sanjaghak0"));
  EXPECT_NE(colour("Group0/Sanjaghak0"), colour("Group0/Sanjaghak2"));
}

TEST_F(DragonflyStep, TheIdleHandShowsAfterFourSecondsWithoutATouch) {
  ASSERT_NE(step, nullptr);
  const auto* hand = part->transform().Find("HelpingHand")->GetComponent<engine::SpriteRenderer>();
  w.Frames(3 * 60);
  EXPECT_FALSE(hand->enabled());
  Path({Between()}, true);  // a touch on the way restarts the wait (and, with no dragonfly, counts nothing)
  w.Frames(int(3.5f * 60));
  EXPECT_FALSE(hand->enabled());
  w.Frames(60);
  EXPECT_TRUE(hand->enabled());
  EXPECT_EQ(game->Mistakes, 0);
}

TEST_F(DragonflyStep, TheDrawnLineJoinsEveryReachedDragonfly) {
  ASSERT_NE(step, nullptr);
  Path({Fly(0), Fly(1), Fly(2)}, false);
  ASSERT_EQ(step->ContainerIndex, 1) << "the first group is done";
  const Line* line = step->lines[0].Get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->points, (std::vector<Vector3>{Fly(0), Fly(1), Fly(2)}));
}

TEST_F(DragonflyStep, TheWrongOarsSoundsAreOnlyWrongOnes) {
  ASSERT_NE(game, nullptr);
  const auto* answer = part->GetComponent<CorrectAudioClip>();
  ASSERT_NE(answer, nullptr);
  ASSERT_NE(answer->GetCorrectAudioClip(), nullptr);
  EXPECT_GE(game->allAudioClips.size(), 2u) << "one distinct sound per wrong oar";
  EXPECT_THAT(game->allAudioClips, ::testing::Not(::testing::Contains(answer->GetCorrectAudioClip())));
}

TEST_F(DragonflyStep, ATouchHidesTheHintHandTheNextFrameEvenInThePauseAfterItsTour) {
  ASSERT_NE(step, nullptr);
  const auto* group = part->transform().Find("Steps/StepMoraba(Clone)/Group0")->GetComponent<Container>();
  const auto* hand = part->transform().Find("HelpingHand")->GetComponent<engine::SpriteRenderer>();
  // Idle until the hand has toured the group and waits at its end.
  int frames = 0;
  while (!(hand->enabled() && !group->finishedCoroutin) && frames++ < 15 * 60) w.Frames(1);
  ASSERT_FALSE(group->finishedCoroutin) << "the hand pauses at the end of its tour";
  ASSERT_TRUE(hand->enabled());
  w.Down(Between());  // on the way, between two dragonflies
  w.Frames(1);
  EXPECT_FALSE(hand->enabled());
  w.Up();
}

}  // namespace
