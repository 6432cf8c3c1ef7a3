#pragma once
// A world for the picture-card game tests: the game test world on a 1920 x 1080 screen with an event system (bingo
// reads the selected card). Taps land on a UI element's rect centre as the driver's do.
#include <string>

#include <nlohmann/json.hpp>

#include "games/support/game_test_world.h"

// A level name and one designer field of the game (the part's second component) that make a package unplayable,
// with the words the game's warning must hold.
struct DesignerFault {
  std::string level;
  std::string field;  // "" leaves the package as it is
  nlohmann::json value;
  std::string problem;
};

class CardWorld : public GameTestWorld {
 public:
  CardWorld();

  // content/levels/arcade/<name>.package.json as JSON, for a test to adjust.
  static nlohmann::json PackageJson(const std::string& name);
  // The package with the fault's field set on its game component.
  static nlohmann::json WithFault(nlohmann::json package, const DesignerFault& fault);
  // Builds the package, drops its part sequencer and starts its part "Game" with the level name, as the sequencer
  // does. Returns the part's object.
  engine::GameObject* StartPart(nlohmann::json package, const std::string& levelName);

  // Touch down on the centre of the UI element, one frame, touch up, one frame.
  void Tap(const engine::GameObject& element);
};
