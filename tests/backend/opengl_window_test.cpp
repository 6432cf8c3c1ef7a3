// The window on SDL's OpenGL renderer (Mesa's software GL under Xvfb): the start scene, the Games scene's level
// list and two running games, each captured from the window (read back before it is presented) and compared with
// the frame the software renderer draws off-screen from the same world. At most 0.5% of the pixels may differ by
// more than 16 levels in a channel (the two renderers sample and round alike to within a level or two; a wrong
// blend, tint, scale or a frame drawn over a stale back buffer differs on whole areas). A window that gets another
// renderer fails, saying which. Needs a display: ctest runs it under Xvfb (backend_window_opengl); without one it
// is skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "backend/desktop_window.h"
#include "backend/offscreen_frame.h"
#include "engine/driver/headless_host.h"
#include "engine/screen.h"
#include "support/app_host.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kMostLevels = 16;            // a channel's difference still counted alike
constexpr double kMostDifferent = 0.005;  // of the pixels

struct Difference {
  long pixels = 0;
  long different = 0;  // some channel more than kMostLevels apart
  int worst = 0;
};

Difference Compare(const std::vector<std::uint32_t>& window, const backend::OffscreenFrame& frame) {
  Difference d;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const std::uint32_t a = window[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];  // ARGB
      const std::uint32_t b = frame.PixelAt(x, y);                                                       // RGBA
      int most = 0;
      for (int c = 0; c < 3; ++c) {
        const int va = static_cast<int>((a >> (16 - 8 * c)) & 0xFF);
        const int vb = static_cast<int>((b >> (24 - 8 * c)) & 0xFF);
        most = std::max(most, std::abs(va - vb));
      }
      ++d.pixels;
      d.worst = std::max(d.worst, most);
      if (most > kMostLevels) ++d.different;
    }
  }
  return d;
}

void SaveCapture(const std::vector<std::uint32_t>& argb, const std::string& file) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb.data()), kWidth, kHeight,
                                                            32, kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
}

class OpenGlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!backend::DisplayAvailable()) GTEST_SKIP() << "no display";
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    int width = kWidth;
    int height = kHeight;
    std::string error;
    ASSERT_TRUE(window_.Open(width, height, &error)) << error;
    ASSERT_EQ(window_.rendererName(), "opengl")
        << "SDL's OpenGL renderer did not start (the window got \"" << window_.rendererName()
        << "\"): is Mesa's GL (libgl1-mesa-dri) installed? " << SDL_GetError();
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    out_ = fs::path(::testing::TempDir()) / ("opengl-window-" + std::to_string(::getpid()));
    fs::create_directories(out_);
  }
  void TearDown() override {
    window_.Close();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    Screen::Reset();
    if (!HasFailure() && !out_.empty()) fs::remove_all(out_);
  }

  // Runs `script` in `scene` as the app's driver does; each `screenshot NAME` captures the window and draws the
  // software frame of the same world.
  void Run(const std::string& scene, const std::string& script) {
    const fs::path content = KIDLEARN_CONTENT_DIR;
    const fs::path file = out_ / (scene + ".script");
    {
      std::ofstream(file) << script;
    }
    engine::driver::CommandLine line = engine::driver::ParseCommandLine(
        {"--headless", "--seed", "1", "--scene", scene, "--script", file.string()});
    ASSERT_TRUE(line.ok()) << line.error;
    backend::OffscreenFrame frame(content.string());
    engine::driver::HostSetup setup;
    setup.defaultContentDir = content.string();
    setup.defaultAssetDir = KIDLEARN_ASSET_DIR;
    setup.registerScenes = [&content](const engine::driver::HostContext&) {
      app_host::RegisterScenes(content, {"Start", "Games"}, [](const std::string& error) { ADD_FAILURE() << error; });
    };
    setup.playLevel = app_host::PlayLevel;
    setup.screenshot = [&](const std::string& name, std::string* error) {
      if (!window_.CaptureFrame(capture_, error)) return false;
      if (!frame.Render(kWidth, kHeight, error)) return false;
      differences_[name] = Compare(capture_, frame);
      SaveCapture(capture_, (out_ / ("opengl-" + name)).string());
      return frame.SavePng((out_ / ("software-" + name)).string(), error);
    };
    std::ostringstream dump;
    std::ostringstream messages;
    setup.out = &dump;
    setup.err = &messages;
    ASSERT_EQ(engine::driver::RunHeadless(line.options, setup), engine::driver::kExitPassed) << messages.str();
  }

  backend::DesktopWindow window_{"kidlearn opengl test", KIDLEARN_CONTENT_DIR, 1.0 / 60.0};
  fs::path out_;
  std::vector<std::uint32_t> capture_;
  std::map<std::string, Difference> differences_;
};

TEST_F(OpenGlWindowTest, ScreensDrawnWithOpenGlMatchTheSoftwareFrame) {
  Run("Start", "wait 0.5\nscreenshot start.png\n");
  Run("Games", R"script(wait-until scene Games 2
wait 0.1
tap /Canvas/CourseMenu/Literature
wait-until active /Canvas/TermsMenu/TermLiterature 1
wait 0.1
tap /Canvas/TermsMenu/TermLiterature/Letters
wait-until active /Canvas/LevelMenu/ScroolUi/LevelList/Content/"LevelRow(Clone)" 1
wait 0.5
screenshot level-list.png
play-level levels/letters/balloon
wait 1
screenshot balloon.png
play-level levels/shapes/colour-picture-shapes
wait 1
screenshot colour-picture.png
)script");
  for (const char* screen : {"start.png", "level-list.png", "balloon.png", "colour-picture.png"}) {
    SCOPED_TRACE(screen);
    ASSERT_EQ(differences_.count(screen), 1u);
    const Difference& d = differences_[screen];
    EXPECT_EQ(d.pixels, static_cast<long>(kWidth) * kHeight);
    EXPECT_LE(static_cast<double>(d.different), kMostDifferent * static_cast<double>(d.pixels))
        << d.different << " pixels differ by more than " << kMostLevels << " levels (the most " << d.worst
        << "); the two frames are in " << out_;
    std::cout << screen << ": " << d.different << " pixels differ by more than " << kMostLevels << " levels ("
              << 100.0 * static_cast<double>(d.different) / static_cast<double>(d.pixels) << "%), the most by "
              << d.worst << "\n";
  }
}

}  // namespace
