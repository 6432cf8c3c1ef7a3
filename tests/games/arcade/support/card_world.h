#pragma once
// A world for the picture-card game tests: a 1920 x 1080 screen, a main camera at (0, 0, -10), an event system
// (bingo reads the selected card), the content system on the repository's catalogue with a private data folder, a
// quiet log capture, and a stand-in for the part sequencer that keeps every result. Taps land on a UI element's
// rect centre as the driver's do.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/package.h"
#include "engine/engine.h"
#include "gamekit/level/level_protocol.h"

class CardResultSink : public engine::Behaviour, public Game::Controller::IassetReference {
  ENGINE_COMPONENT(CardResultSink, engine::Behaviour)

 public:
  void Init(int) override {}
  void StartGame(int) override {}
  void UsePrefab(int) override {}
  void Reset() override {}
  void EndLevel(int, LevelResultPtr result) override { results.push_back(std::move(result)); }
  std::vector<LevelResultPtr> results;
};

// A level name and one designer field of the game (the part's second component) that make a package unplayable,
// with the words the game's warning must hold.
struct DesignerFault {
  std::string level;
  std::string field;  // "" leaves the package as it is
  nlohmann::json value;
  std::string problem;
};

class CardWorld {
 public:
  CardWorld();
  ~CardWorld();

  // content/levels/arcade/<name>.package.json as JSON, for a test to adjust.
  static nlohmann::json PackageJson(const std::string& name);
  // The package with the fault's field set on its game component.
  static nlohmann::json WithFault(nlohmann::json package, const DesignerFault& fault);
  // Builds the package, drops its part sequencer and starts its part "Game" with the level name, as the sequencer
  // does. Returns the part's object.
  engine::GameObject* StartPart(nlohmann::json package, const std::string& levelName);

  void Frames(int n = 1);
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Touch down on the centre of the UI element, one frame, touch up, one frame.
  void Tap(const engine::GameObject& element);

  engine::LogCapture log;
  std::unique_ptr<engine::World> world;
  CardResultSink* sink = nullptr;

 private:
  std::filesystem::path folder_;
  std::vector<std::shared_ptr<const engine::content::LoadedPackage>> packages_;
};
