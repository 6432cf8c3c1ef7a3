#pragma once
// A world with the number games' content templates loaded from the package writer (tools/numbers_package), the
// shared assets inside the same package. Numerals and shadows are made from them as the games make them.

#include "engine/engine.h"
#include "engine/content/package.h"
#include "gamekit/level/level_protocol.h"

#include <memory>
#include <string>

namespace numbers_test {

class NumeralFixture {
 public:
  NumeralFixture();

  engine::Prefab NumberTemplate() const;
  engine::Prefab ShadowTemplate() const;
  // A numeral of `value`, built by its first frame.
  engine::GameObject* MakeNumeral(const std::string& value);
  engine::GameObject* MakeShadow(const std::string& value);
  // A part's game object as the games expect it: a first child "Board" with the numerals' and silhouettes'
  // parents, the win stars and an inactive star effect (a particle system).
  engine::GameObject* MakeGameObject();
  void Frame(double seconds = 1.0 / 50.0) { world.Step(seconds); }
  // Frames of 1/50 s for that long.
  void Seconds(double seconds);
  // The level framework's two calls, with the game's first draw (its GodPlan) scripted to `draw`.
  void StartLevel(IGameHandler& game, const std::string& levelName, int draw);

  engine::LogCapture log;
  engine::World world;
  std::shared_ptr<const engine::content::LoadedPackage> package;
};

}  // namespace numbers_test
