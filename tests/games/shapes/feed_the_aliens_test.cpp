// The feed-the-aliens game on its shapes package: a world with a camera (100 pixels a unit), the package's game
// part started as the part sequencer starts it, touches as the driver gives them, and a sink for the result.
#include "games/shapes/feed_the_aliens/feed_the_aliens.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/camera.h"
#include "engine/content/package.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "gamekit/level/partial_level.h"

namespace {

// Stands in for the part sequencer: keeps every result it is handed.
class ResultSink : public engine::Behaviour, public Game::Controller::IassetReference {
  ENGINE_COMPONENT(ResultSink, engine::Behaviour)

 public:
  void Init(int) override {}
  void StartGame(int) override {}
  void UsePrefab(int) override {}
  void Reset() override {}
  void EndLevel(int, LevelResultPtr result) override { results.push_back(std::move(result)); }
  std::vector<LevelResultPtr> results;
};

std::string ShapesPackageWithoutSequencer() {
  std::ifstream in(std::filesystem::path(KIDLEARN_CONTENT_DIR) / "levels/shapes/feed-the-aliens-shapes.package.json");
  nlohmann::json package = nlohmann::json::parse(in);
  package["objects"][0]["components"] = nlohmann::json::array();  // the test starts the part itself
  package["objects"][0]["children"][0]["active"] = true;
  return package.dump();
}

class FeedTheAliensTest : public ::testing::Test {
 protected:
  FeedTheAliensTest() {
    engine::Screen::SetResolution(1000, 1000);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    sink = engine::GameObject::Create("Sequencer")->AddComponent<ResultSink>();
    std::string error;
    package = engine::content::ParsePackage(ShapesPackageWithoutSequencer(), "feed.package.json", {}, &error);
    EXPECT_NE(package, nullptr) << error;
  }
  ~FeedTheAliensTest() override {
    engine::Input::Reset();
    engine::Screen::Reset();
  }

  // Builds the package and starts its part with the level name, as the part sequencer does.
  void Start(const std::string& levelName = "3") {
    engine::GameObject* root = engine::content::InstantiatePackage(*package, {});
    ASSERT_NE(root, nullptr);
    part = root->transform().GetChild(0)->gameObject().GetComponent<Game::Asset::PartialLevel>();
    game = part->gameObject().GetComponent<FeedTheAliens>();
    ASSERT_NE(game, nullptr);
    Frames();
    auto level = std::make_shared<LevelAsset>();
    level->levelName = levelName;
    part->StartPartialGame(engine::Ref<Game::Controller::IassetReference>(sink), -1, level);
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  static engine::Vector2 Pixel(engine::Vector3 at) { return {500 + at.x * 100, 500 + at.y * 100}; }

  // The driver's drag: down on the food, a few moves, the last with the finger at `to`, then up.
  void Drag(engine::Vector3 from, engine::Vector3 to) {
    engine::Input::InjectTouchDown(0, Pixel(from));
    Frames();
    for (int i = 1; i <= 4; ++i) {
      engine::Input::InjectTouchMove(0, Pixel(engine::Vector3::Lerp(from, to, i / 4.0f)));
      Frames();
    }
    engine::Input::InjectTouchUp(0);
    Frames();
  }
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

  engine::LogCapture log;
  engine::World world;
  ResultSink* sink = nullptr;
  std::shared_ptr<const engine::content::LoadedPackage> package;
  Game::Asset::PartialLevel* part = nullptr;
  FeedTheAliens* game = nullptr;
  std::vector<engine::Vector3> mouths;
};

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
    engine::Object::DestroyImmediate(&part->transform().parent()->gameObject());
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
  ASSERT_EQ(sink->results.size(), 1u);
  EXPECT_EQ(sink->results[0]->mistakeCount, 1);
  EXPECT_FALSE(sink->results[0]->isComplete);
  EXPECT_EQ(sink->results[0]->levelAsset->levelName, "3");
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
  EXPECT_TRUE(sink->results.empty());
  Seconds(1.0f);
  ASSERT_EQ(sink->results.size(), 1u);
  EXPECT_EQ(sink->results[0]->mistakeCount, 0);
  Seconds(10.0f);
  EXPECT_EQ(sink->results.size(), 1u);
}

TEST_F(FeedTheAliensTest, TheHintHandStartsAfterSevenIdleSecondsAndAPickUpStopsIt) {
  Start();
  RememberMouths();
  HelpingHand* hand = game->helpingHand.Get();
  Seconds(6.9f);
  EXPECT_FALSE(hand->isRunning);
  Seconds(0.2f);
  EXPECT_TRUE(hand->isRunning);
  engine::Input::InjectTouchDown(0, Pixel(FoodAt(2)));
  Frames();
  EXPECT_FALSE(hand->isRunning);
  EXPECT_FALSE(hand->spriteRenderer->enabled());
  engine::Input::InjectTouchUp(0);
  Frames();
}

TEST_F(FeedTheAliensTest, ASecondLevelRecountsItsFood) {
  Start();
  RememberMouths();
  Drag(FoodAt(0), MouthAt(0));
  Seconds(1.1f);
  EXPECT_EQ(FeedTheAliens::FoodCount, 2);
  engine::Object::DestroyImmediate(&part->transform().parent()->gameObject());
  Frames();
  Start();
  EXPECT_EQ(FeedTheAliens::FoodCount, 3);
}

TEST_F(FeedTheAliensTest, UnplayableLevelNamesLogOnceAndStayLocked) {
  for (const char* name : {"x", "10", "-1"}) {
    SCOPED_TRACE(name);
    log.Clear();
    Start(name);
    EXPECT_EQ(log.Count("FeedTheAliens cannot start"), 1) << log.Joined();
    EXPECT_TRUE(game->GameIsRunning);
    Drag(FoodAt(0), {0, 0.5f, 0});
    EXPECT_EQ(game->Mistakes, 0);
    engine::Object::DestroyImmediate(&part->transform().parent()->gameObject());
    Frames();
  }
}

}  // namespace
