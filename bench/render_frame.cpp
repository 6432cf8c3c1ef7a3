// One frame of the Games scene drawn at 1920x1080 against the headless frame of the same scene. The app's Games
// scene file is loaded and walked to a screen through the driver, as a child would (tests/backend/app_screens.script
// takes the same way): the letters term's level list (screen 0: the list's rows of buttons, the menus' panels) or
// a running memory-cards level over it (screen 1). BM_HeadlessFrame steps the world alone (World::Step, 1/60 s);
// BM_RenderedFrame steps it and draws the frame with FrameRenderer through SDL's software renderer into an
// off-screen surface (backend/offscreen_frame.h), as a window's frame and a screenshot are drawn. The ratio and the
// per-frame costs are kept in docs/performance.md. allocs_per_frame counts heap allocations inside the measured
// frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend/offscreen_frame.h"
#include "engine/content/content_system.h"
#include "engine/content/scene_file.h"
#include "engine/driver/script.h"
#include "engine/driver/script_runner.h"
#include "engine/engine.h"
#include "engine/screen.h"

#include "tests/support/counting_new.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

constexpr const char* kToLevelList = R"script(wait-until scene Games 2
tap /Canvas/CourseMenu/Literature
wait-until active /Canvas/TermsMenu/TermLiterature 1
tap /Canvas/TermsMenu/TermLiterature/Letters
wait-until active /Canvas/LevelMenu/ScroolUi/LevelList/Content/"LevelRow(Clone)" 1
wait 0.5
)script";

constexpr const char* kToLevel = R"script(tap /Canvas/LevelMenu/ScroolUi/LevelList/Content/"LevelRow(Clone)"[2]/Content/Top
wait-until active /LevelControler/"MemoryCards(Clone)"/Game 5
wait 0.5
)script";

struct GamesScene {
  explicit GamesScene(int screen) {
    namespace fs = std::filesystem;
    const fs::path content = KIDLEARN_CONTENT_DIR;
    engine::Screen::SetResolution(1920, 1080);
    world = std::make_unique<engine::World>();
    engine::ContentSettings settings;
    settings.catalogueFile = content / "catalogue.json";
    settings.localContentFolder = content;
    world->GetService<engine::ContentSystem>().Configure(std::move(settings));
    const engine::content::AssetResolver noPackageAssets = [](std::string_view, std::string_view) {
      return engine::AssetRef<engine::Asset>();
    };
    engine::content::RegisterSceneFileOnDemand("Games", content / "scenes/games.scene.json", noPackageAssets,
                                               [this](const std::string& e) { error = e; });
    engine::SceneManager::LoadScene("Games");
    engine::driver::RunnerOptions options;
    options.frameSeconds = kFrame;
    engine::driver::ScriptRunner runner(*world, options);
    std::string text = kToLevelList;
    if (screen == 1) text += kToLevel;
    const engine::driver::RunResult result = runner.Run(engine::driver::ParseScript(text, "render_frame"));
    if (result.status != engine::driver::RunStatus::Passed) error += result.message;
  }
  ~GamesScene() {
    world.reset();
    engine::Screen::Reset();
  }

  std::unique_ptr<engine::World> world;
  std::string error;
};

void Measure(benchmark::State& state, bool draw) {
  GamesScene scene(static_cast<int>(state.range(0)));
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  backend::OffscreenFrame frame(KIDLEARN_CONTENT_DIR);
  std::string error;
  if (draw && !frame.Render(1920, 1080, &error)) {  // the surface made and the pictures read before measuring
    state.SkipWithError(error.c_str());
    return;
  }
  long frames = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    scene.world->Step(kFrame);
    if (draw) frame.Render(1920, 1080, &error);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocations.load() - before) / static_cast<double>(frames) : 0.0;
}

void BM_HeadlessFrame(benchmark::State& state) { Measure(state, false); }
void BM_RenderedFrame(benchmark::State& state) { Measure(state, true); }

}  // namespace

BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
