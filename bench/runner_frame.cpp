// The endless runner's busiest frame against the bare engine frame of the same objects. The letters package is
// built, its two items loaded through the content system and the run started; the boxes' carrier is then moved far
// to the right, so every measured frame is a running frame between two boxes: eight scenery tiles and the carrier
// scroll, the four layers' loop rule and the box-stop test run, the friend's animator runs.
// BM_BareRunnerFrame steps the same world with the game's routines stopped and its behaviours disabled.
// The ratio is kept in docs/performance.md. allocs_per_frame counts heap allocations inside the measured frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/content/content_system.h"
#include "engine/content/package.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "gamekit/level/partial_level.h"
#include "games/arcade/runner/infinite_runner_controller.h"
#include "games/arcade/runner/runner_object_handler.h"

#include "bench/measured_frames.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const std::filesystem::path kRunner = KIDLEARN_CONTENT_DIR "/levels/arcade/runner";

struct RunnerScene {
  explicit RunnerScene(bool playing) {
    engine::Screen::SetResolution(1920, 1080);
    data = std::filesystem::temp_directory_path() / "kidlearn-bench-runner";
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    world = std::make_unique<engine::World>();
    engine::ContentSettings settings;
    settings.catalogueFile = KIDLEARN_CONTENT_DIR "/catalogue.json";
    world->GetService<engine::ContentSystem>().Configure(settings);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(4.5f);
    std::string error;
    assets = engine::content::LoadPackageFile(kRunner / "assets.package.json", {}, &error);
    if (assets == nullptr) return;
    std::ifstream in(kRunner / "infinite-runner-letters.package.json");
    nlohmann::json json = nlohmann::json::parse(in);
    json["objects"][0]["components"] = nlohmann::json::array();
    json["objects"][0]["children"][0]["active"] = true;
    package = engine::content::ParsePackage(
        json.dump(), "runner.package.json",
        [this](std::string_view, std::string_view name) { return assets->FindAsset(name); }, &error);
    if (package == nullptr) return;
    engine::GameObject* root = engine::content::InstantiatePackage(*package);
    engine::GameObject& part = root->transform().GetChild(0)->gameObject();
    world->Step(kFrame);
    game = part.GetComponent<InfiniteRunnerController>();
    auto level = std::make_shared<LevelAsset>();
    level->levelName.assign(1, '0');  // (GCC 12 warns falsely on assigning the literal here)
    part.GetComponent<Game::Asset::PartialLevel>()->StartPartialGame({}, -1, level);
    for (int i = 0; i < 60 * 10 && !game->started; ++i) world->Step(kFrame);
    if (!game->started) return;
    game->hidParent->transform().SetPosition({1e7f, 0.0f, 0.0f});
    world->Step(kFrame);
    if (!playing) {
      game->StopAllCoroutines();
      for (auto* item : engine::Object::FindObjectsOfType<RunnerObjectHandler>(true)) item->SetEnabled(false);
      game->SetEnabled(false);
    }
  }
  ~RunnerScene() {
    world.reset();
    engine::Screen::Reset();
    engine::Application::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  }

  std::filesystem::path data;
  std::unique_ptr<engine::World> world;
  std::shared_ptr<const engine::content::LoadedPackage> assets;
  std::shared_ptr<const engine::content::LoadedPackage> package;
  InfiniteRunnerController* game = nullptr;
};

void Run(benchmark::State& state, bool playing) {
  RunnerScene scene(playing);
  if (scene.game == nullptr || (playing && !scene.game->started)) {
    state.SkipWithError("the runner package did not start running");
    return;
  }
  StepMeasuredFrames(state, *scene.world);
}

void BM_RunnerFrame(benchmark::State& state) { Run(state, true); }
void BM_BareRunnerFrame(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_RunnerFrame);
BENCHMARK(BM_BareRunnerFrame);
BENCHMARK_MAIN();
