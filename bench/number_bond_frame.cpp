// The number-bond game's busiest frame against the bare engine frame of the same object count.
// BM_NumberBondDragFrame: the bond part of the content writer's package with 88 = 77 + 11 (the most eyes and
// attachments of the sums term's neighbours), every piece shown, while the 77 is dragged: the finger moves every
// frame, the other numeral and the plus sign watch it (their pupils turn toward the pointer), the dragged numeral's
// digits dance. BM_BareFrame: World::Step over as many objects, each with a sprite renderer and nothing else.
// allocs_per_frame counts heap allocations inside the measured frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/camera.h"
#include "engine/content/package.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/screen.h"
#include "games/numbers/number_bond/endless_number_part2.h"
#include "tests/support/counting_new.h"
#include "tools/numbers_package/numeral_templates.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

int CountObjects(const engine::Transform& t) {
  int count = 1;
  for (int i = 0; i < t.childCount(); ++i) count += CountObjects(*t.GetChild(i));
  return count;
}

int objectCount = 0;  // measured by the game benchmark, used by the bare one

struct BondScene {
  BondScene() {
    engine::Screen::SetResolution(1920, 1080);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.5f);
    std::string error;
    numerals = engine::content::ParsePackage(numbers_package::NumeralsPackage().dump(), "numerals", {}, &error);
    const auto resolve = [this](std::string_view, std::string_view name) { return numerals->FindAsset(name); };
    bond = engine::content::ParsePackage(numbers_package::NumberBondPackage().dump(), "bond", resolve, &error);
    if (bond == nullptr) throw std::runtime_error(error);
    engine::GameObject* root = engine::content::InstantiatePackage(*bond);
    game = root->GetComponent<EndlessNumberPart2>();
    auto level = std::make_shared<LevelAsset>();
    level->levelName = "87";
    game->InitLevel(level);
    engine::Random::InitState(1);
    engine::Random::Script({1});
    game->StartGame();
    while (!game->hasStarted) world.Step(kFrame);
    world.StepFrames(30, kFrame);
    const engine::Vector3 at = camera->WorldToScreenPoint(game->pieces()[1]->transform().position());
    from = {at.x, at.y};
    engine::Input::InjectTouchDown(0, from);
    world.Step(kFrame);
    objects = CountObjects(root->transform()) + 1;
  }
  ~BondScene() { engine::Screen::Reset(); }

  engine::World world;
  engine::Camera* camera = nullptr;
  std::shared_ptr<const engine::content::LoadedPackage> numerals, bond;
  EndlessNumberPart2* game = nullptr;
  engine::Vector2 from;
  int objects = 0;
};

void BM_NumberBondDragFrame(benchmark::State& state) {
  BondScene scene;
  long frames = 0;
  // Warm the move path before counting.
  for (int i = 0; i < 10; ++i) {
    engine::Input::InjectTouchMove(0, {scene.from.x + static_cast<float>(i % 2) * 40.0f, scene.from.y});
    scene.world.Step(kFrame);
  }
  const long before = allocations.load();
  for (auto _ : state) {
    engine::Input::InjectTouchMove(0, {scene.from.x + static_cast<float>(frames % 2) * 40.0f, scene.from.y + 20.0f});
    scene.world.Step(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
  state.counters["objects"] = scene.objects;
  state.counters["picked"] = scene.game->selectedPiece();
  objectCount = scene.objects;
}
BENCHMARK(BM_NumberBondDragFrame);

void BM_BareFrame(benchmark::State& state) {
  engine::World world;
  const int count = objectCount > 0 ? objectCount : 1000;
  for (int i = 0; i < count; ++i) engine::GameObject::Create("Piece")->AddComponent<engine::SpriteRenderer>();
  world.StepFrames(3, kFrame);
  for (auto _ : state) world.Step(kFrame);
  state.counters["objects"] = count;
}
BENCHMARK(BM_BareFrame);

}  // namespace

BENCHMARK_MAIN();
