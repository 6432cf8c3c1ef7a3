// The two shape jigsaws on their packages and the shape templates of the catalogue: the tray jigsaw's pick-up,
// drop, glide and once-only end, and what the crab jigsaw changes (the walk in, the riding pieces, the hint).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/rendering/animator.h"
#include "engine/physics/physics2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "gamekit/audio_manager.h"
#include "games/shapes/crab_jigsaw/memorize_shape_game_kharchang_on_handler.h"
#include "games/shapes/jigsaw/memorize_ashkal_puzzle_on_handler.h"
#include "games/shapes/support/shapes_world.h"

namespace {

using engine::Vector3;

// Leaves z out, so a piece lying at another depth than its slot can still measure 0.
float Distance2D(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Runs the tray jigsaw from its package. One index ties a piece, its slot and its tray place
// together across the three lists, so Piece(i) fits Slot(i) and starts at Home(i).
class TrayJigsawTest : public ::testing::Test {
 protected:
  // Shape 4 has three pieces.
  void Start(const std::string& levelName = "4") {
    engine::GameObject* part =
        w.StartPart(ShapesWorld::PackageJson("shapes/shape-jigsaw-shapes.package.json"), "Game", levelName);
    ASSERT_NE(part, nullptr);
    game = part->GetComponent<Memorize_AshkalPuzzle_OnHandler>();
    w.Frames(3);  // the template arrives
  }
  engine::Transform& Piece(int i) const { return game->HarfFullList[static_cast<std::size_t>(i)]->transform(); }
  Vector3 Slot(int i) const { return game->HarfTransparentList[static_cast<std::size_t>(i)]->position(); }
  Vector3 Home(int i) const { return game->TransformPoses[static_cast<std::size_t>(i)]->position(); }

  ShapesWorld w;
  Memorize_AshkalPuzzle_OnHandler* game = nullptr;
};

TEST_F(TrayJigsawTest, ThePiecesLieOnDistinctTrayPlacesAndTheSilhouetteIsEnlarged) {
  Start();
  ASSERT_TRUE(game->isStarted);
  ASSERT_EQ(game->HarfFullList.size(), 3u);
  // The set holds the addresses of the tray places, so two pieces sharing a place would leave
  // fewer than three entries.
  std::set<const engine::Transform*> homes;
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(Distance2D(Piece(i).position(), Home(i)), 1e-5f);
    homes.insert(game->TransformPoses[static_cast<std::size_t>(i)].Get());
  }
  EXPECT_EQ(homes.size(), 3u);
  EXPECT_FLOAT_EQ(game->WordPerfabTransparent->localScale().x, 1.3f);
  EXPECT_EQ(game->WordPerfabTransparent->parent(), game->WordTransparentPlace.Get());
}

// A piece is a strip of its shape, and its collider is the strip's outline: the triangle's first strip is taken
// at its foot, not in the empty corner above its slope.
TEST_F(TrayJigsawTest, APieceIsTakenWhereItsShapeIsAndNotInTheCornerItsStripLeavesEmpty) {
  Start("2");  // the triangle, three strips
  ASSERT_EQ(game->HarfFullList.size(), 3u);
  const engine::Transform& piece = Piece(0);
  const auto* renderer = piece.gameObject().GetComponent<engine::SpriteRenderer>();
  const engine::Bounds box = renderer->bounds();
  const auto* own = piece.gameObject().GetComponent<engine::Collider2D>();
  // Both points lie inside the sprite's box, the foot a tenth above the middle of the bottom edge
  // and the corner a tenth in from the left and top edges, so a plain box collider would be hit at
  // both and fail the second check.
  const Vector3 foot{box.center.x, box.min().y + 0.1f * box.size().y, 0};
  const Vector3 corner{box.min().x + 0.1f * box.size().x, box.max().y - 0.1f * box.size().y, 0};
  EXPECT_EQ(engine::Physics2D::OverlapPoint({foot.x, foot.y}), own);
  EXPECT_NE(engine::Physics2D::OverlapPoint({corner.x, corner.y}), own);
}

TEST_F(TrayJigsawTest, AMissChangesNothingAndAWrongReleaseIsOneMistakeThatShrinksAndGlidesHome) {
  Start();
  // No piece lies at this point, so the touch selects nothing and its release is not counted.
  w.Down({0, -1, 0});
  w.Up();
  EXPECT_EQ(game->Mistakes, 0);
  const Vector3 home = Home(0);
  const Vector3 scale = Piece(0).localScale();
  w.Down(home);
  EXPECT_FLOAT_EQ(Piece(0).localScale().x, scale.x * 1.3f) << "a picked piece grows";
  // Slot 1 belongs to piece 1, so letting go of piece 0 there is a miss.
  for (int i = 1; i <= 4; ++i) w.Move(Vector3::Lerp(home, Slot(1), i / 4.0f));
  w.Up();
  EXPECT_EQ(game->Mistakes, 1);
  EXPECT_FLOAT_EQ(Piece(0).localScale().x, scale.x);
  EXPECT_FALSE(game->IsPlaced(0));
  const float before = Distance2D(Piece(0).position(), home);
  w.Frames();
  // One frame of 1/60 s covers 20 / 60 = 0.333 units, so the piece moves evenly and does not jump
  // home.
  EXPECT_NEAR(before - Distance2D(Piece(0).position(), home), 20.0f / 60.0f, 1e-3f) << "20 units a second";
  w.Seconds(1.0f);
  EXPECT_LE(Distance2D(Piece(0).position(), home), ShapeJigsawCore::kAtHome);
}

TEST_F(TrayJigsawTest, HeldTouchesFreezeGlidingAndAReleaseMaySnapAFrozenPieceWithoutItsRewards) {
  Start();
  // Piece 1 lies near its own slot, piece 2 away from home: both freeze while piece 0 is held.
  Piece(1).SetPosition(Slot(1) + Vector3{0.3f, 0.3f, 0});
  Piece(2).SetPosition({0, -1, 0});
  w.Down(Home(0));
  // Away from the slots, so the held piece 0 misses while piece 1, about 0.42 units from its own
  // slot, is near enough to snap.
  w.Move({3, 0, 0});
  w.Frames(5);
  EXPECT_LT(Distance2D(Piece(2).position(), {0, -1, 0}), 1e-5f) << "frozen while a touch is held";
  w.Up();
  EXPECT_TRUE(game->IsPlaced(1)) << "snapped by the release";
  EXPECT_LT(Distance2D(Piece(1).position(), Slot(1)), 1e-5f);
  EXPECT_EQ(game->Mistakes, 1) << "only the selected piece's miss counts";
  w.Frames();
  // One frame of gliding covers about 0.33 units, just over the 0.3 asked for.
  EXPECT_GT(Distance2D(Piece(2).position(), {0, -1, 0}), 0.3f) << "gliding again";
}

TEST_F(TrayJigsawTest, TheEndIsScheduledOnceAndHandsBackACompleteResultInBandB) {
  engine::GameObject::Create("Audio")->AddComponent<Game::Asset::AudioManager>();
  Start();
  // Each piece goes straight to its own slot, and the third one schedules the end.
  for (int i = 0; i < 3; ++i) w.Drag(Home(i), Slot(i));
  EXPECT_TRUE(game->isInvokeGameOver);
  EXPECT_EQ(game->Mistakes, 0);
  w.Drag({0, -1, 0}, {1, -1, 0});  // a further release within the 1.5 s
  w.Seconds(1.6f);
  // Once the 1.5 s are over, WordPerfabAsli takes over from WordPerfabFull and hangs under the
  // parent that the silhouette was given.
  EXPECT_FALSE(game->WordPerfabFull->gameObject().activeSelf());
  EXPECT_TRUE(game->WordPerfabAsli->gameObject().activeSelf());
  EXPECT_EQ(game->WordPerfabAsli->parent(), game->WordTransparentPlace.Get());
  EXPECT_TRUE(game->RainBowParticle->activeSelf());
  EXPECT_TRUE(w.sink->results.empty()) << "the task-done clip (1.5 s) and the name (1 s) are still speaking";
  // The two clips last 2.5 s together, so the result is due by now even if they play one after the
  // other.
  w.Seconds(2.5f);
  ASSERT_EQ(w.sink->results.size(), 1u);
  EXPECT_TRUE(w.sink->results[0]->isComplete);
  EXPECT_EQ(w.sink->results[0]->mistakeCount, 0);
  EXPECT_EQ(w.sink->results[0]->levelAsset->hardshiplevel, Hardshiplevel::B);
  // Five more seconds would bring out a second end scheduled by the extra release.
  w.Seconds(5.0f);
  EXPECT_EQ(w.sink->results.size(), 1u);
}

TEST_F(TrayJigsawTest, ALevelWithoutATemplateLogsOnceAndNeverOpens) {
  Start("10");
  EXPECT_EQ(w.log.Count("cannot start"), 1) << w.log.Joined();
  EXPECT_FALSE(game->isStarted);
  // A drag over the board must neither select nor count anything while isStarted is false.
  w.Drag({0, -3, 0}, {0, 1.5f, 0});
  EXPECT_EQ(game->Mistakes, 0);
}

class CrabJigsawTest : public ::testing::Test {
 protected:
  // Shape 0 has two pieces, so crabs 2 and 3 carry nothing. `crab1Start` puts crab 1 closer to its stop.
  void Start(float crab1Offset = 3.0f) {
    nlohmann::json package = ShapesWorld::PackageJson("shapes/crab-jigsaw-shapes.package.json");
    for (auto& child : package["objects"][0]["children"]) {
      // Crab 1 stops at x = -1.5: an offset of 3 starts it at -4.5 and an offset of 1 at -2.5, one
      // unit from its stop. Only the x entry is replaced.
      if (child["name"] == "Crab1") child["transform"]["position"][0] = -1.5 - crab1Offset;
    }
    engine::GameObject* root = w.StartPart(package, "", "0");
    ASSERT_NE(root, nullptr);
    game = root->GetComponent<Memorize_ShapeGame_Kharchang_OnHandler>();
    w.Frames(3);
  }
  engine::Transform& Piece(int i) const { return game->HarfFullList[static_cast<std::size_t>(i)]->transform(); }
  Vector3 Slot(int i) const { return game->HarfTransparentList[static_cast<std::size_t>(i)]->position(); }
  // Reads the place anew on each call, so a piece can be compared with its crab while both are
  // moving.
  Vector3 RidePoint(int i) const {
    return game->TransformPoses[static_cast<std::size_t>(i)]->position() + Vector3{0, 0.5f, 0};  // bubble 100 px
  }
  bool Running(int crab) const {
    return game->KharChangScripts[static_cast<std::size_t>(crab)]->GetComponent<engine::Animator>()->GetBool("Run");
  }

  ShapesWorld w;
  Memorize_ShapeGame_Kharchang_OnHandler* game = nullptr;
};

TEST_F(CrabJigsawTest, TheCrabsWalkInWithThePiecesRidingAndTouchesMeanwhileDoNothing) {
  Start();
  ASSERT_EQ(game->HarfFullList.size(), 2u);
  EXPECT_FALSE(game->CanDrag);
  EXPECT_FALSE(game->isStarted);
  const Vector3 extraCrab = game->KharChangScripts[2]->transform().position();
  w.Seconds(1.0f);
  // The piece follows by gliding, so it may trail its crab by one frame's way, 20 / 60 = 0.33
  // units, on top of the 0.1 allowed.
  EXPECT_LT(Distance2D(Piece(0).position(), RidePoint(0)), 0.1f + 20.0f / 60.0f) << "riding on its crab";
  w.Drag(Piece(0).position(), Slot(0));
  EXPECT_FALSE(game->IsPlaced(0));
  EXPECT_EQ(game->Mistakes, 0);
  w.Seconds(2.5f);
  EXPECT_TRUE(game->CanDrag);
  EXPECT_FALSE(Running(0));
  EXPECT_TRUE(Running(2)) << "a crab without a piece keeps running where it stands";
  EXPECT_LT(Distance2D(game->KharChangScripts[2]->transform().position(), extraCrab), 1e-5f);
  EXPECT_FALSE(game->KharChangeAreaPos->GetChild(2)->gameObject().activeSelf());
}

TEST_F(CrabJigsawTest, ACrabStopsRunningOnArrivalAndPlayOpensOneFrameAfterTheLast) {
  Start(1.0f);
  w.Seconds(1.0f);
  EXPECT_FALSE(Running(1)) << "crab 1 had one unit to walk";
  EXPECT_TRUE(Running(0));
  int frames = 0;
  // The cap of 400 frames makes a crab that never arrives fail the assertion below instead of
  // hanging the test.
  while (Running(0) && frames < 400) {
    w.Frames();
    ++frames;
  }
  ASSERT_FALSE(Running(0));
  EXPECT_FALSE(game->CanDrag) << "not in the frame of the last arrival";
  w.Frames();
  EXPECT_TRUE(game->CanDrag);
  EXPECT_TRUE(game->isStarted);
}

TEST_F(CrabJigsawTest, AWrongDropGlidesBackOntoItsBubbleAndTheHintFollowsTheLowestUnplacedPiece) {
  Start();
  w.Seconds(3.5f);
  ASSERT_TRUE(game->CanDrag);
  Memorize_HandHelper_OnHandler* hand = game->Hand_Helper.Get();
  ASSERT_EQ(hand->dragTruePositions.size(), 1u);
  EXPECT_EQ(hand->dragTruePositions[0].from.Get(), &Piece(0));
  // Piece 0 is still free when piece 1 is placed, so a hint that simply moved on by one after each
  // drop would show up here.
  w.Drag(Piece(1).position(), Slot(1));
  EXPECT_TRUE(game->IsPlaced(1));
  EXPECT_EQ(hand->dragTruePositions[0].from.Get(), &Piece(0)) << "the lowest unplaced piece, not the one dropped";
  // Slot 1 is already filled and the point is off both slots, so this counts as a mistake.
  w.Drag(Piece(0).position(), Slot(1) + Vector3{1, 1, 0});
  EXPECT_EQ(game->Mistakes, 1);
  w.Seconds(1.0f);
  EXPECT_LE(Distance2D(Piece(0).position(), RidePoint(0)), ShapeJigsawCore::kAtHome);
  w.Drag(Piece(0).position(), Slot(0));
  EXPECT_TRUE(game->IsPlaced(0));
  EXPECT_FALSE(hand->HandIsEnable) << "the hint stays off once every piece is placed";
  EXPECT_TRUE(game->isInvokeGameOver);
}

TEST_F(CrabJigsawTest, TheHintHandPressesAndLiftsItsFinger) {
  Start();
  Memorize_HandHelper_OnHandler* hand = game->Hand_Helper.Get();
  auto* renderer = hand->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
  // Gathers the distinct sprites shown over 14 s, skipping frames in which the hand is hidden; the
  // set must hold exactly the two finger looks.
  std::set<const engine::Sprite*> looks;
  for (int frame = 0; frame < 60 * 14; ++frame) {
    w.Frames();
    if (renderer->gameObject().activeInHierarchy()) looks.insert(renderer->sprite().get());
  }
  EXPECT_EQ(looks, (std::set<const engine::Sprite*>{hand->DragUp.get(), hand->DragDown.get()}));
  // Needed beside the set check, since two equal sprites would shrink the expected set to one
  // entry that a hand with a single look could match.
  EXPECT_NE(hand->DragUp, hand->DragDown);
  EXPECT_EQ(w.log.Count("DragUp or DragDown is not set"), 0);
}

}  // namespace
