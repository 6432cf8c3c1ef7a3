// What the screen watch (watch-screen, docs/driver.md "The screen watch") costs per sampled frame at 1920x1080: the
// frame drawn twice off screen (colours and draw numbers, backend/drawn_frame.h: only where it changed since the last
// sample), check-screen's rules over it with the app's own controls, pictures of play and world (program/pictures_of_play.h,
// program/world_pictures.h, DragHandlerBase's pieces and pick), and the bare background and corners. Each screen is reached as a child reaches it, through
// the driver from the app's own scene files (the Games scene's course menu, then levels opened with `play-level` and
// played for a second), and the world steps one sample interval (WatchSampleFrames) between samples, as a watched
// run does.
//
// BM_WatchSample/NAME: one interval's steps and one sample; the counters say what the sample alone took, in
// milliseconds: `sample_ms` in all, `draw_ms` the two frames, `rules_ms` check-screen's rules, `bare_ms` the bare
// background and corners, `note_ms` the motion note every watched or checked run takes at the same pace
// (engine/driver/screen_motion.h: where every active object shows, for the known faults). The figures are kept in
// docs/performance.md.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/drawn_frame.h"
#include "engine/assets/package_files.h"
#include "engine/driver/screen_checks.h"
#include "engine/driver/screen_motion.h"
#include "engine/driver/screen_watch.h"
#include "engine/driver/script.h"
#include "engine/driver/script_runner.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "gamekit/drag/drag_handler.h"
#include "program/pictures_of_play.h"
#include "program/placing_of_play.h"
#include "program/world_pictures.h"

#include "tests/backend/support/app_host.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct WatchedScreen {
  explicit WatchedScreen(const std::string& script) {
    const std::filesystem::path content = KIDLEARN_CONTENT_DIR;
    engine::SetPackageFileRoots({content, KIDLEARN_ASSET_DIR});
    engine::Screen::SetResolution(kWidth, kHeight);
    world = std::make_unique<engine::World>();
    app_host::RegisterScenes(content, {"Games"}, [this](const std::string& e) { error = e; });
    LoadWorldPictures(content.string());
    engine::SceneManager::LoadScene("Games");
    engine::driver::RunnerOptions options;
    options.frameSeconds = kFrame;
    options.playLevel = app_host::PlayLevel;
    engine::driver::ScriptRunner runner(*world, options);
    const auto result = runner.Run(engine::driver::ParseScript(script, "screen_watch"));
    if (result.status != engine::driver::RunStatus::Passed) error += result.message;
  }
  ~WatchedScreen() {
    world.reset();
    engine::Screen::Reset();
  }
  std::unique_ptr<engine::World> world;
  std::string error;
};

engine::driver::PlayObjects AppPlay() {
  engine::driver::PlayObjects play;
  for (const DragHandlerBase* game : engine::Object::FindObjectsOfType<DragHandlerBase>()) {
    if (game->isActiveAndEnabled()) game->DraggablePieces(play.touchTargets);
  }
  play.touchPick = DragHandlerBase::PickedAt;
  PicturesOfPlay(play.pictures);
  play.isWorld = IsWorldObject;
  play.placing = PlacingOfPlay;
  return play;
}

double Milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_WatchSample(benchmark::State& state, const std::string& script) {
  WatchedScreen app(script);
  if (!app.error.empty()) {
    state.SkipWithError(app.error.c_str());
    return;
  }
  backend::DrawnFrame frame(KIDLEARN_CONTENT_DIR);
  std::string error;
  if (!frame.Render(&error)) {  // the surfaces made and the pictures read before measuring
    state.SkipWithError(error.c_str());
    return;
  }
  const std::int64_t interval = engine::driver::WatchSampleFrames(kFrame);
  double draw = 0, rules = 0, bare = 0, note = 0;
  long samples = 0;
  engine::driver::ScreenMotion motion;
  std::size_t faults = 0;
  for (auto _ : state) {
    for (std::int64_t i = 0; i < interval; ++i) app.world->Step(kFrame);
    const auto start = std::chrono::steady_clock::now();
    frame.Render(&error);
    const auto drawn = std::chrono::steady_clock::now();
    faults += engine::driver::FindScreenFaults(*app.world, frame, AppPlay()).size();
    const auto checked = std::chrono::steady_clock::now();
    if (const auto clear = engine::driver::ClearColour()) {
      benchmark::DoNotOptimize(engine::driver::FlatBackgroundFault(frame, *clear, engine::driver::kMostBareShare,
                                                                   engine::driver::kWatchBareStep));
      benchmark::DoNotOptimize(engine::driver::BareCornerFault(frame, *clear));
    }
    const auto end = std::chrono::steady_clock::now();
    motion.Note(*app.world, samples * interval);
    const auto noted = std::chrono::steady_clock::now();
    note += Milliseconds(end, noted);
    draw += Milliseconds(start, drawn);
    rules += Milliseconds(drawn, checked);
    bare += Milliseconds(checked, end);
    ++samples;
  }
  if (samples == 0) return;
  const double n = static_cast<double>(samples);
  state.counters["sample_ms"] = (draw + rules + bare) / n;
  state.counters["draw_ms"] = draw / n;
  state.counters["rules_ms"] = rules / n;
  state.counters["bare_ms"] = bare / n;
  state.counters["note_ms"] = note / n;
  state.counters["faults"] = static_cast<double>(faults) / n;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string games = "wait-until scene Games 2\nwait 0.5\n";
  // The letters list left between rows: its rows cut at the viewport's edge (the clipped rule reads them).
  const std::string list = "/Canvas/LevelMenu/ScroolUi/LevelList/Content/\"LevelRow(Clone)\"";
  const std::string scrolledList = games + "tap /Canvas/CourseMenu/Literature\nwait 0.5\n" +
                                   "tap /Canvas/TermsMenu/TermLiterature/Letters\nwait 1\ndrag " + list +
                                   "[4]/Content/Top /Canvas/LevelMenu/ScroolUi/TermBtnLiterature/Letters 1\nwait 1\n";
  std::vector<std::pair<std::string, std::string>> screens = {{"games/course-menu", games},
                                                              {"games/level-list-scrolled", scrolledList}};
  for (const char* level : {"shapes/shape-bubbles-shapes", "tracing/letter-journey-letters",
                            "arcade/runner/gift-runner-letters", "arcade/memory-cards-letters", "letters/word-in-story",
                            "science/Water2dPhysics"}) {
    screens.emplace_back(std::string("level/") + level, games + "play-level levels/" + level + "\nwait 1\n");
  }
  for (const auto& [name, script] : screens) {
    benchmark::RegisterBenchmark(("BM_WatchSample/" + name).c_str(),
                                 [script](benchmark::State& state) { BM_WatchSample(state, script); })
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
