// The laser-ship game on its package: the laser meeting a hole edge as a solid contact, wrong and right choices,
// steering and the ship's return, the hint, the end after five right choices, meteors, and bad designer data.
#include "games/shapes/laser_ship/space_trace.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/rigidbody2d.h"
#include "engine/random.h"
#include "games/shapes/laser_ship/shahab.h"
#include "games/shapes/support/app_view_touch.h"

namespace {

using engine::Vector3;

// Runs the real package in a test world and plays it through touches or by calling ChoosedOne
// directly. A test normally calls Start, then WaitForHoles, because the helpers that look up holes
// need a risen round.
class LaserShipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::InitState(7);
  }
  void Start(const std::string& level = "3", bool dynamicLaser = true) {
    nlohmann::json package = ShapesWorld::PackageJson("shapes/laser-ship-shapes.package.json");
    // The body type is changed in the JSON before the part is built. The laser is reached by
    // position, as the ship's first child and that child's second component, so reordering the
    // package breaks this edit.
    if (!dynamicLaser) {
      for (auto& child : package["objects"][0]["children"][0]["children"]) {
        if (child["name"] != "Ship") continue;
        child["children"][0]["components"][1]["fields"]["bodyType"] = "Kinematic";
      }
    }
    engine::GameObject* part = w.StartPart(package, "Game", level);
    ASSERT_NE(part, nullptr);
    game = part->GetComponent<SpaceTrace>();
  }
  void Down(Vector3 at) { touch.Down(at); }
  void Move(Vector3 at) { touch.Move(at); }
  void Up() { touch.Up(); }
  // Press on the ship and steer it along the straight line to `to` in `steps` moves (a touch left down).
  void SteerTo(Vector3 to, int steps = 10) {
    // The path starts at the ship's current position, so the press lands on its collider wherever
    // an earlier call left it. The last step has fraction 1 and ends exactly on the target; the
    // caller lifts the finger with Up.
    const Vector3 from = Ship();
    Down(from);
    Move(from + Vector3(0.05f, 0, 0));  // a held (moving) frame on the ship's collider starts the steering
    for (int i = 1; i <= steps; ++i) Move(Vector3::Lerp(from, to, static_cast<float>(i) / steps));
  }
  // Waits until the holes of a round have risen and input is open.
  void WaitForHoles() {
    // Allows 600 frames, ten seconds at 60 frames a second. A risen named hole is not enough: both
    // flags must also be clear, or the ship would not yet accept steering.
    for (int i = 0; i < 60 * 10; ++i) {
      Hole* named = game->holes[static_cast<std::size_t>(game->TrueIndex)].Get();
      if (!game->JustMoveCharacter && !game->isRunning && named->isCorrectOne && named->isOut) return;
      w.Frames();
    }
    FAIL() << "no holes rose";
  }
  Vector3 Ship() const { return game->character->transform().position(); }
  Hole& NamedHole() const { return *game->holes[static_cast<std::size_t>(game->TrueIndex)].Get(); }
  Hole& WrongHole() const {
    // Takes the first risen hole that is not the named one. A hole that has sunk after a wrong
    // choice is passed over, so a later call gives another one.
    for (const auto& hole : game->holes) {
      if (!hole->isCorrectOne && hole->isOut) return *hole.Get();
    }
    throw std::runtime_error("no wrong hole");
  }

  ShapesWorld w;
  // Built from w, so it must stay declared after it.
  AppViewTouch touch{w};
  SpaceTrace* game = nullptr;
};

TEST_F(LaserShipTest, TheLaserBeamMeetsTheHoleEdgeAsASolidContactAndChoosesTheHole) {
  Start();
  WaitForHoles();
  const float x = NamedHole().transform().position().x;
  SteerTo({x, 0.5f});
  EXPECT_TRUE(game->laserAnimator->GetBool("IsNear"));
  EXPECT_EQ(game->laserPlace->sprite(), game->laserOn);
  // Keeping x on the hole and only lowering the ship brings the beam down onto the edge. The
  // counter starts at 5 and drops by one for each right choice.
  SteerTo({x, -1.0f}, 5);
  EXPECT_EQ(game->correctCounter, 4) << "the beam's contact with the edge chose the named hole";
  EXPECT_TRUE(game->isRunning);
  EXPECT_EQ(game->Mistakes, 0);
  Up();
}

// Counterpart of the test above, with the same path but a kinematic body. The counter staying at 5
// shows that the physics contact makes the choice, not the ship being near.
TEST_F(LaserShipTest, AKinematicLaserWouldNeverTouchTheStaticEdges) {
  Start("3", false);
  WaitForHoles();
  const float x = NamedHole().transform().position().x;
  SteerTo({x, 0.5f});
  SteerTo({x, -1.0f}, 5);
  EXPECT_EQ(game->correctCounter, 5) << "the engine reports no solid contact between two bodies that are not dynamic";
  Up();
}

TEST_F(LaserShipTest, AHolePictureExactlyFourUnitsAwaySwitchesTheLaserOnAndOneAt401DoesNot) {
  Start();
  WaitForHoles();
  const Vector3 p2(-2, 1, 0);
  const Vector3 p3(-2, 2, 0);
  SteerTo(p2, 3);
  const Vector3 ship = Ship();
  // Every hole far away but hole 0, whose picture (0.6 above the hole while risen) lies `d` to the ship's right.
  const auto placeAt = [&](float d) {
    // The other holes go far out of reach, so that only hole 0 can switch the laser on.
    for (std::size_t i = 1; i < game->holes.size(); ++i) game->holes[i]->transform().SetPosition({100, 100, 0});
    game->holes[0]->transform().SetPosition(ship + Vector3(d, -0.6f, 0));
    // Moving holes by hand does not steer the ship, so it goes away and back to p2. The reach is
    // then worked out again with the ship at the same spot.
    Move(p3);
    Move(p2);
    ASSERT_EQ(Ship(), ship);
    // The picture must be level with the ship for d to be the whole distance. A height difference
    // of 0.1 would make 4 into about 4.001 and turn the inclusive case into a miss.
    ASSERT_FLOAT_EQ(game->holes[0]->spriteRenderer->transform().position().y, ship.y);
  };
  placeAt(4.0f);
  EXPECT_TRUE(game->laserAnimator->GetBool("IsNear"));
  EXPECT_EQ(game->laserPlace->sprite(), game->laserOn);
  placeAt(4.01f);
  EXPECT_FALSE(game->laserAnimator->GetBool("IsNear"));
  EXPECT_EQ(game->laserPlace->sprite(), game->laserOff);
  Up();
}

TEST_F(LaserShipTest, AWrongHoleSinksAloneAndCountsOneMistake) {
  Start();
  WaitForHoles();
  Hole& wrong = WrongHole();
  game->ChoosedOne(&wrong);
  EXPECT_EQ(game->Mistakes, 1);
  EXPECT_FALSE(wrong.isOut);
  int risen = 0;
  for (const auto& hole : game->holes) risen += hole->isOut ? 1 : 0;
  EXPECT_EQ(risen, 3);
  EXPECT_FALSE(game->isRunning) << "the round goes on";
  // The second choice of the same hole finds it already sunk, so the mistake count must stay at 1.
  game->ChoosedOne(&wrong);
  EXPECT_EQ(game->Mistakes, 1) << "a sunk hole only switches the laser on";
}

// A sunk hole draws no item under it: not after a wrong choice, not between rounds, not through the win (the
// package's sunk state shrinks the flying part to nothing; the rise gives it back its size).
TEST_F(LaserShipTest, ASunkHoleShowsNoItemBetweenRoundsAndThroughTheWin) {
  const auto expectItemsOnlyWhereRisen = [this](const char* when) {
    for (const auto& hole : game->holes) {
      const float scale = hole->hobab->localScale().x;
      // The item's scale is compared with the hole's own isOut flag, so the same check serves any
      // mix of risen and sunk holes.
      if (hole->isOut) {
        EXPECT_FLOAT_EQ(scale, 1.0f) << when << ": a risen hole shows its item";
      } else {
        EXPECT_FLOAT_EQ(scale, 0.0f) << when << ": a sunk hole shows no item";
      }
    }
  };
  Start();
  WaitForHoles();
  game->ChoosedOne(&WrongHole());
  w.Frames(2);
  expectItemsOnlyWhereRisen("after a wrong choice");
  for (int round = 0; round < 5; ++round) {
    WaitForHoles();
    w.Frames(2);
    expectItemsOnlyWhereRisen("risen");
    game->ChoosedOne(&NamedHole());
    // The pause must outlast the sinking yet end before the next round rises, since the loop below
    // expects every hole to be down.
    w.Seconds(1.5f);  // the flight is over, the other holes have sunk
    expectItemsOnlyWhereRisen("between rounds");
    for (const auto& hole : game->holes) EXPECT_FALSE(hole->isOut);
  }
  // Together with the 1.5 s above this is 4.5 s after the fifth choice, still before the part ends
  // at 5 s.
  w.Seconds(3.0f);
  expectItemsOnlyWhereRisen("the win");
}

TEST_F(LaserShipTest, SteeringStopsTwoUnitsInsideTheViewAndTheShipReturnsAtEightUnitsASecond) {
  Start();
  WaitForHoles();
  SteerTo({7.9f, 4.4f});
  EXPECT_FLOAT_EQ(Ship().x, 6.0f);
  EXPECT_FLOAT_EQ(Ship().y, 2.7f);
  const float away = Vector3::Distance(Ship(), game->basePosition);
  Up();
  EXPECT_TRUE(game->isRunning);
  w.Frames(30);
  // Up runs one frame itself, so 31 frames have passed: 8 * 31 / 60 is about 4.13 units. A single
  // frame is 0.13 units, so the tolerance of 0.05 would notice one frame too many or too few.
  EXPECT_NEAR(Vector3::Distance(Ship(), game->basePosition), away - 8.0f * 31.0f / 60.0f, 0.05f);
  const Vector3 returning = Ship();
  Down({-3, 0, 0});
  Move({-3.5f, 0, 0});
  EXPECT_NE(Ship(), Vector3(-3.5f, 0, 0)) << "steering is ignored until the ship is home";
  // The ship must keep closing in on its base during the new touch, which shows that the touch
  // neither steers nor halts the return.
  EXPECT_LT(Vector3::Distance(Ship(), game->basePosition), Vector3::Distance(returning, game->basePosition));
  Up();
  w.Seconds(1.0f);
  EXPECT_EQ(Ship(), game->basePosition);
  EXPECT_FALSE(game->isRunning);
}

TEST_F(LaserShipTest, AfterFourIdleSecondsTheHandShowsTheNamedHole) {
  Start();
  WaitForHoles();
  // The idle time counts from the moment input opens, which is when WaitForHoles returns. The
  // checks at 3.9 s and 4.1 s enclose the four-second limit.
  w.Seconds(3.9f);
  EXPECT_FALSE(game->helpingHand->isRunning);
  w.Seconds(0.2f);
  EXPECT_TRUE(game->helpingHand->isRunning);
  EXPECT_EQ(game->helpingHand->randIndex, game->TrueIndex);
  SteerTo({0, 1.0f}, 2);
  EXPECT_FALSE(game->helpingHand->isRunning) << "a held frame stops it";
  Up();
}

TEST_F(LaserShipTest, TheFifthRightChoiceEndsThePartFiveSecondsLaterWithTheMistakes) {
  Start();
  WaitForHoles();
  game->ChoosedOne(&WrongHole());
  for (int round = 0; round < 5; ++round) {
    WaitForHoles();
    const int level = 3;
    bool levelItemRose = false;
    for (const auto& hole : game->holes) {
      // The sprite alone does not count; the hole showing it must also be risen. The level's item
      // has to be there each round, even when another item is named.
      levelItemRose |= hole->spriteRenderer->sprite() == game->items[level].sprite && hole->isOut;
    }
    EXPECT_TRUE(levelItemRose) << "round " << round;
    game->ChoosedOne(&NamedHole());
    ASSERT_EQ(game->correctCounter, 4 - round);
    // No pause follows the fifth choice, so the 4.9 s and 5.1 s checks below are measured from
    // that choice.
    if (round < 4) w.Seconds(1.0f);
  }
  w.Seconds(4.9f);
  EXPECT_TRUE(w.sink->results.empty());
  for (const auto& hole : game->holes) EXPECT_FALSE(hole->isOut) << "no new holes after the last one";
  w.Seconds(0.2f);
  ASSERT_EQ(w.sink->results.size(), 1u);
  EXPECT_EQ(w.sink->results[0]->mistakeCount, 1);
  EXPECT_NE(game->transform().Find("Praise(Clone)"), nullptr);
}

TEST_F(LaserShipTest, ALevelNameThatIsNoItemLeavesTheGameIdle) {
  // The package has ten items, 0 to 9, so 10 is the first index past the end.
  Start("10");
  w.Seconds(3.0f);
  EXPECT_TRUE(w.log.Contains("SpaceTrace cannot start: the level's item 10 is not an index of items (10)"));
  for (const auto& hole : game->holes) EXPECT_FALSE(hole->isOut);
  EXPECT_TRUE(game->JustMoveCharacter);
}

TEST_F(LaserShipTest, AMeteorCrossesFromOneEdgeToAnotherAndGoes) {
  // Start: top edge at t 0.5, pushed up by 2; end: bottom edge at t 0.5, pushed down by 1; speed 6.
  engine::Random::Script({1, 1, 0.5, 2, 1, 2, 0.5, 1, 6});
  engine::GameObject* meteor = engine::GameObject::Create("Meteor");
  auto* shahab = meteor->AddComponent<Shahab>();
  w.Frames();
  // The view's top and bottom lie at 4.5 and -4.5, so the pushes of 2 and 1 give 6.5 and -5.5.
  EXPECT_EQ(shahab->startPos, Vector3(0, 6.5f, 0));
  EXPECT_EQ(shahab->endPos, Vector3(0, -5.5f, 0));
  // One frame at speed 6 covers 0.1 units, of which about 0.064 is along z, so the tolerance of
  // 0.1 allows for the move already made.
  EXPECT_NEAR(meteor->transform().position().z, -10.0f, 0.1f) << "it starts at the camera's depth";
  EXPECT_FLOAT_EQ(shahab->Speed, 6.0f);
  // The path includes the depth from -10 to 0: the root of 144 + 100 is about 15.62 units. The
  // first wait stops some 0.5 units short, and the extra 0.15 s covers 0.9 units, enough to
  // arrive.
  const float length = Vector3::Distance(Vector3(0, 6.5f, -10), shahab->endPos);
  // The reference reads as null once the object is destroyed, which the raw pointer cannot show.
  const engine::Ref<engine::GameObject> ref(meteor);
  w.Seconds((length - 0.5f) / 6.0f);
  EXPECT_NE(ref.Get(), nullptr);
  w.Seconds(0.15f);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LaserShipTest, TheLaserBodyIsDynamicSoItsContactsAreReported) {
  Start();
  auto* laser = game->character->transform().Find("Laser")->gameObject().GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(laser->bodyType(), engine::RigidbodyType2D::Dynamic);
  // A dynamic body would otherwise fall or be pushed by the edges it meets. Freezing it and
  // removing gravity keeps it in its place on the ship while contacts are still reported.
  EXPECT_EQ(laser->constraints(), engine::RigidbodyConstraints2D::FreezeAll) << "contacts never push it";
  EXPECT_FLOAT_EQ(laser->gravityScale(), 0.0f);
}

}  // namespace
