// The game manager: one live instance across scene loads, the records it builds at creation, the screen ratio,
// and the star count that reads the live configuration.
#include "levels/game_manager.h"

#include "engine/content/package.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "levels/level_asset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test gets its own world and log, and reaches the manager through Load, which builds it from
// package text instead of constructing it directly. The screen resolution is static and outlives a
// test, so the destructor resets it for the next one. The world is declared after the log and is
// therefore destroyed first, while the log still exists.
class GameManagerTest : public ::testing::Test {
 protected:
  ~GameManagerTest() override { engine::Screen::Reset(); }

  // Builds a start-scene object carrying a manager with the given designer values.
  GameManager* Load(const std::string& storeId, const std::string& server = "Develop") {
    const std::string text = R"({"format": 1, "objects": [{"name": "GameManager", "components": [
        {"type": "GameManager", "fields": {"storeId": ")" + storeId + R"(", "serverSelector": ")" + server +
                             R"("}}]}]})";
    std::string error;
    auto package = engine::content::ParsePackage(text, "start.scene.json", {}, &error);
    // EXPECT is used because a gtest ASSERT returns without a value and does not compile in a
    // function that has a result. The null return below lets the caller's own ASSERT_NE end the
    // test.
    EXPECT_NE(package, nullptr) << error;
    if (package == nullptr) return nullptr;
    engine::GameObject* root = engine::content::InstantiatePackage(*package);
    return root != nullptr ? root->GetComponent<GameManager>() : nullptr;
  }

  engine::LogCapture log;
  engine::World world;
};

TEST_F(GameManagerTest, TheFirstManagerStaysTheInstanceAndASecondDestroysItsOwnObject) {
  GameManager* first = Load("CafeBazar", "Production");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GameManager::Instance(), first);
  first->userdata.firstName = "kept";

  GameManager* second = Load("MyKet");
  ASSERT_NE(second, nullptr);
  // This handle turns false once the object is destroyed. The raw pointer second has no such check
  // and must not be used after the step below.
  engine::Ref<engine::GameObject> secondObject(&second->gameObject());
  world.StepFrames(1, 0.02);

  EXPECT_FALSE(secondObject) << "the copy destroys its own object";
  ASSERT_EQ(GameManager::Instance(), first);
  EXPECT_EQ(first->userdata.firstName, "kept");
  EXPECT_EQ(first->deviceConfig.abbreviation, "cb");
  EXPECT_EQ(first->serverSelector, ServerSelector::Production);
}

TEST_F(GameManagerTest, CreationBuildsTheDefaultRecords) {
  GameManager* manager = Load("NoneStore");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->deviceConfig.abbreviation, "") << "a build for no store sends an empty store name";
  EXPECT_EQ(manager->deviceConfig.osName, "Android");
  EXPECT_EQ(manager->appConfig.errorCode, -1);
  EXPECT_EQ(manager->appConfig.maxAgeValue, 99);
  EXPECT_FALSE(manager->userdata.isCreateUser);
  EXPECT_EQ(manager->levelsData.itemNamesLiterature.size(), 32u);
  EXPECT_EQ(manager->levelsData.itemNamesMathematics_numbers.front(), "1");
  EXPECT_EQ(manager->levelsData.itemNamesMathematics_numbers.back(), "25");
  EXPECT_EQ(manager->levelsData.levelsNameScience_termPhysics.size(), 15u);
}

TEST_F(GameManagerTest, AnInstanceFromAnEndedWorldIsNotKept) {
  {
    // The inner world is the newer one while Load runs, and it ends with this block. The check
    // after the block would fail if the instance outlived the world that holds its object.
    engine::World earlier;
    ASSERT_NE(Load("NoneStore"), nullptr);
  }
  EXPECT_EQ(GameManager::Instance(), nullptr);
  GameManager* manager = Load("SibApp");
  EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(GameManagerTest, TheScreenRatioIsMeasuredOnceAtCreation) {
  engine::Screen::SetResolution(1920, 1080);
  GameManager* manager = Load("NoneStore");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->SRRatio, 1920.0f / 1080.0f);
  EXPECT_FLOAT_EQ(manager->SRRatio, 1.7777778f);
  engine::Screen::SetResolution(1080, 1920);
  world.StepFrames(2, 0.02);
  EXPECT_FLOAT_EQ(manager->SRRatio, 1.7777778f) << "a turned screen does not change it";

  // A height of 0 must give 0 and not a division by zero. A width of 0 gives 0 as well.
  EXPECT_EQ(GameManager::MeasureScreenRatio(800, 0), 0.0f);
  EXPECT_EQ(GameManager::MeasureScreenRatio(0, 600), 0.0f);
}

TEST_F(GameManagerTest, StarsReadTheLiveConfigurationAndIgnoreTheGivenLimits) {
  LevelAsset level;
  level.hardshiplevel = Hardshiplevel::A;
  // The arguments are minimum, maximum and mistakes. With the given 2/5, one mistake would earn 3
  // stars; the expected 1 comes from limits 0/0, where 1 already reaches the maximum.
  EXPECT_EQ(level.GetStar(2, 5, 1), 1) << "without a manager the 0/0 defaults apply";

  GameManager* manager = Load("NoneStore");
  ASSERT_NE(manager, nullptr);
  manager->appConfig.hardshipTypeA = {2, 5};
  // The given 0/0 would make two mistakes 1 star, but the configured 2/5 makes them 3. In the last
  // check the given 100/100 would earn 3 stars for five mistakes, while the configured maximum of
  // 5 leaves 1.
  EXPECT_EQ(level.GetStar(0, 0, 2), 3);
  EXPECT_EQ(level.GetStar(0, 0, 4), 2);
  EXPECT_EQ(level.GetStar(100, 100, 5), 1);
}

}  // namespace
