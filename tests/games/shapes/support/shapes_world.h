#pragma once
// A world for the shape-game tests: a main camera at (0, 0, -10) with orthographic size 5 on a 1000 x 1000 screen
// (100 pixels a unit, the origin at the screen's centre), the content system on the repository's catalogue with
// a private data folder, a quiet log capture, and a stand-in for the part sequencer that keeps every result.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

class ShapesWorld {
 public:
  ShapesWorld();
  ~ShapesWorld();

  // The package file under content/levels/, as JSON, for a test to adjust.
  static nlohmann::json PackageJson(const std::string& relativePath);
  // Builds the package and starts the part on `partObject` (a path below the root, "" for the root itself) with the
  // level name, as the part sequencer does. Any part sequencer on the root is dropped first.
  engine::GameObject* StartPart(nlohmann::json package, const std::string& partObject, const std::string& levelName);

  void Frames(int n = 1);
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  static engine::Vector2 Pixel(engine::Vector3 at) { return {500 + at.x * 100, 500 + at.y * 100}; }
  void Down(engine::Vector3 at);
  void Move(engine::Vector3 at);
  void Up();
  // Down at `from`, four moves to `to`, up: one frame each.
  void Drag(engine::Vector3 from, engine::Vector3 to);

  engine::LogCapture log;
  std::unique_ptr<engine::World> world;
  ResultSink* sink = nullptr;

 private:
  std::filesystem::path folder_;
  std::vector<std::shared_ptr<const engine::content::LoadedPackage>> packages_;
};
