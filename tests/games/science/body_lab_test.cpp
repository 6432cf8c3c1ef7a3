// The human-body lab: the screen-ratio buckets, the phase poses and the phase walk of its package.
#include "engine/content/package.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "games/science/body/human_body_part1.h"
#include "games/science/body/human_body_rules.h"
#include "games/science/support/science_lab.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

// Checks the human-body lab in two layers: first its pure rules on small tables, then the whole
// lab played by touch. The fixture sets a 16:9 screen before Begin starts the game. A lab test
// then waits until dragging() turns true, drops parts on their places with Place, and waits again
// while the body takes its next pose and the column scrolls. Both the test and the game work on
// the same scene objects, so positions are read at the moment of use, not kept across phases.
struct BucketCase {
  float ratio;
  int bucket;
};

class RatioBucketTest : public ::testing::TestWithParam<BucketCase> {};

// The bucket is an index into a table that is not sorted by ratio: 1.5 gives 1, 2.0 gives 2, yet
// 1.6 gives 4.
TEST_P(RatioBucketTest, MapsTheScreenRatioToItsTableEntry) {
  EXPECT_EQ(science::body::RatioBucket(GetParam().ratio), GetParam().bucket);
}

// The match is narrow and there is no nearest choice. 1920/1080 is about 1.7778 and gives 0, while
// 1.78, only 0.0022 more, already gives -1, as do 1.7 and zero.
INSTANTIATE_TEST_SUITE_P(Ratios, RatioBucketTest,
                         ::testing::Values(BucketCase{1920.0f / 1080.0f, 0}, BucketCase{1.5f, 1}, BucketCase{2.0f, 2},
                                           BucketCase{2.165f, 3}, BucketCase{1.6f, 4}, BucketCase{4.0f / 3.0f, 5},
                                           BucketCase{1.7f, -1}, BucketCase{1.78f, -1}, BucketCase{0.0f, -1}));

// With thresholds {3, 7} a count below 3 keeps the first pose, and a count equal to threshold i
// takes pose i + 1. A count between two thresholds, such as 5, matches none and yields (1, 1, 1).
// So three poses are needed for two thresholds.
TEST(BodyPoseTest, FollowsTheThresholdsAndFallsBackToOne) {
  const std::vector<int> counts{3, 7};
  const std::vector<Vector3> poses{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  using science::body::BodyPoseFor;
  EXPECT_EQ(BodyPoseFor(0, counts, poses), Vector3(1, 0, 0));
  EXPECT_EQ(BodyPoseFor(2, counts, poses), Vector3(1, 0, 0));
  EXPECT_EQ(BodyPoseFor(3, counts, poses), Vector3(2, 0, 0));
  EXPECT_EQ(BodyPoseFor(5, counts, poses), Vector3(1, 1, 1));
  EXPECT_EQ(BodyPoseFor(7, counts, poses), Vector3(3, 0, 0));
  EXPECT_EQ(BodyPoseFor(3, {3, 3}, poses), Vector3(3, 0, 0));  // the last equal threshold wins
}

class BodyLabTest : public ::testing::Test {
 protected:
  BodyLabTest() {
    engine::Screen::SetResolution(1920, 1080);
    w.camera->SetOrthographicSize(5.0f);
  }
  void Begin() { loaded_.Begin(w, 0); }
  GameObject* Find(const std::string& path) const { return GameObject::FindIncludingInactive("Lab/Scene/Stage/" + path); }
  GameObject* Part(int i) const { return game->bodyPieces.at(static_cast<std::size_t>(i)).Get(); }
  // Steps until a phase accepts touches, 1200 frames at most. The ASSERT leaves only this helper,
  // so after a timeout the calling test still goes on to its next line.
  void WaitForDragging() {
    for (int f = 0; f < 1200 && !game->dragging(); ++f) w.Frames();
    ASSERT_TRUE(game->dragging());
  }
  // The touch starts at the part's current position, so the part must be within reach, which holds
  // only in its own phase and while dragging() is true.
  void Place(int i, Vector3 to) {
    w.Down(Part(i)->transform().position());
    w.Move(to);
    w.Up();
  }
  // Read afresh for each drop: the places are children of Body, which moves and changes scale
  // between phases.
  Vector3 PlaceAt(int i) const { return Find("Body/Place" + std::to_string(i))->transform().position(); }

  // Members are initialised in this order, and lab and game copy pointers out of loaded_, so they
  // must stay below it.
  TracingWorld w;
  ScienceLab<HumanBodyPart1> loaded_{"HumanBody"};
  GameObject* lab = loaded_.lab;
  HumanBodyPart1* game = loaded_.game;
};

TEST_F(BodyLabTest, ThePhasesWalkThroughThePosesAndScrollTheColumnUntilTheLastPose) {
  Begin();
  ASSERT_TRUE(game->started());
  EXPECT_EQ(game->partCounter, 0);
  EXPECT_EQ(Find("Column")->transform().position(), Vector3(4.7f, 0, 0));  // table entry 0 on 16:9
  EXPECT_FALSE(Find("Stars")->activeSelf());
  WaitForDragging();
  EXPECT_NEAR(Vector3::Distance(Find("Body")->transform().localPosition(), {-3, 0, 0}), 0.0f, 1e-4f);
  EXPECT_NEAR(Find("Body")->transform().localScale().x, 1.2f, 1e-4f);
  EXPECT_NEAR(Find("Column")->transform().localPosition().y, -9.0f, 1e-4f);

  // The third part reaches the first threshold, so dragging stops at once and stays off until the
  // next pose and scroll are done.
  for (int i = 0; i < 3; ++i) Place(i, PlaceAt(i));
  EXPECT_EQ(game->partCounter, 3);
  EXPECT_FALSE(game->dragging());
  // A placed part becomes a child of Body, and so follows it into the later poses.
  EXPECT_EQ(Part(0)->transform().parent(), &Find("Body")->transform());
  EXPECT_TRUE(Find("Stars")->activeSelf());
  WaitForDragging();
  EXPECT_NEAR(Vector3::Distance(Find("Body")->transform().localPosition(), {-3.5f, 0.2f, 0}), 0.0f, 1e-4f);
  EXPECT_NEAR(Find("Column")->transform().localPosition().y, -18.0f, 1e-4f);

  for (int i = 3; i < 6; ++i) Place(i, PlaceAt(i));
  EXPECT_EQ(game->partCounter, 6);
  // A fixed wait, since dragging does not come back after the last pose and WaitForDragging would
  // run out and fail.
  w.Frames(300);
  EXPECT_FALSE(game->dragging());
  EXPECT_NEAR(Vector3::Distance(Find("Body")->transform().localPosition(), {-2, 0, 0}), 0.0f, 1e-4f);
  EXPECT_NEAR(Find("Body")->transform().localScale().x, 1.0f, 1e-4f);  // the last pose takes the column scale
  // Two phases scroll the column by 9 each, 0 to -9 to -18; the last pose leaves it where it was.
  EXPECT_NEAR(Find("Column")->transform().localPosition().y, -18.0f, 1e-4f);
}

// The last pose ends the lab as the other games end: the praise shows at once, and EndDelay later the part ends
// with a complete result that counts the missed drops (the driver test sees the level end).
// Before that, the parts of the second phase, waiting above the view, are taken by no touch.
TEST_F(BodyLabTest, TheLastPoseShowsThePraiseAndEndsThePartWithItsResult) {
  Begin();
  WaitForDragging();
  GameObject* rainbow = GameObject::FindIncludingInactive("Lab/RainBow");
  ASSERT_NE(rainbow, nullptr);
  EXPECT_FALSE(rainbow->activeSelf());
  EXPECT_EQ(game->PieceIndexAt(Part(3)->transform().position()), -1);  // a later phase's part, above the view
  Place(1, {0, -3, 0});  // a miss
  // Part 1 is placed again here, which works because the missed drop sent it home. The miss stays
  // counted, and the six good drops add nothing to it.
  for (int i = 0; i < 3; ++i) Place(i, PlaceAt(i));
  WaitForDragging();
  EXPECT_EQ(game->PieceIndexAt(Part(3)->transform().position()), 3);
  for (int i = 3; i < 6; ++i) Place(i, PlaceAt(i));
  for (int f = 0; f < 600 && !rainbow->activeSelf(); ++f) w.Frames();
  EXPECT_TRUE(rainbow->activeSelf());
  EXPECT_EQ(game->levelResult, nullptr);
  // EndDelay is in seconds and the world runs 60 frames a second; the 5 extra frames absorb
  // rounding at the end of the delay.
  w.Frames(static_cast<int>(game->EndDelay * 60) + 5);
  ASSERT_NE(game->levelResult, nullptr);
  EXPECT_TRUE(game->levelResult->isComplete);
  EXPECT_EQ(game->levelResult->mistakeCount, 1);
}

TEST_F(BodyLabTest, AMissedDropReturnsThePartAndAnEmptyTouchEnlargesTheLastPicked) {
  Begin();
  WaitForDragging();
  GameObject* part = Part(1);
  // Home and order are taken before the touch, because picking the part changes its order and the
  // drag its position.
  const Vector3 home = part->transform().localPosition();
  const int order = part->GetComponent<engine::SpriteRenderer>()->sortingOrder();
  w.Down(part->transform().position());
  EXPECT_EQ(part->GetComponent<engine::SpriteRenderer>()->sortingOrder(), order + 10);
  EXPECT_NEAR(part->transform().localScale().x, 1.2f, 1e-5f);
  w.Move({0, -3, 0});
  w.Up();
  EXPECT_EQ(part->transform().localPosition(), home);
  EXPECT_NEAR(part->transform().localScale().x, 1.0f, 1e-5f);
  EXPECT_EQ(part->GetComponent<engine::SpriteRenderer>()->sortingOrder(), order);

  w.Down({-7, -4, 0});  // nothing there: the part picked last grows while the touch lasts
  EXPECT_NEAR(part->transform().localScale().x, 1.2f, 1e-5f);
  w.Up();
  EXPECT_NEAR(part->transform().localScale().x, 1.0f, 1e-5f);
}

TEST_F(BodyLabTest, ContentWithTooFewPosesIsLoggedAndTheLabDoesNothing) {
  ASSERT_NE(game, nullptr);
  // The entry is removed before Begin, since the check of the content runs when the lab starts.
  game->bodyPoses.pop_back();
  Begin();
  EXPECT_FALSE(game->started());
  EXPECT_TRUE(w.log.Contains("one more bodyPoses entry than partcount"));
}

}  // namespace
