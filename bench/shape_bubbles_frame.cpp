// The shape-bubbles game's busiest frame against the bare engine frame of the same objects. The shapes package is
// built and played until the area is full (seven bubbles in flight, each rising and testing the view every
// frame, the spawner checking once a second, bubbles leaving and being released again as the frames go on).
// BM_BareFrame steps the same world with the game's routines stopped and its behaviours disabled.
// The ratio is kept in docs/performance.md. allocs_per_frame counts heap allocations
// inside the measured frames.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/camera.h"
#include "engine/content/package.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "games/shapes/bubbles/memorize_fly_word_game_on_handler.h"

#include "bench/measured_frames.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct BubblesScene {
  explicit BubblesScene(bool playing) {
    engine::Screen::SetResolution(1920, 1080);
    world = std::make_unique<engine::World>();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(4.5f);
    std::string error;
    package = engine::content::LoadPackageFile(KIDLEARN_CONTENT_DIR "/levels/shapes/shape-bubbles-shapes.package.json",
                                               {}, &error);
    if (package == nullptr) return;
    engine::GameObject* root = engine::content::InstantiatePackage(*package);
    engine::GameObject& part = root->transform().GetChild(0)->gameObject();
    part.SetActive(true);
    world->Step(kFrame);
    game = part.GetComponent<Memorize_FlyWordGame_OnHandler>();
    auto level = std::make_shared<LevelAsset>();
    level->levelName = "0";
    game->InitLevel(level);
    game->StartGame();
    for (int i = 0; i < 60 * 12 && game->AreaBloobTransform->childCount() < game->MaxBloobInArea; ++i) {
      world->Step(kFrame);
    }
    if (!playing) {
      game->StopAllCoroutines();
      for (auto* bubble : engine::Object::FindObjectsOfType<Memorize_FlyWordGame_Object>(true)) bubble->SetEnabled(false);
      game->SetEnabled(false);
    }
  }
  ~BubblesScene() {
    world.reset();
    engine::Screen::Reset();
  }

  std::unique_ptr<engine::World> world;
  std::shared_ptr<const engine::content::LoadedPackage> package;
  Memorize_FlyWordGame_OnHandler* game = nullptr;
};

void Run(benchmark::State& state, bool playing) {
  BubblesScene scene(playing);
  if (scene.game == nullptr) {
    state.SkipWithError("the shape-bubbles package did not load");
    return;
  }
  if (scene.game->AreaBloobTransform->childCount() < scene.game->MaxBloobInArea) {
    state.SkipWithError("the area never filled");
    return;
  }
  StepMeasuredFrames(state, *scene.world);
}

void BM_ShapeBubblesFrame(benchmark::State& state) { Run(state, true); }
void BM_BareFrame(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_ShapeBubblesFrame);
BENCHMARK(BM_BareFrame);
BENCHMARK_MAIN();
