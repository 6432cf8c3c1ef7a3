// The feed-the-aliens game on its shapes package: a world with a camera (100 pixels a unit), the package's game
// part started as the part sequencer starts it, touches as the driver gives them, and a sink for the result.
#include "games/shapes/feed_the_aliens/feed_the_aliens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "gamekit/level/partial_level.h"
#include "games/shapes/support/shapes_world.h"

namespace {

class FeedTheAliensTest : public ::testing::Test {
 protected:
  // Builds a term's package (the shapes' unless told) and starts its part with the level name, as the part
  // sequencer does.
  void Start(const std::string& levelName = "3", const std::string& term = "shapes") {
    engine::GameObject* part = w.StartPart(
        ShapesWorld::PackageJson("shapes/feed-the-aliens-" + term + ".package.json"), "Game", levelName);
    ASSERT_NE(part, nullptr);
    game = part->GetComponent<FeedTheAliens>();
    ASSERT_NE(game, nullptr);
  }
  void DestroyLevel() {
    engine::Object::DestroyImmediate(&game->transform().parent()->gameObject());
    w.Frames();
  }
  void Frames(int n = 1) { w.Frames(n); }
  void Seconds(float s) { w.Seconds(s); }
  static engine::Vector2 Pixel(engine::Vector3 at) { return ShapesWorld::Pixel(at); }
  void Drag(engine::Vector3 from, engine::Vector3 to) { w.Drag(from, to); }
  engine::Vector3 FoodAt(int i) const { return game->dragObjects[static_cast<std::size_t>(i)]->transform().position(); }
  engine::Vector3 MouthAt(int i) const { return mouths[static_cast<std::size_t>(i)]; }
  void RememberMouths() {
    for (const auto& m : game->dropObjects) mouths.push_back(m->transform().position());
  }
  void FeedAll() {
    for (int i = 0; i < 3; ++i) {
      if (game->dragObjects[static_cast<std::size_t>(i)].Get() != nullptr) Drag(FoodAt(i), MouthAt(i));
    }
  }

  ShapesWorld w;
  FeedTheAliens* game = nullptr;
  std::vector<engine::Vector3> mouths;
};

// Games call the shared helpers through the game class; they are the gamekit base's, not copies.
static_assert(std::is_base_of_v<FeedTheAliensHelpers, FeedTheAliens>);
TEST(FeedTheAliensHelpersSpelling, TheGameClassNamesTheBasesHelpers) {
  EXPECT_EQ(&FeedTheAliens::ShuffleIndexes, &FeedTheAliensHelpers::ShuffleIndexes);
  EXPECT_EQ(&FeedTheAliens::PlayFromAudioClipContainer, &FeedTheAliensHelpers::PlayFromAudioClipContainer);
  EXPECT_EQ(FeedTheAliens::MakeZ_Zero({1, 2, 3}), engine::Vector3(1, 2, 0));
}

TEST_F(FeedTheAliensTest, TheLevelsShapeIsOnOneFoodAndItsBubbleAndNoTwoAliensShareAShape) {
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    engine::Random::InitState(static_cast<std::uint64_t>(run));
    Start("3");
    const engine::SpriteRef term = game->sprites[3];
    std::set<const engine::Sprite*> shown;
    int termFoods = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const engine::SpriteRef& bubble = game->previewImages[i]->sprite();
      const engine::SpriteRef& food = game->dragObjects[i]->GetComponent<engine::SpriteRenderer>()->sprite();
      EXPECT_EQ(bubble, food) << "alien " << i << " wants what its food shows";
      EXPECT_TRUE(game->previewImages[i]->preserveAspect());
      const engine::Vector2 box = game->dragObjects[i]->GetComponent<engine::BoxCollider2D>()->size();
      EXPECT_FLOAT_EQ(box.x, 1.2f);
      shown.insert(bubble.get());
      if (bubble == term) ++termFoods;
    }
    EXPECT_EQ(termFoods, 1);
    EXPECT_EQ(shown.size(), 3u);
    DestroyLevel();
  }
}

TEST_F(FeedTheAliensTest, AWrongMouthIsOneMistakeAndLocksInputUntilTheFoodIsHome) {
  Start();
  RememberMouths();
  const engine::Vector3 home = FoodAt(0);
  EXPECT_FALSE(game->GameIsRunning);
  Drag(home, MouthAt(1));
  EXPECT_EQ(game->Mistakes, 1);
  EXPECT_TRUE(game->GameIsRunning) << "locked while the food springs back";
  EXPECT_EQ(game->dragedObject.Get(), nullptr);
  // 8 units and a half at 100 units a second: home within 6 frames, and input opens on arrival.
  Frames(6);
  EXPECT_LT(engine::Vector3::Distance(FoodAt(0), home), 1e-5f);
  EXPECT_FALSE(game->GameIsRunning);
  // A touch during the lock picked nothing: the next drag works as usual.
  Drag(home, MouthAt(0));
  EXPECT_EQ(game->Mistakes, 1);
  EXPECT_EQ(game->dropObjects[0].Get(), nullptr);
}

TEST_F(FeedTheAliensTest, AReleaseFarFromEveryMouthCountsNothingAndKeepsInputOpen) {
  Start();
  RememberMouths();
  const engine::Vector3 home = FoodAt(1);
  Drag(home, {0, -1.5f, 0});
  EXPECT_EQ(game->Mistakes, 0);
  EXPECT_FALSE(game->GameIsRunning);
  Frames(3);
  EXPECT_LT(engine::Vector3::Distance(FoodAt(1), home), 1e-5f);
}

TEST_F(FeedTheAliensTest, AnEatenFoodCannotBePickedAndItsMouthIsSkippedLater) {
  Start();
  RememberMouths();
  Drag(FoodAt(0), MouthAt(0));
  EXPECT_EQ(game->dropObjects[0].Get(), nullptr);
  EXPECT_EQ(game->dragObjects[0]->GetComponent<engine::BoxCollider2D>(), nullptr);
  // Food 1 released on the eaten alien's mouth: no mistake, it goes home.
  Drag(FoodAt(1), MouthAt(0));
  EXPECT_EQ(game->Mistakes, 0);
  EXPECT_FALSE(game->GameIsRunning);
  Seconds(1.1f);
  EXPECT_EQ(game->dragObjects[0].Get(), nullptr) << "flown in and destroyed within 1 s";
  EXPECT_EQ(FeedTheAliens::FoodCount, 2);
}

// A release within reach of a wrong mouth and of the food's own: the mistake counts, the food is eaten, and the
// lock that release set is lifted, so the level still ends (with that mistake).
TEST_F(FeedTheAliensTest, WrongAndOwnMouthInOneReleaseKeepsTheMistakeAndStillEnds) {
  Start();
  game->dropObjects[0]->transform().SetPosition({0.3f, 0.5f, 0});  // next to alien 1's mouth
  RememberMouths();
  Drag(FoodAt(1), MouthAt(1));
  EXPECT_EQ(game->Mistakes, 1);
  EXPECT_EQ(game->dropObjects[1].Get(), nullptr) << "eaten";
  EXPECT_FALSE(game->GameIsRunning);
  FeedAll();
  EXPECT_EQ(game->Mistakes, 1);
  Seconds(1.1f + 3.0f + 4.0f + 0.2f);
  ASSERT_EQ(w.sink->results.size(), 1u);
  EXPECT_EQ(w.sink->results[0]->mistakeCount, 1);
  EXPECT_FALSE(w.sink->results[0]->isComplete);
  EXPECT_EQ(w.sink->results[0]->levelAsset->levelName, "3");
}

TEST_F(FeedTheAliensTest, TheEndComesOnceAboutEightSecondsAfterTheLastFoodWithThePraiseObject) {
  Start();
  RememberMouths();
  FeedAll();
  Seconds(1.1f);
  EXPECT_EQ(FeedTheAliens::FoodCount, 0);
  EXPECT_TRUE(game->GameIsRunning) << "the end sequence has locked input";
  Seconds(3.0f);
  EXPECT_NE(game->transform().Find("Praise(Clone)"), nullptr);
  Seconds(3.5f);
  EXPECT_TRUE(w.sink->results.empty());
  Seconds(1.0f);
  ASSERT_EQ(w.sink->results.size(), 1u);
  EXPECT_EQ(w.sink->results[0]->mistakeCount, 0);
  Seconds(10.0f);
  EXPECT_EQ(w.sink->results.size(), 1u);
}

// The hand is hidden until the game starts it: standing on a food from the start it would hide that food.
TEST_F(FeedTheAliensTest, TheHintHandStartsAfterSevenIdleSecondsAndAPickUpStopsIt) {
  Start();
  RememberMouths();
  HelpingHand* hand = game->helpingHand.Get();
  Frames();
  EXPECT_FALSE(hand->spriteRenderer->enabled()) << "hidden before any hint";
  Seconds(6.9f);
  EXPECT_FALSE(hand->isRunning);
  EXPECT_FALSE(hand->spriteRenderer->enabled());
  Seconds(0.2f);
  EXPECT_TRUE(hand->isRunning);
  EXPECT_TRUE(hand->spriteRenderer->enabled());
  engine::Input::InjectTouchDown(0, Pixel(FoodAt(2)));
  Frames();
  EXPECT_FALSE(hand->isRunning);
  EXPECT_FALSE(hand->spriteRenderer->enabled());
  engine::Input::InjectTouchUp(0);
  Frames();
}

// Every term's package: the hand hidden at the start, and an alien whose mouth opened for a carried food (it
// grows) back at its size once the food is let go elsewhere, and once it is fed.
TEST_F(FeedTheAliensTest, EveryTermStartsWithoutTheHandAndAnAlienGrowsOnlyWhileItsFoodIsCarried) {
  for (const char* term : {"words", "numbers", "shapes"}) {
    SCOPED_TRACE(term);
    mouths.clear();
    Start("3", term);
    RememberMouths();
    Frames();
    EXPECT_FALSE(game->helpingHand->spriteRenderer->enabled());
    const engine::Transform& alien = *game->dropObjects[0]->transform().parent();
    const engine::Vector3 home = FoodAt(0);
    engine::Input::InjectTouchDown(0, Pixel(home));
    Frames();
    engine::Input::InjectTouchMove(0, Pixel({0, -1.5f, 0}));
    Seconds(0.6f);
    EXPECT_GT(alien.localScale().x, 1.05f) << "open for its food";
    engine::Input::InjectTouchUp(0);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(alien.localScale().x, 1.0f) << "the food let go elsewhere";
    Drag(FoodAt(0), MouthAt(0));
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(alien.localScale().x, 1.0f) << "fed";
    DestroyLevel();
  }
}

TEST_F(FeedTheAliensTest, ASecondLevelRecountsItsFood) {
  Start();
  RememberMouths();
  Drag(FoodAt(0), MouthAt(0));
  Seconds(1.1f);
  EXPECT_EQ(FeedTheAliens::FoodCount, 2);
  DestroyLevel();
  Start();
  EXPECT_EQ(FeedTheAliens::FoodCount, 3);
}

TEST_F(FeedTheAliensTest, UnplayableLevelNamesLogOnceAndStayLocked) {
  for (const char* name : {"x", "10", "-1"}) {
    SCOPED_TRACE(name);
    w.log.Clear();
    Start(name);
    EXPECT_EQ(w.log.Count("FeedTheAliens cannot start"), 1) << w.log.Joined();
    EXPECT_TRUE(game->GameIsRunning);
    Drag(FoodAt(0), {0, 0.5f, 0});
    EXPECT_EQ(game->Mistakes, 0);
    DestroyLevel();
  }
}

}  // namespace
