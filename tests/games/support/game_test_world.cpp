/*
 * Gives one game test a private engine to run in and starts a level part inside it. The
 * constructor points the engine's process-wide data path and screen size at this test's own
 * values, then creates the world and its fixed objects. StartPart builds a package in that world
 * and starts one part with the sink as its owner, and Frames moves time on. The destructor ends
 * the world before it resets the shared state, so that tests can follow one another in one
 * process.
 */
#include "games/support/game_test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/application.h"
#include "engine/content/content_system.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "gamekit/level/partial_level.h"

GameTestWorld::GameTestWorld(const std::string& tag, int width, int height) {
  // current_test_info() is null outside a running test, so a world can only be built inside a test
  // or its fixture.
  folder_ = std::filesystem::temp_directory_path() /
            ("kidlearn-" + tag + "-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  engine::Application::SetPersistentDataPath(folder_.string());
  engine::Screen::SetResolution(width, height);
  world = std::make_unique<engine::World>();
  engine::ContentSettings settings;
  settings.catalogueFile = std::filesystem::path(KIDLEARN_CONTENT_DIR) / "catalogue.json";
  world->GetService<engine::ContentSystem>().Configure(settings);
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag(engine::Camera::kMainCameraTag);
  cam->transform().SetPosition({0, 0, -10});
  camera = cam->AddComponent<engine::Camera>();
  sink = engine::GameObject::Create("Sequencer")->AddComponent<ResultSink>();
}

GameTestWorld::~GameTestWorld() {
  world.reset();
  engine::Input::Reset();
  engine::Screen::Reset();
  engine::Application::Reset();
  std::error_code ignored;
  // The error_code overload reports a failed delete without throwing, which in a destructor would
  // end the process.
  std::filesystem::remove_all(folder_, ignored);
}

nlohmann::json GameTestWorld::PackageJson(const std::filesystem::path& relativePath) {
  std::ifstream in(std::filesystem::path(KIDLEARN_CONTENT_DIR) / "levels" / relativePath);
  return nlohmann::json::parse(in);
}

engine::GameObject* GameTestWorld::StartPart(nlohmann::json package, const std::string& partObject,
                                             const std::string& levelName,
                                             const engine::content::AssetResolver& resolve) {
  nlohmann::json& components = package["objects"][0]["components"];
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& c : components) {
    if (c["type"] != "Levels") kept.push_back(c);
  }
  // `components` refers into `package`, so this changes what dump() writes below; the caller's
  // JSON stays as it was because `package` is a copy.
  components = kept;
  for (auto& child : package["objects"][0]["children"]) child["active"] = true;
  std::string error;
  auto parsed = engine::content::ParsePackage(package.dump(), "test.package.json", resolve, &error);
  EXPECT_NE(parsed, nullptr) << error;
  if (parsed == nullptr) return nullptr;
  // Holds the package until the destructor's body has ended the world built from it.
  packages_.push_back(parsed);
  engine::GameObject* root = engine::content::InstantiatePackage(*parsed, {});
  engine::Transform* part = partObject.empty() ? &root->transform() : root->transform().Find(partObject);
  EXPECT_NE(part, nullptr) << partObject;
  if (part == nullptr) return nullptr;
  Frames();
  level = std::make_shared<LevelAsset>();
  level->levelName = levelName;
  part->gameObject().GetComponent<Game::Asset::PartialLevel>()->StartPartialGame(
      engine::Ref<Game::Controller::IassetReference>(sink), -1, level);
  return &part->gameObject();
}

void GameTestWorld::Frames(int n) {
  // The step is fixed, so a frame count is a time: 30 frames are half a second.
  for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
}
