// The gravity ramp lab: the closest-angle rule and the books, the roll judged in the content package.
#include "engine/content/package.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "games/science/gravity/gravity_on_handler.h"
#include "games/science/gravity/gravity_rules.h"
#include "games/science/support/science_lab.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using science::gravity::getClosestInList;

struct ClosestCase {
  std::vector<float> list;
  float number;
  float closest;
};

class ClosestAngleTest : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestAngleTest, PicksTheNearestAndTheLaterOnATie) {
  EXPECT_FLOAT_EQ(getClosestInList(GetParam().list, GetParam().number), GetParam().closest);
}

INSTANTIATE_TEST_SUITE_P(Lists, ClosestAngleTest,
                         ::testing::Values(ClosestCase{{351.637f, 344.629f, 338.34f}, 351.6f, 351.637f},
                                           ClosestCase{{351.637f, 344.629f, 338.34f}, 340.0f, 338.34f},
                                           ClosestCase{{10.0f, 20.0f}, 15.0f, 20.0f},
                                           ClosestCase{{20.0f, 10.0f}, 15.0f, 10.0f},
                                           ClosestCase{{10.0f, 20.0f, 10.0f}, 10.0f, 10.0f},
                                           ClosestCase{{5.0f}, 100.0f, 5.0f}, ClosestCase{{}, 3.0f, 0.0f}));

TEST(GravityRulesTest, AStopOnAMarkerIsNoWin) {
  EXPECT_TRUE(science::gravity::StopsInGoal(5.0f, 4.0f, 6.0f));
  EXPECT_FALSE(science::gravity::StopsInGoal(4.0f, 4.0f, 6.0f));
  EXPECT_FALSE(science::gravity::StopsInGoal(6.0f, 4.0f, 6.0f));
}

// Rolls the lab's current ball and steps until the roll is judged (a win, or a loss, which clears ObjectIsGoing
// again), 20 s at most: whether it was, and the ball's x at the last step before the judgement.
struct Roll {
  bool judged = false;
  float stopX = 0.0f;
};

Roll RollToJudgement(TracingWorld& w, Gravity_OnHandler& game) {
  game.StartGoingBall();
  Roll roll;
  for (int f = 0; f < 1200; ++f) {
    const bool wasGoing = game.ObjectIsGoing;
    roll.stopX = game.Ball->position().x;
    w.Frames();
    if (game.IsGameEnds || (wasGoing && !game.ObjectIsGoing)) {
      roll.judged = true;
      break;
    }
  }
  return roll;
}

class GravityLabTest : public ::testing::Test {
 protected:
  GravityLabTest() {
    engine::Screen::SetResolution(1920, 1080);
    w.camera->SetOrthographicSize(4.5f);
  }
  void Begin() { loaded_.Begin(w, 3); }
  GameObject* Find(const std::string& path) const { return GameObject::FindIncludingInactive("Lab/" + path); }
  float PlankAngle() const { return Find("Ramp/Plank")->transform().localEulerAngles().z; }
  bool RollUntilJudged() { return RollToJudgement(w, *game).judged; }
  GameObject* Ball() const { return &game->Ball->gameObject(); }

  TracingWorld w;
  ScienceLab<Gravity_OnHandler> loaded_{"Gravitytest"};
  GameObject* lab = loaded_.lab;
  Gravity_OnHandler* game = loaded_.game;
};

TEST_F(GravityLabTest, BooksStepThePlankThroughTheBuiltInAnglesAndNoFurther) {
  Begin();
  game->RemoveBook();
  EXPECT_NEAR(PlankAngle(), 351.637f, 1e-3f);
  const float steps[] = {344.629f, 338.34f, 333.092f, 328.015f};
  for (int i = 0; i < 4; ++i) {
    game->AddBook();
    EXPECT_NEAR(PlankAngle(), steps[i], 1e-3f);
    EXPECT_TRUE(Find("Ramp/Books/Book" + std::to_string(i + 1))->activeSelf());
  }
  game->AddBook();
  EXPECT_NEAR(PlankAngle(), 328.015f, 1e-3f);
  game->RemoveBook();
  EXPECT_NEAR(PlankAngle(), 333.092f, 1e-3f);
  EXPECT_FALSE(Find("Ramp/Books/Book4")->activeSelf());
  EXPECT_TRUE(Find("Ramp/Books/Book3")->activeSelf());
}

TEST_F(GravityLabTest, LayoutPutsTheViewOnTheBackgroundsAndTheGroundAtTheirBottom) {
  Begin();
  const Vector3 camAt = w.camera->transform().position();
  EXPECT_NEAR(camAt.x, 0.0f, 1e-4f);
  EXPECT_NEAR(camAt.y, 0.0f, 1e-4f);
  EXPECT_NEAR(camAt.z, 0.0f, 1e-4f);
  const Vector3 rampAt = Find("Ramp")->transform().position();
  EXPECT_NEAR(rampAt.x, 2.0f * -6.0f + 8.0f, 1e-4f);
  EXPECT_NEAR(rampAt.y, -4.5f + 1.5f, 1e-4f);
  const auto bounds = Find("Backgrounds/Panel1")->GetComponent<engine::BoxCollider2D>()->bounds();
  EXPECT_NEAR(bounds.min().y, -4.5f, 1e-4f);
  EXPECT_NEAR(Find("Ui/BtnStart")->transform().position().x, 8.0f, 1e-3f);
  EXPECT_EQ(Ball()->name(), "SmallBall(Clone)");
  // The ball waits on its holder, shown: no roll was judged before the layout moved the ramp left of the middle.
  w.Frames(30);
  EXPECT_TRUE(Ball()->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_FALSE(game->ObjectIsGoing);
  EXPECT_EQ(Ball()->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);
}

// Before Go, and again after a lost roll, the ball rests on the plank at every stack: its bottom on the plank's top
// face (the plank 0.2 thick, the small ball's radius 0.25), not hanging over it.
TEST_F(GravityLabTest, TheBallWaitsOnThePlankAtEveryStackAndAfterALostRoll) {
  Begin();
  const auto gap = [this] {
    const Vector3 local = Find("Ramp/Plank")->transform().InverseTransformPoint(Ball()->transform().position());
    return local.y - 0.1f - 0.25f;
  };
  for (int books = 0; books <= 4; ++books) {
    EXPECT_NEAR(gap(), 0.0f, 0.01f) << books << " books";
    if (books < 4) game->AddBook();
  }
  ASSERT_TRUE(RollUntilJudged());  // four books roll past the goal
  ASSERT_FALSE(game->IsGameEnds);
  EXPECT_NEAR(gap(), 0.0f, 0.01f) << "after the lost roll";
}

TEST_F(GravityLabTest, TwoBooksRollTheBallIntoTheGoalAndTheWinIsFinal) {
  Begin();
  for (int i = 0; i < 2; ++i) game->AddBook();
  ASSERT_TRUE(RollUntilJudged());
  EXPECT_TRUE(game->IsGameEnds);
  EXPECT_EQ(engine::Color32(Find("Ramp/Goal")->GetComponent<engine::ParticleSystem>()->main().startColor),
            engine::Color32(23, 145, 0, 255));
  EXPECT_EQ(engine::Color32(Find("Ramp/Goal/Sparkle")->GetComponent<engine::ParticleSystem>()->main().startColor),
            engine::Color32(23, 145, 0, 255));
  EXPECT_TRUE(Find("WinEffect")->GetComponent<engine::ParticleSystem>()->isPlaying());
  // The camera comes back from the goal to the whole lab (GravityViewTest: all of it in the view, the ball too);
  // nothing is judged again and the start, book and ball buttons stay hidden.
  ASSERT_GT(w.camera->transform().position().x, 1.0f);
  w.Frames(600);
  EXPECT_LE(engine::Vector2(w.camera->transform().position().x, w.camera->transform().position().y).magnitude(), 0.5f);
  EXPECT_TRUE(game->IsGameEnds);
  EXPECT_FALSE(Find("Ui/BtnStart")->activeSelf());
  EXPECT_FALSE(Find("Ui/Buttons")->activeSelf());
}

TEST_F(GravityLabTest, AShortRollPutsTheBallBackSeenAndShowsStartOnceTheCameraIsBack) {
  Begin();
  ASSERT_TRUE(RollUntilJudged());
  EXPECT_FALSE(game->IsGameEnds);
  EXPECT_EQ(Ball()->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Static);
  EXPECT_TRUE(Ball()->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_FALSE(Ball()->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_NEAR(Ball()->transform().localPosition().magnitude(), 0.0f, 1e-5f);
  bool shownWhileAway = false;
  for (int f = 0; f < 600 && !Find("Ui/BtnStart")->activeSelf(); ++f) {
    w.Frames();
    const Vector3 camAt = w.camera->transform().position();
    shownWhileAway |= Find("Ui/BtnStart")->activeSelf() && engine::Vector2(camAt.x, camAt.y).magnitude() > 0.5f;
  }
  EXPECT_TRUE(Find("Ui/BtnStart")->activeSelf());
  EXPECT_FALSE(shownWhileAway);

  // Rolled again with two books: the same ball, shown and solid again, now wins.
  for (int i = 0; i < 2; ++i) game->AddBook();
  ASSERT_TRUE(RollUntilJudged());
  EXPECT_TRUE(game->IsGameEnds);
}

TEST_F(GravityLabTest, ChangeBallCyclesThroughTheListAndReusesABallMadeBefore) {
  Begin();
  GameObject* small = Ball();
  game->ChangeBall();
  EXPECT_EQ(Ball()->name(), "BigBall(Clone)");
  EXPECT_FALSE(small->activeSelf());
  EXPECT_FALSE(game->ballsLists[0].isChecked);
  EXPECT_TRUE(game->ballsLists[1].isChecked);
  game->ChangeBall();
  EXPECT_EQ(Ball(), small);
  EXPECT_TRUE(small->activeSelf());
  EXPECT_NEAR(small->transform().localPosition().magnitude(), 0.0f, 1e-5f);
  EXPECT_EQ(Find("Ramp/Plank/BallPos")->transform().childCount(), 2);
}

// A ball chosen again after books tilt the plank, or after a lost roll, waits on the plank's holder and is drawn.
TEST_F(GravityLabTest, ABallChosenAgainWaitsOnThePlankSeenAfterBooksAndAfterALostRoll) {
  Begin();
  GameObject* small = Ball();
  for (int i = 0; i < 2; ++i) game->AddBook();
  game->ChangeBall();
  game->ChangeBall();
  ASSERT_EQ(Ball(), small);
  const Vector3 holder = Find("Ramp/Plank/BallPos")->transform().position();
  EXPECT_NEAR((small->transform().position() - holder).magnitude(), 0.0f, 1e-4f);
  EXPECT_TRUE(small->GetComponent<engine::SpriteRenderer>()->enabled());

  game->RemoveBook();
  game->RemoveBook();
  ASSERT_TRUE(RollUntilJudged());
  ASSERT_FALSE(game->IsGameEnds);
  game->ChangeBall();
  game->ChangeBall();
  EXPECT_EQ(Ball(), small);
  EXPECT_NEAR(small->transform().localPosition().magnitude(), 0.0f, 1e-5f);
  EXPECT_TRUE(small->GetComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(GravityLabTest, ASingleBallStaysChosenWhenChanged) {
  ASSERT_NE(game, nullptr);
  game->ballsLists.resize(1);
  Begin();
  game->ChangeBall();
  EXPECT_TRUE(game->ballsLists[0].isChecked);
}


// The lab set up in a world of its own on a screen of the given size, with that many books put in.
struct LabOnScreen {
  LabOnScreen(int width, int height, int books) {
    engine::Screen::SetResolution(width, height);
    w.camera->SetOrthographicSize(4.5f);
    loaded = std::make_unique<ScienceLab<Gravity_OnHandler>>("Gravitytest");
    loaded->Begin(w, 3);
    game = loaded->game;
    for (int i = 0; game != nullptr && i < books; ++i) game->AddBook();
  }
  TracingWorld w;
  std::unique_ptr<ScienceLab<Gravity_OnHandler>> loaded;
  Gravity_OnHandler* game = nullptr;
};

// What the child plays with lies whole in the view whenever the view stands still: before Go at every stack, and
// after each roll once the camera is back, after a loss and after the win (left on the goal, the view's left edge
// cut the plank and the lowest books for good).
class GravityViewTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// Every drawn part of the ramp (books, plank, the ball, the goal's posts) outside the camera's view.
std::string RampPartsOutOfView(const engine::Camera& camera) {
  const Vector3 at = camera.transform().position();
  const float halfHeight = camera.orthographicSize(), halfWidth = halfHeight * camera.aspect();
  constexpr float kSlack = 1e-3f;
  std::string out;
  const GameObject* ramp = GameObject::FindIncludingInactive("Lab/Ramp");
  for (auto* sprite : ramp->GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!sprite->enabled()) continue;
    const auto b = sprite->bounds();
    if (b.min().x < at.x - halfWidth - kSlack || b.max().x > at.x + halfWidth + kSlack ||
        b.min().y < at.y - halfHeight - kSlack || b.max().y > at.y + halfHeight + kSlack) {
      out += " " + sprite->gameObject().name() + " (x " + std::to_string(b.min().x) + " to " +
             std::to_string(b.max().x) + ", the view from " + std::to_string(at.x - halfWidth) + ")";
    }
  }
  return out;
}

// Steps until the camera has stood still for half a second (20 s at most).
void UntilTheCameraRests(TracingWorld& w) {
  Vector3 last = w.camera->transform().position();
  for (int f = 0, still = 0; f < 1200 && still < 30; ++f) {
    w.Frames();
    const Vector3 now = w.camera->transform().position();
    still = (now - last).magnitude() < 1e-5f ? still + 1 : 0;
    last = now;
  }
}

TEST_P(GravityViewTest, TheRampLiesWholeInTheViewBeforeGoAndOnceTheCameraRestsAfterEveryRoll) {
  for (int books = 0; books <= 4; ++books) {
    LabOnScreen lab(GetParam().first, GetParam().second, books);
    TracingWorld& w = lab.w;
    Gravity_OnHandler* game = lab.game;
    EXPECT_EQ(RampPartsOutOfView(*w.camera), "") << books << " books, before Go";
    ASSERT_TRUE(RollToJudgement(w, *game).judged) << books << " books";
    const bool won = game->IsGameEnds;
    UntilTheCameraRests(w);
    EXPECT_EQ(RampPartsOutOfView(*w.camera), "") << books << " books, after " << (won ? "the win" : "the loss");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GravityViewTest,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{2400, 1080},
                                           std::pair{2048, 1536}),
                         [](const auto& screen) {
                           return std::to_string(screen.param.first) + "x" + std::to_string(screen.param.second);
                         });

// The ramp grows with the screen's width (its scale is aspect / 1.7777) while the ball's drag does not, so the same
// stack rolls the ball to a different place on each screen. The goal is placed so that on every common screen
// exactly one stack wins, and every stop lies clear of the markers (a roll varies a little with the frame it starts
// on, and the app's frames are not the test's).
struct GoalCase {
  int width, height;
  int winningBooks;
};

class GravityGoalTest : public ::testing::TestWithParam<GoalCase> {};

TEST_P(GravityGoalTest, ExactlyOneStackRollsTheBallIntoTheGoalClearOfTheMarkers) {
  constexpr float kClearance = 0.05f;
  std::vector<int> winners;
  for (int books = 0; books <= 4; ++books) {
    LabOnScreen lab(GetParam().width, GetParam().height, books);
    TracingWorld& w = lab.w;
    Gravity_OnHandler* game = lab.game;
    const float stopX = RollToJudgement(w, *game).stopX;
    if (game->IsGameEnds) winners.push_back(books);
    const auto x = [](const char* path) { return GameObject::FindIncludingInactive(path)->transform().position().x; };
    for (const char* marker : {"Lab/Ramp/Goal/LeftMarker", "Lab/Ramp/Goal/RightMarker"}) {
      EXPECT_GT(std::abs(stopX - x(marker)), kClearance) << books << " books: the ball stops at " << stopX
                                                         << ", next to " << marker << " at " << x(marker);
    }
  }
  EXPECT_EQ(winners, std::vector<int>{GetParam().winningBooks});
}

INSTANTIATE_TEST_SUITE_P(Screens, GravityGoalTest,
                         ::testing::Values(GoalCase{1920, 1080, 2}, GoalCase{2340, 1080, 3}, GoalCase{2400, 1080, 3},
                                           GoalCase{2048, 1536, 1}),
                         [](const auto& screen) {
                           return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

}  // namespace
