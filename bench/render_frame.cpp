// Every screen of the app drawn at 1920x1080 (and the Games scene's at 2732x2048) through SDL's software renderer, against a full-surface fill of the
// same size in the same program. Each screen is reached as a child reaches it, through the driver, from the
// app's own scene files: the start scene's steps (the splash, then each step's panel shown as its screen shows
// it: the step screens wait for the REST server, which a benchmark has none of), the Games scene's course menu,
// terms menu and level list, and one running level of every game (opened with `play-level`, as the direct start
// does, and played for a second).
//
// BM_FullSurfaceFill: one frame that is a single translucent rectangle over the whole surface (after the clear),
// the unit the screens are measured in. BM_WholeFrame/2732x2048/NAME: the Games scene's screens drawn whole on a
// large tablet's screen, in fills of that size (BM_FullSurfaceFill/2732x2048). BM_Screen/NAME: World::Step(1/60 s) and the frame drawn by FrameRenderer
// into the off-screen surface (backend/offscreen_frame.h), as a window's frame and a screenshot are drawn;
// `fills` is its time in full-surface fills, measured once before the screens (so it holds on a loaded machine);
// allocs_per_frame counts heap allocations inside the measured frames. The frame is drawn again only where its
// draw calls changed, as a window's frame on the software renderer is; BM_WholeFrame/NAME draws every frame whole
// (a frame in which everything changed). BM_HeadlessFrame/NAME: the step alone. BM_ScrollFrame/games/level-list: the
// level list's content moved 4 pixels every frame, its rows placed, faded and scaled by the list, drawn as a
// window draws it; /rows-unscaled: the same with the rows' fade and scale left as they are when the list opens,
// so the scroll only moves them (what the rows' layers keep).
// The figures are kept in docs/performance.md.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/offscreen_frame.h"
#include "engine/assets/package_files.h"
#include "engine/driver/object_path.h"
#include "engine/driver/script.h"
#include "engine/driver/script_runner.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"
#include "levels/list/horizontal_gallery_demo_script.h"

#include "tests/backend/support/app_host.h"
#include "tests/support/counting_new.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Size {
  int width;
  int height;
};
constexpr Size kScreen{1920, 1080};
constexpr Size kLargeScreen{2732, 2048};  // a large tablet's screen

constexpr const char* kCourseMenu = "wait-until scene Games 2\nwait 0.5\n";
constexpr const char* kTermsMenu = R"script(tap /Canvas/CourseMenu/Literature
wait-until active /Canvas/TermsMenu/TermLiterature 1
wait 0.5
)script";
constexpr const char* kLevelList = R"script(tap /Canvas/TermsMenu/TermLiterature/Letters
wait-until active /Canvas/LevelMenu/ScroolUi/LevelList/Content/"LevelRow(Clone)" 1
wait 0.5
)script";
constexpr const char* kMemoryLevel = R"script(tap /Canvas/LevelMenu/ScroolUi/LevelList/Content/"LevelRow(Clone)"[2]/Content/Top
wait-until active /LevelControler/"MemoryCards(Clone)"/Game 5
wait 0.5
)script";

struct ScreenCase {
  std::string name;
  std::string scene;                // "Start" or "Games"
  std::string script;               // driver script that reaches the screen
  std::vector<std::string> shown;   // objects then made active (start steps), in order
  std::vector<std::string> hidden;  // objects then made inactive
};

std::vector<ScreenCase> Screens() {
  const std::string games = kCourseMenu;
  std::vector<ScreenCase> screens = {
      {"start/splash", "Start", "wait 0.5\n", {}, {}},
      {"start/phone", "Start", "wait 0.5\n", {"/Canvas/RootUi", "/Canvas/RootUi/PhoneBox"}, {"/Canvas/Splash"}},
      {"start/code", "Start", "wait 0.5\n",
       {"/Canvas/RootUi", "/Canvas/RootUi/OtpBox", "/Canvas/RootUi/OtpBox/Rules", "/Canvas/RootUi/Back"},
       {"/Canvas/Splash"}},
      {"start/password", "Start", "wait 0.5\n",
       {"/Canvas/RootUi", "/Canvas/RootUi/PasswordBox", "/Canvas/RootUi/Back"}, {"/Canvas/Splash"}},
      {"start/register", "Start", "wait 0.5\n",
       {"/Canvas/RootUi", "/Canvas/RootUi/RegisterBox", "/Canvas/RootUi/RegisterBox/Birthday",
        "/Canvas/RootUi/RegisterBox/Gender", "/Canvas/RootUi/Back"},
       {"/Canvas/Splash"}},
      {"games/course-menu", "Games", games, {}, {}},
      {"games/terms-menu", "Games", games + kTermsMenu, {}, {}},
      {"games/level-list", "Games", games + kTermsMenu + kLevelList, {}, {}},
      {"games/memory-cards-from-the-list", "Games", games + kTermsMenu + kLevelList + kMemoryLevel, {}, {}},
  };
  // One package of every game, opened directly.
  const char* levels[] = {
      "arcade/alphabet-party-1", "arcade/circle-pairs", "arcade/drag-onto-place", "arcade/memory-cards-letters",
      "arcade/picture-bingo-shapes", "arcade/runner/gift-runner-letters", "arcade/runner/infinite-runner-letters",
      "arcade/word-bingo", "letters/balloon", "letters/build-letter-crab", "letters/build-letter",
      "letters/endless-reader-puzzle", "letters/endless-reader-puzzle-part2", "letters/find-letters",
      "letters/first-word", "letters/first-word-part2", "letters/first-word-part3", "letters/letter-hunt",
      "letters/reader/main-word-00", "letters/word-in-story", "numbers/clock", "numbers/counting-pets",
      "numbers/endless-number", "numbers/endless-number-part2", "numbers/jumping-pets", "science/Eyesight",
      "science/FloatingObjects", "science/Friction", "science/Gravitytest", "science/HumanBody",
      "science/SunShadowLabGame", "science/Water2dPhysics", "shapes/colour-picture-shapes",
      "shapes/crab-jigsaw-shapes", "shapes/feed-the-aliens-numbers", "shapes/first-jigsaw",
      "shapes/hear-and-tap-letters", "shapes/laser-ship-letters", "shapes/shape-bubbles-shapes",
      "shapes/shape-jigsaw-shapes", "shapes/space-ship", "tracing/dragonfly-shapes",
      "tracing/letter-journey-letters", "tracing/paint-letters", "tracing/river-letters", "tracing/sample-tracing",
  };
  for (const char* level : levels) {
    screens.push_back({std::string("level/") + level, "Games",
                       games + "play-level levels/" + level + "\nwait 1\n", {}, {}});
  }
  return screens;
}

struct AppScreen {
  AppScreen(const ScreenCase& screen, Size size) {
    namespace fs = std::filesystem;
    const fs::path content = KIDLEARN_CONTENT_DIR;
    engine::SetPackageFileRoots({content, KIDLEARN_ASSET_DIR});  // the pictures the build made, as the app finds them
    engine::Screen::SetResolution(size.width, size.height);
    world = std::make_unique<engine::World>();
    app_host::RegisterScenes(content, {screen.scene}, [this](const std::string& e) { error = e; });
    engine::SceneManager::LoadScene(screen.scene);
    engine::driver::RunnerOptions options;
    options.frameSeconds = kFrame;
    options.playLevel = app_host::PlayLevel;  // as the app's direct start
    engine::driver::ScriptRunner runner(*world, options);
    const engine::driver::RunResult result =
        runner.Run(engine::driver::ParseScript(screen.script, "render_frame"));
    if (result.status != engine::driver::RunStatus::Passed) error += result.message;
    Show(screen.shown, true);
    Show(screen.hidden, false);
    world->Step(kFrame);
  }
  ~AppScreen() {
    world.reset();
    engine::Screen::Reset();
  }
  void Show(const std::vector<std::string>& paths, bool active) {
    for (const std::string& text : paths) {
      const auto path = engine::driver::ParseObjectPath(text);
      engine::GameObject* object = path ? engine::driver::FindObject(*path) : nullptr;
      if (object == nullptr) {
        error += "no object " + text + "; ";
        continue;
      }
      object->SetActive(active);
    }
  }

  std::unique_ptr<engine::World> world;
  std::string error;
};

// A frame of one translucent full-surface rectangle over the clear, on a surface and renderer made as the
// off-screen frame makes them.
struct FillSurface {
  explicit FillSurface(Size size) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~FillSurface() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  void Frame() {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 20, 40, 80, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 250, 200, 100, 128);
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_RenderFillRect(renderer, &whole);
    SDL_RenderPresent(renderer);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// The median time of one fill frame at `size`, in seconds (measured once per size).
double FillSeconds(Size size) {
  static std::vector<std::pair<int, double>> measured;  // width * 65536 + height, seconds
  const int key = size.width * 65536 + size.height;
  for (const auto& [k, seconds] : measured) {
    if (k == key) return seconds;
  }
  const double seconds = [size] {
    FillSurface fill(size);
    if (fill.renderer == nullptr) return 0.0;
    std::vector<double> times;
    for (int i = 0; i < 61; ++i) {
      const auto start = std::chrono::steady_clock::now();
      fill.Frame();
      times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 30, times.end());
    return times[30];
  }();
  measured.emplace_back(key, seconds);
  return seconds;
}

void BM_FullSurfaceFill(benchmark::State& state, Size size) {
  FillSurface fill(size);
  if (fill.renderer == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) fill.Frame();
}

// `draw`: the frame drawn as a window's is (only where it changed); `whole`: every frame drawn whole.
void MeasureScreen(benchmark::State& state, const ScreenCase& screen, bool draw, bool whole = false,
                   Size size = kScreen) {
  const double fillSeconds = FillSeconds(size);
  AppScreen app(screen, size);
  if (!app.error.empty()) {
    state.SkipWithError(app.error.c_str());
    return;
  }
  backend::OffscreenFrame frame(KIDLEARN_CONTENT_DIR);
  std::string error;
  if (draw && !frame.Render(size.width, size.height, &error)) {  // the surface made and the pictures read before measuring
    state.SkipWithError(error.c_str());
    return;
  }
  long frames = 0;
  const long before = allocations.load();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    app.world->Step(kFrame);
    if (whole) frame.DrawWholeNextFrame();
    if (draw) frame.Render(size.width, size.height, &error);
    ++frames;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocations.load() - before) / static_cast<double>(frames) : 0.0;
  if (draw && frames > 0 && fillSeconds > 0.0) state.counters["fills"] = seconds / frames / fillSeconds;
  if (draw) state.counters["layers"] = static_cast<double>(frame.layerCounts().copied);
}

// The level list scrolled by hand: its content moved 4 pixels a frame, 60 frames one way and 60 back, then the
// frame (the list's own LateUpdate places, fades and scales the rows by their distance from the middle) drawn as
// a window draws it.
void BM_ScrollFrame(benchmark::State& state, const ScreenCase& screen, bool rowsScaled) {
  const double fillSeconds = FillSeconds(kScreen);
  AppScreen app(screen, kScreen);
  // Unscaled: the rows keep the fade and scale they have when the list opens, so a scroll only moves them.
  for (HorizontalGalleryDemoScript* gallery : engine::Object::FindObjectsOfType<HorizontalGalleryDemoScript>())
    gallery->hasScale = gallery->hasScale && rowsScaled;
  const auto path = engine::driver::ParseObjectPath("/Canvas/LevelMenu/ScroolUi/LevelList/Content");
  engine::GameObject* content = path ? engine::driver::FindObject(*path) : nullptr;
  auto* rect = content != nullptr ? dynamic_cast<engine::RectTransform*>(&content->transform()) : nullptr;
  if (!app.error.empty() || rect == nullptr) {
    state.SkipWithError(app.error.empty() ? "no list content" : app.error.c_str());
    return;
  }
  backend::OffscreenFrame frame(KIDLEARN_CONTENT_DIR);
  std::string error;
  if (!frame.Render(kScreen.width, kScreen.height, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  long frames = 0;
  std::size_t copied = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const float step = (frames / 60) % 2 == 0 ? -4.0f : 4.0f;
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{step, 0.0f});
    app.world->Step(kFrame);
    frame.Render(kScreen.width, kScreen.height, &error);
    copied += frame.layerCounts().copied;
    ++frames;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (frames > 0 && fillSeconds > 0.0) state.counters["fills"] = seconds / frames / fillSeconds;
  state.counters["layers"] = frames > 0 ? static_cast<double>(copied) / static_cast<double>(frames) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("BM_FullSurfaceFill", BM_FullSurfaceFill, kScreen)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_FullSurfaceFill/2732x2048", BM_FullSurfaceFill, kLargeScreen)
      ->Unit(benchmark::kMicrosecond);
  for (const ScreenCase& screen : Screens()) {
    benchmark::RegisterBenchmark(("BM_Screen/" + screen.name).c_str(),
                                 [screen](benchmark::State& state) { MeasureScreen(state, screen, true); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_WholeFrame/" + screen.name).c_str(),
                                 [screen](benchmark::State& state) { MeasureScreen(state, screen, true, true); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_HeadlessFrame/" + screen.name).c_str(),
                                 [screen](benchmark::State& state) { MeasureScreen(state, screen, false); })
        ->Unit(benchmark::kMicrosecond);
    if (screen.name == "games/level-list") {
      benchmark::RegisterBenchmark(("BM_ScrollFrame/" + screen.name).c_str(),
                                   [screen](benchmark::State& state) { BM_ScrollFrame(state, screen, true); })
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("BM_ScrollFrame/" + screen.name + "/rows-unscaled").c_str(),
                                   [screen](benchmark::State& state) { BM_ScrollFrame(state, screen, false); })
          ->Unit(benchmark::kMicrosecond);
    }
    if (screen.name.rfind("games/", 0) == 0) {
      benchmark::RegisterBenchmark(("BM_WholeFrame/2732x2048/" + screen.name).c_str(), [screen](benchmark::State& state) {
        MeasureScreen(state, screen, true, true, kLargeScreen);
      })->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
