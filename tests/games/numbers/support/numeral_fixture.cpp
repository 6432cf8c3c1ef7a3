/*
 * Builds the small world the numeral tests run in. The constructor parses an in-memory package
 * once per fixture, and the template getters look up the prefabs in it. Numerals and silhouettes
 * are instantiated, given their value and then run for one frame, in that order, because they
 * build themselves from the value during the frame.
 */
#include "games/numbers/support/numeral_fixture.h"

#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/rendering/particle_system.h"
#include "games/numbers/numeral/number.h"
#include "games/numbers/numeral/number_shadow.h"
#include "gamekit/scene/look_at_mouse.h"
#include "tools/numbers_package/numeral_templates.h"

#include <stdexcept>

namespace numbers_test {

NumeralFixture::NumeralFixture() {
  // The templates name these types; a test program links their libraries as plain archives, so register them.
  LookAtMouse::StaticType();
  Number::StaticType();
  NumberShadow::StaticType();
  numbers_package::Json document = {{"format", 1},
                                    {"assets", numbers_package::NumeralAssets()},
                                    {"prefabs", numbers_package::NumeralPrefabs("")}};
  std::string error;
  package = engine::content::ParsePackage(document.dump(), "numerals.package.json", {}, &error);
  // Throwing here reports the parser's own message instead of letting a test go on to a null
  // package.
  if (package == nullptr) throw std::runtime_error(error);
}

engine::Prefab NumeralFixture::NumberTemplate() const { return package->FindPrefab("#numberTemplate"); }
engine::Prefab NumeralFixture::ShadowTemplate() const { return package->FindPrefab("#shadowTemplate"); }

engine::GameObject* NumeralFixture::MakeNumeral(const std::string& value) {
  engine::GameObject* numeral = engine::Instantiate(NumberTemplate());
  numeral->GetComponent<Number>()->number = value;
  Frame();
  return numeral;
}

engine::GameObject* NumeralFixture::MakeShadow(const std::string& value) {
  engine::GameObject* shadow = engine::Instantiate(ShadowTemplate());
  shadow->GetComponent<NumberShadow>()->number = value;
  Frame();
  return shadow;
}

void NumeralFixture::Seconds(double seconds) {
  // Runs 50 frames per second asked for. Adding 0.5 rounds to the nearest frame, so a product just
  // under a whole number, such as 229.999, still gives 230.
  for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) Frame();
}

void NumeralFixture::StartLevel(IGameHandler& game, const std::string& levelName, int draw) {
  auto level = std::make_shared<LevelAsset>();
  level->levelName = levelName;
  game.InitLevel(level);
  // Clears leftover scripted values first, so that the draw is the next one StartGame can take.
  engine::Random::ClearScript();
  engine::Random::Script({static_cast<double>(draw)});
  game.StartGame();
}

engine::GameObject* NumeralFixture::MakeGameObject() {
  engine::GameObject* root = engine::GameObject::Create("Part");
  engine::GameObject* board = engine::GameObject::Create("Board");
  board->transform().SetParent(&root->transform());
  for (const char* name : {"Numbers", "Shadows", "WinStars", "StarEffect"}) {
    engine::GameObject::Create(name)->transform().SetParent(&board->transform());
  }
  // Child 3 is StarEffect by the order of the names above, so reordering them would put the
  // particle system on another object.
  engine::GameObject* effect = &board->transform().GetChild(3)->gameObject();
  effect->AddComponent<engine::ParticleSystem>();
  effect->SetActive(false);
  return root;
}

}  // namespace numbers_test
