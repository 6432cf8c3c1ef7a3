// The shape-bubbles game: its rules as tables (the level-to-shape table, the spawn rule, the liquid level, the
// all-but-last draw), and the game on its package: the spawner's rule in flight, the full area, an empty pool, the
// liquid's rise and the end that is not a lock.
#include "games/shapes/bubbles/bubble_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "gamekit/audio_manager.h"
#include "games/shapes/bubbles/memorize_fly_word_game_on_handler.h"
#include "games/shapes/support/shapes_world.h"

namespace {

struct TargetCase {
  int level;
  int target;  // -1: none
};

class TargetTable : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetTable, LevelNumberChoosesTheShape) {
  // The lookup gives an optional, and value_or(-1) folds an absent shape into the target column,
  // so one int covers both kinds of row.
  const auto target = shape_bubbles::TargetForLevel(GetParam().level);
  EXPECT_EQ(target.value_or(-1), GetParam().target);
}

// Levels 0 to 9 reach each of the shapes 0 to 9 exactly once, and -1 and 10 test both sides of
// that range.
INSTANTIATE_TEST_SUITE_P(Shapes, TargetTable,
                         ::testing::Values(TargetCase{0, 5}, TargetCase{1, 7}, TargetCase{2, 6}, TargetCase{3, 1},
                                           TargetCase{4, 4}, TargetCase{5, 2}, TargetCase{6, 0}, TargetCase{7, 9},
                                           TargetCase{8, 3}, TargetCase{9, 8}, TargetCase{-1, -1},
                                           TargetCase{10, -1}));

TEST(BubbleRules, TheTargetWhenNoneIsInFlightElseEveryOtherShape) {
  const std::vector<int> content{3, 5, 5, 0, 9};
  const auto candidates = [](const std::vector<int>& shapes, int target, bool inFlight) {
    // The stale 99 shows that SpawnCandidates replaces what the caller's vector held; if it only
    // appended, 99 would lead each list.
    std::vector<int> out{99};
    shape_bubbles::SpawnCandidates(shapes, target, inFlight, out);
    return out;
  };
  // The results are positions in the content, not shapes: target 5 sits at 1 and 2, and the shapes
  // 3, 0 and 9 sit at 0, 3 and 4.
  EXPECT_EQ(candidates(content, 5, false), (std::vector<int>{1, 2}));
  EXPECT_EQ(candidates(content, 5, true), (std::vector<int>{0, 3, 4}));
  EXPECT_TRUE(candidates({5, 5}, 5, true).empty()) << "content without other shapes";
  EXPECT_TRUE(candidates({}, 5, false).empty());
}

TEST(BubbleRules, FivePopsFillTheSpanAndFurtherPopsGoPastIt) {
  // A pop is worth (0.85 - 0.1) / 5 = 0.15, so one gives 0.1 + 0.15 = 0.25, five give 0.85 and six
  // give 1.0, with no clamp at the top of the span.
  EXPECT_FLOAT_EQ(shape_bubbles::LiquidTarget(0.1f, 0.1f, 0.85f, 5, 1), 0.25f);
  EXPECT_FLOAT_EQ(shape_bubbles::LiquidTarget(0.1f, 0.1f, 0.85f, 5, 5), 0.85f);
  EXPECT_FLOAT_EQ(shape_bubbles::LiquidTarget(0.1f, 0.1f, 0.85f, 5, 6), 1.0f);
  EXPECT_FLOAT_EQ(shape_bubbles::LiquidTarget(0.3f, 0.1f, 0.85f, 0, 3), 0.3f) << "no pops needed: no step";
}

TEST(BubbleRules, IntroAndPraiseClipsAreNeverTheLastOfALongerList) {
  std::vector<std::pair<int, int>> asked;
  // Takes the place of the random draw and returns the highest value below the exclusive bound b.
  // Three clips ask for (0, 2) and get at most 1, so index 2 is out of reach; a single clip asks
  // for (0, 1) and gets 0.
  const auto record = [&](int a, int b) {
    asked.emplace_back(a, b);
    return b - 1;
  };
  EXPECT_EQ(shape_bubbles::AllButLast(3, record), 1);
  EXPECT_EQ(shape_bubbles::AllButLast(1, record), 0);
  // An empty list gives -1 without a draw, which is why only two calls are recorded below.
  EXPECT_EQ(shape_bubbles::AllButLast(0, record), -1);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 2}, {0, 1}}));
}

class ShapeBubblesTest : public ::testing::Test {
 protected:
  // Starts the package at the given level and finds the game component. The seed is set before the
  // part starts, so random choices repeat from run to run, and edit runs last so that a test can
  // override the narrowed start area too.
  void Start(const std::string& levelName, const std::function<void(nlohmann::json&)>& edit = {}) {
    engine::Random::InitState(1);
    nlohmann::json package = ShapesWorld::PackageJson("shapes/shape-bubbles-shapes.package.json");
    // The test world's view is 10 units wide: the start area is narrowed to lie under it.
    auto& start = package["objects"][0]["children"][0]["children"][0]["rectTransform"];
    start["position"] = {0, -6};
    start["sizeDelta"] = {8, 1};
    if (edit) edit(package);
    engine::GameObject* part = w.StartPart(package, "Game", levelName);
    ASSERT_NE(part, nullptr);
    game = part->GetComponent<Memorize_FlyWordGame_OnHandler>();
  }
  // A bubble counts as in flight while it is a child of AreaBloobTransform, whether popped or not,
  // so the list must be read again after frames have run.
  std::vector<Memorize_FlyWordGame_Object*> InFlight() const {
    std::vector<Memorize_FlyWordGame_Object*> out;
    engine::Transform& area = *game->AreaBloobTransform.Get();
    for (int i = 0; i < area.childCount(); ++i) {
      out.push_back(area.GetChild(i)->gameObject().GetComponent<Memorize_FlyWordGame_Object>());
    }
    return out;
  }
  int TargetsInFlight() const {
    int n = 0;
    for (const auto* b : InFlight()) n += b->BloobIndex == game->BloobIndex ? 1 : 0;
    return n;
  }

  ShapesWorld w;
  Memorize_FlyWordGame_OnHandler* game = nullptr;
};

TEST_F(ShapeBubblesTest, LevelSixPlaysTheHexagonOnBalloonZero) {
  Start("6");
  EXPECT_EQ(game->BloobIndex, 0);
  EXPECT_TRUE(game->Ballons[0]->activeSelf());
  EXPECT_FALSE(game->Ballons[5]->activeSelf());
  EXPECT_FLOAT_EQ(game->Steps, (0.85f - 0.1f) / 5.0f);
}

TEST_F(ShapeBubblesTest, AtMostOneTargetIsInFlightAndTheNextOneFollowsOnlyOnceItHasLeft) {
  Start("0");
  ASSERT_EQ(InFlight().size(), 1u);
  EXPECT_EQ(InFlight()[0]->BloobIndex, 5) << "the first bubble is the target";
  engine::Ref<Memorize_FlyWordGame_Object> first(InFlight()[0]);
  bool seenAway = false;
  // The limits are checked in every frame of up to 40 s at 60 frames a second, so even a one-frame
  // overlap of two targets fails.
  for (int frame = 0; frame < 60 * 40; ++frame) {
    w.Frames();
    ASSERT_LE(TargetsInFlight(), 1);
    ASSERT_LE(InFlight().size(), 7u);
    if (first->transform().parent() == game->StartBloobTransform.Get()) seenAway = true;
    if (seenAway && TargetsInFlight() == 1) break;
  }
  EXPECT_TRUE(seenAway) << "the target left the view and went back to the pool";
  EXPECT_EQ(TargetsInFlight(), 1) << "the next target followed";
}

TEST_F(ShapeBubblesTest, APoppedBubbleKeepsItsPlaceInFlightAndAWrongPopIsAMistake) {
  Start("0");
  Memorize_FlyWordGame_Object* target = InFlight()[0];
  for (int frame = 0; frame < 60 * 3 && !target->IsInArea; ++frame) w.Frames();
  w.Seconds(0.5f);
  ASSERT_TRUE(target->IsInArea);
  w.Down(target->transform().position());
  w.Up();
  EXPECT_FLOAT_EQ(game->CorrectClicks, 1.0f);
  // Popping only makes the bubble's own sprite transparent and shows its first child; the object
  // stays under the area, so it still holds back the next target.
  EXPECT_EQ(target->GetComponent<engine::SpriteRenderer>()->color().a, 0.0f);
  EXPECT_TRUE(target->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_EQ(TargetsInFlight(), 1) << "still counted until it leaves";
  w.Seconds(1.0f);
  Memorize_FlyWordGame_Object* other = InFlight()[1];
  for (int frame = 0; frame < 60 * 3 && !other->IsInArea; ++frame) w.Frames();
  w.Seconds(0.5f);
  ASSERT_TRUE(other->IsInArea);
  w.Down(other->transform().position());
  w.Up();
  EXPECT_EQ(game->Mistakes, 1);
  w.Down(other->transform().position());
  w.Up();
  EXPECT_EQ(game->Mistakes, 1) << "a popped bubble cannot be pressed again";
}

// With fewer idle bubbles than MaxBloobInArea the pool runs dry: those spawns are skipped, and spawning resumes
// at a later check once a bubble is back in the pool.
TEST_F(ShapeBubblesTest, AnEmptyPoolSkipsTheSpawnAndTriesAgainLater) {
  Start("0", [](nlohmann::json& p) {
    auto& bubbles = p["objects"][0]["children"][0]["children"][0]["children"];
    // Keeps the first three bubbles of the pool, so three releases empty it.
    bubbles.erase(bubbles.begin() + 3, bubbles.end());
  });
  w.Seconds(3.0f);
  EXPECT_EQ(InFlight().size(), 3u);
  EXPECT_EQ(game->StartBloobTransform->childCount(), 0);
  for (int frame = 0; frame < 60 * 20 && game->StartBloobTransform->childCount() == 0; ++frame) w.Frames();
  ASSERT_GT(game->StartBloobTransform->childCount(), 0);
  engine::Ref<engine::Transform> returned(game->StartBloobTransform->GetChild(0));
  w.Seconds(1.3f);
  EXPECT_EQ(returned->parent(), game->AreaBloobTransform.Get()) << "the returned bubble was released again";
}

TEST_F(ShapeBubblesTest, TheFifthRightPopFillsTheBalloonAndEndsCompleteWithoutLockingPlay) {
  engine::GameObject::Create("Audio")->AddComponent<Game::Asset::AudioManager>();
  Start("0");
  // Calls the right-pop handler directly, which leaves out touches and flight; the fifth call
  // reaches the full level of 0.85.
  for (int i = 0; i < 5; ++i) game->TrueClickChecked();
  EXPECT_FALSE(game->CanClickNewBloobs);
  EXPECT_TRUE(game->Rain->activeSelf());
  w.Seconds(1.0f);
  game->TrueClickChecked();  // a sixth: raises the liquid further and does not end twice
  // Raised after the fifth pop, yet reported as 1 below, so the mistake count is taken later than
  // the moment the balloon fills.
  ++game->Mistakes;
  w.Seconds(3.0f);
  const engine::Transform& liquid = *game->Ballons[5]->GetComponent<Memorize_FlyWordGame_Baloon>()->LiqiudTransform;
  EXPECT_GT(liquid.localScale().y, 0.85f);
  ASSERT_EQ(w.sink->results.size(), 1u);
  EXPECT_TRUE(w.sink->results[0]->isComplete);
  EXPECT_EQ(w.sink->results[0]->mistakeCount, 1);
}

TEST_F(ShapeBubblesTest, AShapeWithoutABalloonLogsAndStaysIdle) {
  Start("0", [](nlohmann::json& p) {
    auto& fields = p["objects"][0]["children"][0]["components"][1]["fields"];
    // Level 0 needs balloon 5, so an empty list leaves it without one.
    fields["Ballons"] = nlohmann::json::array();
  });
  EXPECT_EQ(w.log.Count("cannot start"), 1);
  w.Seconds(3.0f);
  EXPECT_TRUE(InFlight().empty());
}

}  // namespace
