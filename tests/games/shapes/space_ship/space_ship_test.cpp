// The space-ship shape rounds on their package: the hover rules (wrong pictures close, the right one ends the drag
// and starts the round routine once), the deal over the rounds, the slide home, the snap that never locks the
// shape, the end 1.5 s after the last right answer, and designer data that cannot be played.
#include "games/shapes/space_ship/space_ship_shape_part1.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/math/color.h"
#include "engine/physics/collider2d.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "games/shapes/support/app_view_touch.h"

namespace {

using engine::Vector3;

class SpaceShipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::InitState(3);
  }
  void Start(const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json package = ShapesWorld::PackageJson("shapes/space-ship.package.json");
    // The edit gets only the game component's fields and runs before the part starts, so it can
    // supply round data that the start then judges.
    if (edit) edit(package["objects"][0]["children"][0]["components"][1]["fields"]);
    engine::GameObject* part = w.StartPart(package, "Game", "0");
    ASSERT_NE(part, nullptr);
    game = part->GetComponent<SpaceShipShapePart1>();
    w.Frames(30);  // the pictures open
  }
  void Down(Vector3 at) { touch.Down(at); }
  void Move(Vector3 at) { touch.Move(at); }
  void Up() { touch.Up(); }
  // Takes the shape from wherever it is now and moves it in a straight line in six steps, one
  // frame each. Pictures on that line can be hovered too. With release false the finger stays down
  // for further moves.
  void DragShapeTo(Vector3 to, bool release = true) {
    const Vector3 from = Shape().transform().position();
    Down(from);
    for (int i = 1; i <= 6; ++i) Move(Vector3::Lerp(from, to, i / 6.0f));
    if (release) Up();
  }
  engine::SpriteRenderer& Shape() const { return *game->currentImage.Get(); }
  engine::SpriteRenderer& Picture(int i) const { return *game->imageShape[static_cast<std::size_t>(i)].Get(); }
  Vector3 At(int i) const { return Picture(i).transform().position(); }
  bool IsOpen(int i) const { return Picture(i).GetComponent<engine::Animator>()->GetBool("startAnim"); }
  int Open() const { return game->shapeNumCh[static_cast<std::size_t>(game->levelNum)]; }
  // Finds the right picture by comparing sprites with the shape at trueIndex, among the open
  // pictures only; gives -1 if none of them shows it.
  int Right() const {
    for (int i = 0; i < Open(); ++i) {
      if (Picture(i).sprite() == game->spriteShapes[static_cast<std::size_t>(game->trueIndex)]) return i;
    }
    return -1;
  }
  // The skip argument leaves out one picture, so Wrong(Wrong()) yields a second wrong one, or -1
  // if there is none.
  int Wrong(int skip = -1) const {
    for (int i = 0; i < Open(); ++i) {
      if (i != Right() && i != skip) return i;
    }
    return -1;
  }

  ShapesWorld w;
  // Declared after w because it keeps a reference to it and replaces the screen size and camera
  // size of that world; w's own touch methods would use the pixel centre 500, 500 instead of 800,
  // 450.
  AppViewTouch touch{w};
  SpaceShipShapePart1* game = nullptr;
};

TEST_F(SpaceShipTest, WrongPicturesTurnRedAndCloseAndTheRoundGoesOn) {
  Start();
  const int first = Wrong();
  const int second = Wrong(first);
  Down(Shape().transform().position());
  for (int i = 1; i <= 6; ++i) Move(Vector3::Lerp(Vector3(0, 4, 0), At(first), i / 6.0f));
  // Up, across above the row and down, so that no other picture is crossed.
  const Vector3 above = At(first) + Vector3(0, 2.5f, 0);
  const Vector3 across = At(second) + Vector3(0, 2.5f, 0);
  for (int i = 1; i <= 6; ++i) Move(Vector3::Lerp(At(first), above, i / 6.0f));
  for (int i = 1; i <= 6; ++i) Move(Vector3::Lerp(above, across, i / 6.0f));
  for (int i = 1; i <= 6; ++i) Move(Vector3::Lerp(across, At(second), i / 6.0f));
  Up();
  for (int i : {first, second}) {
    EXPECT_EQ(Picture(i).color(), engine::Color::red) << i;
    EXPECT_FALSE(IsOpen(i)) << i;
  }
  EXPECT_TRUE(IsOpen(Right()));
  EXPECT_EQ(game->levelNum, 0);
  // A round routine takes about two seconds, so three would show one started by mistake.
  w.Seconds(3.0f);
  EXPECT_EQ(game->levelNum, 0) << "nothing is counted and no round routine runs";
  EXPECT_EQ(game->result->mistakeCount, 0);
}

TEST_F(SpaceShipTest, AFingerOnAPictureWithoutTheShapeSelectsNothing) {
  Start();
  const int right = Right();
  // The finger lands on the picture and moves there while the shape stays at home; only a hover
  // with the shape in hand chooses.
  Down(At(right));
  Move(At(right) + Vector3(0.1f, 0, 0));
  Move(At(right));
  Up();
  EXPECT_EQ(Picture(right).color(), engine::Color::white);
  EXPECT_EQ(Shape().transform().position(), Vector3(0, 4, 0));
  w.Seconds(2.5f);
  EXPECT_EQ(game->levelNum, 0);
}

TEST_F(SpaceShipTest, TheRightPictureEndsTheDragSettlesTheShapeAndDealsTheNextRound) {
  Start();
  const int right = Right();
  // The finger stays down, which shows that reaching the picture is the answer and no release is
  // needed.
  DragShapeTo(At(right), false);
  EXPECT_EQ(Shape().color(), engine::Color::green);
  EXPECT_EQ(Picture(right).color(), engine::Color::green);
  EXPECT_EQ(Shape().transform().position(), At(right));
  EXPECT_FALSE(game->beginDrag);
  Move(At(right) + Vector3(1, 0, 0));
  EXPECT_EQ(Shape().transform().position(), At(right)) << "the drag is over";
  Up();
  w.Seconds(1.0f);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(IsOpen(i));
  w.Seconds(1.1f);
  EXPECT_EQ(game->levelNum, 1);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsOpen(i));
  EXPECT_EQ(Shape().color(), engine::Color::white);
  const float before = Vector3::Distance(Shape().transform().position(), Vector3(0, 4, 0));
  w.Frames();
  EXPECT_NEAR(Vector3::Distance(Shape().transform().position(), Vector3(0, 4, 0)), before * 0.92f, 0.01f)
      << "the slide covers 0.08 of the remaining way each frame";
  // Each frame leaves 0.92 of the way, so 180 frames leave about 3e-7 of it.
  w.Seconds(3.0f);
  EXPECT_EQ(Shape().transform().position(), Vector3(0, 4, 0));
}

TEST_F(SpaceShipTest, ASecondHoverDuringTheRoundRoutineDoesNotAdvanceTwice) {
  Start();
  const int right = Right();
  DragShapeTo(At(right));
  w.Seconds(0.3f);
  // Takes the settled shape a little aside and back onto the same picture while the first routine
  // still runs.
  DragShapeTo(At(right) + Vector3(0.2f, 0, 0));
  DragShapeTo(At(right));
  w.Seconds(2.5f);
  EXPECT_EQ(game->levelNum, 1);
  w.Seconds(3.0f);
  EXPECT_EQ(game->levelNum, 1) << "one routine, one round";
}

TEST_F(SpaceShipTest, NoShapeIsNamedTwiceAndEachRoundShowsDistinctShapes) {
  Start();
  std::set<int> named;
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(game->levelNum, round);
    // insert reports false for a shape already named, and the sprite set below shrinks if two open
    // pictures match.
    EXPECT_TRUE(named.insert(game->trueIndex).second) << "round " << round;
    std::set<const engine::Sprite*> shown;
    for (int i = 0; i < Open(); ++i) shown.insert(Picture(i).sprite().get());
    EXPECT_EQ(static_cast<int>(shown.size()), Open());
    ASSERT_GE(Right(), 0);
    DragShapeTo(At(Right()));
    // 2.2 s lets the next round be dealt; after the third there is none to wait for.
    w.Seconds(round < 2 ? 2.2f : 0.1f);
  }
}

TEST_F(SpaceShipTest, TheLastRightAnswerEndsThePartOneAndAHalfSecondsLater) {
  Start([](nlohmann::json& fields) { fields["shapeNumCh"] = {2}; });
  DragShapeTo(At(Right()));
  // 1.4 s and then 1.55 s bracket the wait; with a single round, the first right answer is also
  // the last.
  w.Seconds(1.4f);
  EXPECT_TRUE(w.sink->results.empty());
  w.Seconds(0.15f);
  ASSERT_EQ(w.sink->results.size(), 1u);
  EXPECT_EQ(w.sink->results[0]->mistakeCount, 0);
  EXPECT_TRUE(w.log.Contains("winnn"));
}

TEST_F(SpaceShipTest, AReleaseNearHomeNeverLocksTheShape) {
  Start();
  DragShapeTo(Vector3(0.3f, 3.0f, 0), false);
  // This point is about 0.36 units from home at (0, 4), close enough for the release to snap.
  Move(Vector3(0.3f, 3.8f, 0));
  Up();
  EXPECT_EQ(Shape().transform().position(), Vector3(0, 4, 0)) << "snapped home";
  DragShapeTo(At(Right()));
  EXPECT_EQ(Shape().color(), engine::Color::green) << "and still free to drag";
}

TEST_F(SpaceShipTest, ARoundWithMorePicturesThanThereAreLeavesTheGameIdle) {
  // Round 0 with 3 pictures could be played, but round 1 asks for 6 of 5; the rounds are checked
  // before the start, so not even the first one opens.
  Start([](nlohmann::json& fields) { fields["shapeNumCh"] = {3, 6}; });
  EXPECT_TRUE(w.log.Contains("SpaceShipShapePart1 cannot start: round 1 opens 6 pictures (5 pictures, 10 shapes)"));
  EXPECT_FALSE(game->startDrag);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(IsOpen(i));
}

}  // namespace
