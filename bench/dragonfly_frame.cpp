// The dragonfly game's busiest frame against the bare engine frame of the same objects. The dragonfly package is
// built and its level part started with the first set (two steps of two groups, the water, the river, the boat,
// the three oars); the finger has reached the first dragonfly and rests on the way before the second, so every
// frame the step tests the way and the next dragonfly under the pointer, the group's idle hand reads its touch
// (a raycast), the flash hint and the dragonflies' animators run. BM_BareDragonflyFrame steps the same world with
// the same finger held, the step's input ignored and its groups stopped, so only the engine's own work remains.
// Budget (docs/performance.md): DragonflyFrame at most 2x BareDragonflyFrame. allocs_per_frame counts heap
// allocations inside the measured frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/content/package.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "gamekit/level/part_sequencer.h"
#include "gamekit/level/partial_level.h"
#include "games/tracing/dragonfly/block_container.h"

#include "bench/measured_frames.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct DragonflyScene {
  explicit DragonflyScene(bool playing) {
    engine::Screen::SetResolution(1920, 1080);
    world = std::make_unique<engine::World>();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.5f);
    std::string error;
    package = engine::content::LoadPackageFile(KIDLEARN_CONTENT_DIR "/levels/tracing/dragonfly-shapes.package.json", {},
                                               &error);
    if (package == nullptr) return;
    engine::GameObject* root = engine::content::InstantiatePackage(*package);
    if (root == nullptr) return;
    engine::Object::DestroyImmediate(root->GetComponent<Levels>());
    engine::GameObject* part = &root->transform().Find("Part")->gameObject();
    auto level = std::make_shared<LevelAsset>();
    level->levelName = std::to_string(0);  // the first set (a literal here trips a GCC 12 -Wrestrict false alarm)
    part->SetActive(true);
    part->GetComponent<Game::Asset::PartialLevel>()->StartPartialGame({}, -1, level);
    for (int i = 0; i < 120; ++i) world->Step(kFrame);  // the zoom-in has ended
    step = part->GetComponentInChildren<BlockContainer>();
    if (step == nullptr) return;
    if (!playing) {
      step->IgnoreInput(true);
      for (const auto& group : step->containers) {
        if (Container* g = group.Get()) g->Stop();
      }
    }
    Touch(engine::Input::InjectTouchDown, {-4, 0, 0});
    Touch(engine::Input::InjectTouchMove, {-3.5f, 0, 0});
    Touch(engine::Input::InjectTouchMove, {-3, 0, 0});
    for (int i = 0; i < 150; ++i) world->Step(kFrame);  // the reached dragonfly's 2 s burst is gone
  }
  ~DragonflyScene() {
    world.reset();
    engine::Screen::Reset();
  }
  void Touch(void (*inject)(int, engine::Vector2), engine::Vector3 at) {
    const engine::Vector3 s = camera->WorldToScreenPoint(at);
    inject(0, {s.x, s.y});
    world->Step(kFrame);
  }

  std::unique_ptr<engine::World> world;
  engine::Camera* camera = nullptr;
  std::shared_ptr<const engine::content::LoadedPackage> package;
  BlockContainer* step = nullptr;
};

void Run(benchmark::State& state, bool playing) {
  DragonflyScene scene(playing);
  if (scene.step == nullptr) {
    state.SkipWithError("the dragonfly package did not start");
    return;
  }
  if (playing && scene.step->traceIndex != 1) {
    state.SkipWithError("the finger is not between the first two dragonflies");
    return;
  }
  StepMeasuredFrames(state, *scene.world);
}

void BM_DragonflyFrame(benchmark::State& state) { Run(state, true); }
void BM_BareDragonflyFrame(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_DragonflyFrame);
BENCHMARK(BM_BareDragonflyFrame);
BENCHMARK_MAIN();
