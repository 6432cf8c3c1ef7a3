#pragma once
// A world for the runner tests: the game test world with the main camera at orthographic size 4.5 on a screen of
// the given size, a game manager (so the screen ratio is measured as the app measures it) and an audio manager.
// Packages come from content/levels/arcade/runner/ with the runners' asset bundle; touches are given in world units
// and injected at their screen pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/package.h"
#include "engine/input.h"
#include "games/support/game_test_world.h"
#include "gamekit/audio_manager.h"
#include "levels/game_manager.h"

class RunnerWorld : public GameTestWorld {
 public:
  explicit RunnerWorld(int width = 1920, int height = 1080) : GameTestWorld("runner", width, height) {
    camera->SetOrthographicSize(4.5f);
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    audio = engine::GameObject::Create("AudioManager")->AddComponent<Game::Asset::AudioManager>();
  }

  // The package file under content/levels/arcade/runner/, as JSON, for a test to adjust.
  static nlohmann::json PackageJson(const std::string& name) {
    return GameTestWorld::PackageJson(std::filesystem::path("arcade/runner") / (name + ".package.json"));
  }

  // Builds the package (without its part sequencer) and starts its part "Game" with the level name.
  engine::GameObject* StartPart(nlohmann::json package, const std::string& levelName) {
    std::string error;
    const std::filesystem::path bundle =
        std::filesystem::path(KIDLEARN_CONTENT_DIR) / "levels/arcade/runner/assets.package.json";
    if (assets_ == nullptr) assets_ = engine::content::LoadPackageFile(bundle, {}, &error);
    EXPECT_NE(assets_, nullptr) << error;
    if (assets_ == nullptr) return nullptr;
    const engine::content::AssetResolver resolve = [this](std::string_view key, std::string_view name) {
      return key == "levels/arcade/runner/assets" ? assets_->FindAsset(name) : nullptr;
    };
    return GameTestWorld::StartPart(std::move(package), "Game", levelName, resolve);
  }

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

  Game::Asset::AudioManager* audio = nullptr;

 private:
  std::shared_ptr<const engine::content::LoadedPackage> assets_;
};
