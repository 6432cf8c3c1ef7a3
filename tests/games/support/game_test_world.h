#pragma once
// What every game test world holds: a screen of the given size, a main camera at (0, 0, -10), the content system on
// the repository's catalogue with a private data folder, a quiet log capture, and a stand-in for the part sequencer
// that keeps every result. Each game folder's world adds its own objects, touches and package folder on top.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/content/package.h"
#include "engine/engine.h"
#include "gamekit/level/level_protocol.h"
#include "gamekit/level/partial_level.h"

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

class GameTestWorld {
 public:
  // `tag` names the private data folder (with the process and the running test).
  GameTestWorld(const std::string& tag, int width, int height);
  ~GameTestWorld();
  GameTestWorld(const GameTestWorld&) = delete;
  GameTestWorld& operator=(const GameTestWorld&) = delete;

  // content/levels/<relativePath>, as JSON, for a test to adjust.
  static nlohmann::json PackageJson(const std::filesystem::path& relativePath);
  // Builds the package with its root's part sequencer dropped and every child of the root active, and starts the
  // part on `partObject` (a path below the root, "" for the root itself) with the level name, as the sequencer
  // does. Assets of other packages come through `resolve`.
  engine::GameObject* StartPart(nlohmann::json package, const std::string& partObject, const std::string& levelName,
                                const engine::content::AssetResolver& resolve = {});

  void Frames(int n = 1);
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  engine::LogCapture log;
  std::unique_ptr<engine::World> world;
  engine::Camera* camera = nullptr;
  ResultSink* sink = nullptr;
  std::shared_ptr<LevelAsset> level;  // what the last StartPart handed its part

 private:
  std::filesystem::path folder_;
  std::vector<std::shared_ptr<const engine::content::LoadedPackage>> packages_;
};
