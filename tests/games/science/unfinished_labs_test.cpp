// The unfinished friction and senses labs: the ground's edge tables, the pair drawn for the panel, the particles
// spread to the screen's width, and the friction ball in its package.
#include "engine/content/package.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/screen.h"
#include "engine/ui/image.h"
#include "games/science/friction/friction_lab.h"
#include "games/science/friction/friction_rules.h"
#include "games/science/senses/sense_lab.h"
#include "games/science/senses/sense_rules.h"
#include "games/science/support/science_lab.h"
#include "games/tracing/support/tracing_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

// One row: a count for each edge, in edge order, and the index expected back, where -1 means that
// no edge qualifies.
struct FlagCase {
  std::vector<int> counts;
  int flag;
};

class FlagEdgeTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagEdgeTest, TheFlagIsTheEdgeBelowTheRunningSmallestCount) {
  EXPECT_EQ(science::friction::FlagEdgeIndex(GetParam().counts), GetParam().flag);
}

// The first count is only the starting value, so {2, 5, 3} gives -1. In {5, 3, 2} the smallest
// falls to 3 at edge 1 and to 2 at edge 2, and the last fall wins. A leading 0 does not stay the
// smallest: {0, 4, 2} still gives 2. An empty list gives -1.
INSTANTIATE_TEST_SUITE_P(Counts, FlagEdgeTest,
                         ::testing::Values(FlagCase{{5, 2, 3}, 1}, FlagCase{{2, 5, 3}, -1}, FlagCase{{5, 3, 2}, 2},
                                           FlagCase{{0, 4, 2}, 2}, FlagCase{{}, -1}));

// One row: the x values of each edge's points, and the index expected back, or -1 for none.
struct EndCase {
  std::vector<std::vector<float>> xs;
  int end;
};

class EndEdgeTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndEdgeTest, TheEndIsTheEdgeThatRaisedTheRunningLargestXLast) {
  EXPECT_EQ(science::friction::EndEdgeIndex(GetParam().xs), GetParam().end);
}

// Edge 0 only sets the starting largest x, and a tie does not raise it: {5, 10} after {0, 10}
// gives -1, while {10, 12} gives 1. In the third row edge 1 raises -4 to 8, and the 5s of edge 2
// change nothing.
INSTANTIATE_TEST_SUITE_P(Points, EndEdgeTest,
                         ::testing::Values(EndCase{{{0, 10}, {10, 12}}, 1}, EndCase{{{0, 10}, {5, 10}}, -1},
                                           EndCase{{{-8, -6, -4}, {-4, 0, 8}, {5, 5}}, 1},
                                           EndCase{{{0, 0, 3}, {1}}, -1}));

TEST(SensePairTest, AAbbEntriesNeverShowTheLastAndAlwaysPairAnAWithEntryTwo) {
  const std::vector<std::string> kinds{"A", "A", "B", "B"};
  std::set<std::pair<int, int>> seen;
  for (int seed = 0; seed < 9; ++seed) {
    int calls = 0;
    // The picker is asked for a number below 3, one less than the four entries, so index 3 can't
    // come up. Steps of 2 modulo 3 visit each index: seed 1 draws 1, then 0 (the same kind, so
    // drawn again), then 2.
    const auto pair = science::senses::DrawPair(kinds, [&](int n) {
      EXPECT_EQ(n, 3);
      return (seed + 2 * calls++) % n;
    });
    EXPECT_NE(kinds[static_cast<std::size_t>(pair.first)], kinds[static_cast<std::size_t>(pair.second)]);
    // Of entries 0 to 2 only entry 2 is a "B", so a mixed pair holds it exactly once, on either
    // side.
    EXPECT_TRUE((pair.first == 2) != (pair.second == 2));
    EXPECT_NE(pair.first, 3);
    EXPECT_NE(pair.second, 3);
    seen.insert(pair);
  }
  EXPECT_GT(seen.size(), 1u);
}

// With a single kind no second draw can differ from the first, so only the cap ends the loop.
TEST(SensePairTest, OneKindEndsAfterTheCapWithTheLastDraw) {
  int calls = 0;
  const auto pair = science::senses::DrawPair({"A", "A", "A"}, [&](int) { return calls++ % 2; });
  // One draw for the first entry, then kMaxPairDraws for the second. The last call sees calls
  // equal to kMaxPairDraws, which gives the remainder expected below.
  EXPECT_EQ(calls, science::senses::kMaxPairDraws + 1);
  EXPECT_EQ(pair.second, (science::senses::kMaxPairDraws) % 2);
}

class SensesLabTest : public ::testing::Test {
 protected:
  // The loader is a local, so its shared package pointer is copied to the fixture to outlive it. A
  // test calls this itself, which lets it set the screen first.
  void Load() {
    ScienceLab<Dividur_SenseGame_OnHandler> loaded("Eyesight");
    package_ = loaded.package;
    lab = loaded.lab;
    game = loaded.game;
  }

  // Declared first, so the world exists before a lab is loaded and is destroyed after the package
  // pointer is released.
  TracingWorld w;
  std::shared_ptr<const engine::content::LoadedPackage> package_;
  GameObject* lab = nullptr;
  Dividur_SenseGame_OnHandler* game = nullptr;
};

// The factor 1.125 equals 2 divided by 16/9. It applies to y as well as x: -6 becomes -6.75 and
// 3.5 becomes 3.9375.
TEST_F(SensesLabTest, OnATwoToOneScreenTheLightsSpreadBy1125AndThePanelShowsTwoKinds) {
  engine::Screen::SetResolution(2000, 1000);
  Load();
  ASSERT_NE(game, nullptr);
  game->InitLevel(std::make_shared<LevelAsset>());  // keeps the record; the set-up runs when the lab starts
  game->StartGame();
  lab->SetActive(true);
  w.Frames(2);
  EXPECT_NEAR(GameObject::Find("Lab/Lights/Light0")->transform().localPosition().x, -6.0f * 1.125f, 1e-4f);
  EXPECT_NEAR(GameObject::Find("Lab/Lights/Light1")->transform().localPosition().y, 3.5f * 1.125f, 1e-4f);
  // These must stop the test on failure: -1 means nothing is shown, and cast to size_t it would
  // index far outside the list.
  ASSERT_GE(game->shownA, 0);
  ASSERT_GE(game->shownB, 0);
  EXPECT_LT(game->shownA, 3);
  EXPECT_LT(game->shownB, 3);
  EXPECT_NE(game->soundableObjects[static_cast<std::size_t>(game->shownA)].Type,
            game->soundableObjects[static_cast<std::size_t>(game->shownB)].Type);
  EXPECT_EQ(GameObject::Find("Lab/Ui/Panel/Pair/First")->GetComponent<engine::Image>()->sprite(),
            game->soundableObjects[static_cast<std::size_t>(game->shownA)].Sprite);
}

TEST_F(SensesLabTest, TooFewEntriesAreLoggedAndNothingIsShown) {
  Load();
  ASSERT_NE(game, nullptr);
  // Shortened before the lab is activated, because the set-up reads the list when the lab starts.
  game->soundableObjects.resize(1);
  lab->SetActive(true);
  w.Frames(2);
  EXPECT_EQ(game->shownA, -1);
  EXPECT_TRUE(w.log.Contains("needs two soundableObjects"));
}

TEST(FrictionLabTest, TheGroundKeepsTheFlagAndEndEdgesAndTheBallBecomesATriggerAtTheFlag) {
  TracingWorld w;
  std::string error;
  auto package =
      engine::content::LoadPackageFile(KIDLEARN_CONTENT_DIR "/levels/science/Friction.package.json", {}, &error);
  ASSERT_NE(package, nullptr) << error;
  engine::content::InstantiatePackage(*package);
  auto* ground = GameObject::Find("Lab/Ground")->GetComponent<Dividur_FrictionLeraning_Ground>();
  // Stops here on another size, since the checks below index edges 0 to 2.
  ASSERT_EQ(ground->edgeColliders.size(), 3u);
  EXPECT_EQ(ground->flagedge.Get(), ground->edgeColliders[2].Get());
  EXPECT_EQ(ground->endedge.Get(), ground->edgeColliders[1].Get());
  EXPECT_EQ(ground->startedge.Get(), ground->edgeColliders[0].Get());
  EXPECT_FALSE(ground->edgeColliders[0]->enabled());
  EXPECT_TRUE(ground->edgeColliders[1]->enabled());
  auto* ball = GameObject::Find("Lab/Ball")->GetComponent<engine::CircleCollider2D>();
  w.Frames(5);
  // Still solid after five frames, so the trigger seen later comes from the ball's run and not
  // from the package.
  EXPECT_FALSE(ball->isTrigger());
  // Ends as soon as the ball turns into a trigger; the limit of 300 frames keeps a ball that never
  // arrives from hanging the test, and the next check then fails.
  for (int f = 0; f < 300 && !ball->isTrigger(); ++f) w.Frames();
  EXPECT_TRUE(ball->isTrigger());
  EXPECT_TRUE(w.log.Contains("Detect Ball"));
}

}  // namespace
