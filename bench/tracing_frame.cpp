// The tracing controller's per-frame stroke check against the bare engine frame of the same objects. The sample
// tracing package is built with its letter of most markers (Nun: a nine-marker radial bowl and a dot); the finger
// rests on the bowl after its first marker, so every frame the controller reads the pointer, looks up every
// collider under it (reused by the tracing limit), works out the radial fill with the quarter window and tests
// completion. BM_BareFrame steps the same world with the same finger held and the controller paused, so the
// engine's own pointer work (collider pointer messages) is in both.
// Budget (docs/performance.md): TracingStrokeFrame at most 2x BareFrame. allocs_per_frame counts heap allocations
// inside the measured frames.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/camera.h"
#include "engine/content/package.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "games/tracing/sample/sample_tracing.h"

#include "bench/frame_steps.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct TracingScene {
  explicit TracingScene(bool tracing) {
    engine::Screen::SetResolution(1920, 1080);
    world = std::make_unique<engine::World>();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(4.5f);
    std::string error;
    package = engine::content::LoadPackageFile(KIDLEARN_CONTENT_DIR "/levels/tracing/sample-tracing.package.json", {},
                                               &error);
    if (package == nullptr) return;
    engine::content::InstantiatePackage(*package);
    world->Step(kFrame);
    game = engine::GameObject::Find("Game")->GetComponent<SampleTracing>();
    game->SelectedShap(1);
    game->CreateShape();
    world->Step(kFrame);
    world->Step(kFrame);
    if (!tracing) game->PauseTracing();
    Touch(engine::Input::InjectTouchDown, {2.5f, 0.5f, 0});
    Touch(engine::Input::InjectTouchMove, {2.2f, -0.7f, 0});
    Touch(engine::Input::InjectTouchMove, {1.9f, -1.1f, 0});
    for (int i = 0; i < 10; ++i) world->Step(kFrame);
  }
  ~TracingScene() {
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
  SampleTracing* game = nullptr;
};

void Run(benchmark::State& state, bool tracing) {
  TracingScene scene(tracing);
  if (scene.game == nullptr) {
    state.SkipWithError("the sample tracing package did not load");
    return;
  }
  if (tracing && scene.game->tracingPath.Get() == nullptr) {
    state.SkipWithError("the finger is not on the stroke");
    return;
  }
  StepMeasuredFrames(state, *scene.world);
}

void BM_TracingStrokeFrame(benchmark::State& state) { Run(state, true); }
void BM_BareFrame(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_TracingStrokeFrame);
BENCHMARK(BM_BareFrame);
BENCHMARK_MAIN();
