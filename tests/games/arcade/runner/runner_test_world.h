#pragma once
// A world for the runner tests: the main camera at (0, 0, -10) with orthographic size 4.5 on a screen of the given
// size, a game manager (so the screen ratio is measured as the app measures it) and an audio manager, the content
// system on the repository's catalogue with a private data folder, a quiet log capture, and a stand-in for the part
// sequencer that keeps every result. Touches are given in world units and injected at their screen pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/content/content_system.h"
#include "engine/content/package.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "gamekit/audio_manager.h"
#include "gamekit/level/level_protocol.h"
#include "gamekit/level/partial_level.h"
#include "levels/game_manager.h"

class RunnerResultSink : public engine::Behaviour, public Game::Controller::IassetReference {
  ENGINE_COMPONENT(RunnerResultSink, engine::Behaviour)

 public:
  void Init(int) override {}
  void StartGame(int) override {}
  void UsePrefab(int) override {}
  void Reset() override {}
  void EndLevel(int, LevelResultPtr result) override { results.push_back(std::move(result)); }
  std::vector<LevelResultPtr> results;
};

class RunnerWorld {
 public:
  explicit RunnerWorld(int width = 1920, int height = 1080) {
    folder_ = std::filesystem::temp_directory_path() /
              ("kidlearn-runner-" + std::to_string(::getpid()) + "-" +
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
    camera->SetOrthographicSize(4.5f);
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    audio = engine::GameObject::Create("AudioManager")->AddComponent<Game::Asset::AudioManager>();
    sink = engine::GameObject::Create("Sequencer")->AddComponent<RunnerResultSink>();
  }

  ~RunnerWorld() {
    world.reset();
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::Application::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The package file under content/levels/arcade/runner/, as JSON, for a test to adjust.
  static nlohmann::json PackageJson(const std::string& name) {
    std::ifstream in(std::filesystem::path(KIDLEARN_CONTENT_DIR) / "levels/arcade/runner" / (name + ".package.json"));
    return nlohmann::json::parse(in);
  }

  // Builds the package (without its part sequencer) and starts its part "Game" with the level name.
  engine::GameObject* StartPart(nlohmann::json package, const std::string& levelName) {
    package["objects"][0]["components"] = nlohmann::json::array();
    for (auto& child : package["objects"][0]["children"]) child["active"] = true;
    std::string error;
    const std::filesystem::path bundle =
        std::filesystem::path(KIDLEARN_CONTENT_DIR) / "levels/arcade/runner/assets.package.json";
    if (assets_ == nullptr) assets_ = engine::content::LoadPackageFile(bundle, {}, &error);
    EXPECT_NE(assets_, nullptr) << error;
    if (assets_ == nullptr) return nullptr;
    const engine::content::AssetResolver resolve = [this](std::string_view key, std::string_view name) {
      return key == "levels/arcade/runner/assets" ? assets_->FindAsset(name) : nullptr;
    };
    auto parsed = engine::content::ParsePackage(package.dump(), "test.package.json", resolve, &error);
    EXPECT_NE(parsed, nullptr) << error;
    if (parsed == nullptr) return nullptr;
    packages_.push_back(parsed);
    engine::GameObject* root = engine::content::InstantiatePackage(*parsed, {});
    engine::Transform* part = root->transform().Find("Game");
    if (part == nullptr) return nullptr;
    Frames();
    level = std::make_shared<LevelAsset>();
    level->levelName = levelName;
    part->gameObject().GetComponent<Game::Asset::PartialLevel>()->StartPartialGame(
        engine::Ref<Game::Controller::IassetReference>(sink), -1, level);
    return &part->gameObject();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Steps frames until `done` holds or `seconds` have passed; true when it held.
  template <class Done>
  bool Until(Done&& done, float seconds = 20.0f) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Frames();
    return done();
  }

  engine::Vector2 Pixel(engine::Vector3 at) const {
    const engine::Vector3 p = camera->WorldToScreenPoint(at);
    return {p.x, p.y};
  }
  void Down(engine::Vector3 at) {
    engine::Input::InjectTouchDown(0, Pixel(at));
    Frames();
  }
  void Move(engine::Vector3 at) {
    engine::Input::InjectTouchMove(0, Pixel(at));
    Frames();
  }
  void Up() {
    engine::Input::InjectTouchUp(0);
    Frames();
  }
  void Tap(engine::Vector3 at) {
    Down(at);
    Up();
  }
  // Down at `from`, four moves to `to`, up: one frame each.
  void Drag(engine::Vector3 from, engine::Vector3 to) {
    Down(from);
    for (int i = 1; i <= 4; ++i) Move(engine::Vector3::Lerp(from, to, static_cast<float>(i) / 4.0f));
    Up();
  }

  engine::LogCapture log;
  std::unique_ptr<engine::World> world;
  engine::Camera* camera = nullptr;
  Game::Asset::AudioManager* audio = nullptr;
  RunnerResultSink* sink = nullptr;
  std::shared_ptr<LevelAsset> level;

 private:
  std::filesystem::path folder_;
  std::shared_ptr<const engine::content::LoadedPackage> assets_;
  std::vector<std::shared_ptr<const engine::content::LoadedPackage>> packages_;
};
