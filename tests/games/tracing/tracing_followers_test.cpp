// The path followers (the demonstration hand and the letter journey's character), the scale pulse and the
// tracing-game records.
#include "games/tracing/followers/custom_path_object_move.h"
#include "games/tracing/followers/path_object_move.h"
#include "games/tracing/followers/transform_scale.h"
#include "games/tracing/records/disable_behaviours.h"
#include "games/tracing/records/play_space_path.h"
#include "games/tracing/records/trace_infos.h"

#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

class WalkGame : public engine::Behaviour, public ITraceScript {
  ENGINE_COMPONENT(WalkGame, engine::Behaviour)

 public:
  void Update_playSpace(TraceInfos*) override {}
  int SpaceIndex() const override { return 0; }
  int PathsCount() const override { return 1; }
  int WhereToGoNext() const override { return 0; }
  int WhereTogo() const override { return 0; }
  engine::Animator* CharacterAnimator() const override { return nullptr; }
  void SetIgonreInput(bool value) override { ignoring = value; }
  void SetShouldMigrate(bool value) override { migrate = value; }
  bool ignoring = false;
  bool migrate = false;
};

class FollowersTest : public ::testing::Test {
 protected:
  // A curve with `count` polyline points one unit apart along x (built already) and `markers` markers.
  Curve* StraightCurve(int count, int markers) {
    GameObject* go = GameObject::Create("Curve");
    auto* curve = go->AddComponent<Curve>();
    // The polyline is written directly, so its length does not depend on the markers: count sets
    // how many points a follower walks through, while a single marker makes the hand stay in
    // place.
    for (int i = 0; i < count; ++i) curve->bezierPoints.push_back({static_cast<float>(i), 0, 0});
    for (int i = 0; i < markers; ++i) {
      GameObject* marker = GameObject::Create("P" + std::to_string(i));
      marker->transform().SetPosition({static_cast<float>(i), 0, 0});
      curve->points.emplace_back(&marker->transform());
    }
    curve->initialized = true;
    return curve;
  }
  template <class F>
  F* Follower(Curve* curve) {
    GameObject* go = GameObject::Create("Follower");
    // The pulse sits on the same object as the follower, which starts it on a one-marker stroke.
    // It shrinks x and y towards 0.8; scaleZ is not set here.
    auto* pulse = go->AddComponent<TransformScale>();
    pulse->scaleX = pulse->scaleY = pulse->loop = true;
    pulse->targetScale = {0.8f, 0.8f, 1};
    auto* follower = go->AddComponent<F>();
    follower->curve = engine::Ref<Curve>(curve);
    // The speed must match the 1/60 s step of Frames(): 60 / 60 is one unit, exactly the distance
    // between two points, so the tests can count frames as indices.
    follower->speed = 60.0f;  // one unit per frame
    w.Frames();               // Start: Init
    return follower;
  }

  TracingWorld w;
};

TEST_F(FollowersTest, TheHandVisitsEveryPointThenJumpsBackToTheFirstAndGoesOn) {
  auto* hand = Follower<PathObjectMove>(StraightCurve(5, 2));
  EXPECT_FALSE(hand->isRunning);
  hand->MoveToStart();
  std::vector<int> targets;
  for (int frame = 0; frame < 7; ++frame) {
    w.Frames();
    // current is the point the hand is heading for after the frame. With five points it climbs to
    // index 4, wraps to 0 and begins the next lap, so seven frames show one full round and its
    // restart.
    targets.push_back(hand->current);
  }
  EXPECT_EQ(targets, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
  EXPECT_TRUE(hand->isRunning);
  hand->Stop();
  EXPECT_FALSE(hand->isRunning);
  EXPECT_EQ(hand->current, 0);
}

TEST_F(FollowersTest, OnAOneMarkerStrokeTheHandSitsOnTheMarkerAndPulses) {
  Curve* curve = StraightCurve(1, 1);
  curve->points[0].Get()->SetPosition({0, 0, 0});
  auto* hand = Follower<PathObjectMove>(curve);
  hand->MoveToStart();
  // Taken before any frame runs, as the pulse changes the scale from then on. After five frames x
  // must be smaller, while z stays 1.
  const Vector3 scale = hand->transform().localScale();
  w.Frames(5);
  EXPECT_EQ(hand->transform().position(), Vector3(0, 0, 0));
  EXPECT_TRUE(hand->GetComponent<TransformScale>()->isRunning);
  EXPECT_LT(hand->transform().localScale().x, scale.x);
  EXPECT_EQ(hand->transform().localScale().z, 1.0f);
}

TEST_F(FollowersTest, ACharacterWalkTurnsHalfWayAndEndsByAskingTheGameToGoOn) {
  auto* game = GameObject::Create("Game")->AddComponent<WalkGame>();
  auto* walker = Follower<CustomPathObjectMove>(StraightCurve(9, 2));
  // A looping walker does not finish, so the end of the walk can only be tested with the loop off.
  walker->loop = false;
  // The game must be set before MoveToStart(true), which already tells it to ignore input, before
  // a frame has run.
  walker->pass = engine::Ref<ITraceScript>(game);
  walker->MoveToStart(true);
  EXPECT_TRUE(game->ignoring);
  int turnedAt = -1;
  // The bound of 20 frames is ample for nine points at one per frame and ends the test even if the
  // walk does not finish.
  for (int frame = 0; frame < 20 && !walker->finishedCharacterMoveOnCurve; ++frame) {
    w.Frames();
    // The turn shows as a negative x scale. Only the first such frame is recorded; half of nine
    // points is 4 in whole numbers, so the first index above it is 5.
    if (turnedAt < 0 && walker->transform().localScale().x < 0) turnedAt = walker->current;
  }
  EXPECT_EQ(turnedAt, 5) << "the first index above 9 / 2";
  EXPECT_TRUE(walker->finishedCharacterMoveOnCurve);
  EXPECT_TRUE(game->migrate);
  EXPECT_FALSE(walker->isRunning);
  EXPECT_LT(walker->transform().localScale().x, 0) << "mirrored once only";
}

TEST_F(FollowersTest, ALoopingCharacterNeverEndsItsWalk) {
  auto* walker = Follower<CustomPathObjectMove>(StraightCurve(4, 2));
  walker->MoveToStart(false);
  // Thirty frames over four points are several laps, so passing the last point has been tried
  // repeatedly.
  w.Frames(30);
  EXPECT_FALSE(walker->finishedCharacterMoveOnCurve);
  EXPECT_TRUE(walker->isRunning);
}

TEST_F(FollowersTest, RecordsOfTheLetterJourney) {
  GameObject* origin = GameObject::Create("Letter");
  origin->transform().SetPosition({1, 1, 0});
  origin->transform().SetEulerAngles({0, 0, 90});
  origin->transform().SetLocalScale({3, 3, 3});
  // The offset from the origin is (0, 2, 0); turning it back by the 90 degree rotation gives (2,
  // 0, 0). The scale of 3 must not enter, or x would be 2/3.
  const Vector3 along = TraceInfos::GetRelativePosition(origin->transform(), {1, 3, 0});
  EXPECT_NEAR(along.x, 2, 1e-5f);
  EXPECT_NEAR(along.y, 0, 1e-5f);
  EXPECT_NEAR(along.z, 0, 1e-5f);

  // The object is inactive while the component is added and filled in, so that its start-up finds
  // the mode and the start point already set. The start point is one unit above the origin, which
  // the rotation turns into an offset of 1 along x.
  origin->SetActive(false);
  auto* info = origin->AddComponent<TraceInfos>();
  info->mode = TraceInfos::doubleTrace::Horizontal;
  GameObject* start = GameObject::Create("Start");
  start->transform().SetPosition({1, 2, 0});
  info->startPointWay1 = engine::Ref<engine::Transform>(&start->transform());
  origin->SetActive(true);
  w.Frames();
  EXPECT_EQ(info->howManyTrace, 2);
  EXPECT_NEAR(info->startOffset1.x, 1, 1e-5f);

  auto* space = GameObject::Create("Space")->AddComponent<PlaySpacePath>();
  GameObject* only = GameObject::Create("Decoration");
  only->SetActive(false);
  space->objectHolders.emplace_back(only);
  // With a single holder there is nothing else to switch to, so each update must leave that one
  // active.
  for (int i = 0; i < 3; ++i) {
    space->Update_PlaySpace();
    EXPECT_TRUE(only->activeSelf());
  }

  auto* finished = origin->AddComponent<disableBehaviours>();
  finished->shouldDisable.emplace_back(info);
  finished->disable_importants();
  // Checked without stepping a frame in between: the removal must not wait for the next one.
  EXPECT_TRUE(engine::Object::FindObjectsOfType<TraceInfos>().empty()) << "gone from the look-ups at once";
}

}  // namespace
