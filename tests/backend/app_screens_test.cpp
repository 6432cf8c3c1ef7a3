// The app's Games scene drawn off-screen by the driver's screenshot command, as `kidlearn --script` runs it: each
// of the course menu, the terms menu, the level list (still, and while a hand scrolls it) and a running level is not
// blank, and every button whose image is on top at a point inside its rect shows that image's colour there; and the
// frame kept from frame to frame (the level list's rows then copied from their layers, or drawn again as they grow,
// shrink and fade) holds the pixels of a frame drawn afresh.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "backend/offscreen_frame.h"
#include "backend/placeholder_colour.h"
#include "engine/assets/package_files.h"
#include "engine/content/content_system.h"
#include "engine/content/scene_file.h"
#include "engine/driver/headless_host.h"
#include "engine/object.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "support/app_host.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

std::uint32_t Rgba(Color c) {
  const SDL_Color s = backend::ToSdlColour(c);
  return (std::uint32_t{s.r} << 24) | (std::uint32_t{s.g} << 16) | (std::uint32_t{s.b} << 8) | s.a;
}

struct ScreenCheck {
  int distinctColours = 0;
  int buttonsSeen = 0;
  std::vector<std::string> faults;
  std::size_t layersCopied = 0;  // by the kept frame drawn again
  int pixelsNotAsDrawnWhole = 0;
};

// The frame as the screenshot drew it (only where it changed since the last one), and drawn twice more (a list's
// rows are then copied from their layers), against a frame drawn afresh.
void CompareWithFrameDrawnWhole(backend::OffscreenFrame& frame, const std::string& content, ScreenCheck& check) {
  std::string error;
  backend::OffscreenFrame whole(content);
  ASSERT_TRUE(whole.Render(&error)) << error;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      ASSERT_TRUE(frame.Render(&error)) << error;
    }
    for (int y = 0; y < frame.height(); ++y) {
      for (int x = 0; x < frame.width(); ++x) check.pixelsNotAsDrawnWhole += frame.PixelAt(x, y) != whole.PixelAt(x, y);
    }
  }
  check.layersCopied = frame.layerCounts().copied;
}

// Where a button is looked at and the colour expected there; `tolerance` per channel.
struct Sample {
  Vector2 point;
  Color expected;
  int tolerance = 0;
};

// A button with a picture: the first point along its picture's diagonal from the bottom-left corner where the
// picture is opaque (its rounded corner left out), and there the picture's colour times the image's. `drawnAt` gives
// where a point of the picture (fractions of it from its bottom-left) is drawn on the screen.
template <typename DrawnAt>
std::optional<Sample> PictureSample(const Image& image, const Sprite& sprite, const DrawnAt& drawnAt) {
  SDL_Surface* loaded = IMG_Load(engine::FindPackageFile(sprite.image).c_str());
  if (loaded == nullptr) return std::nullopt;
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::optional<Sample> sample;
  const auto texel = [picture](int x, int y) {
    x = std::clamp(x, 0, picture->w - 1), y = std::clamp(y, 0, picture->h - 1);
    return static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
  };
  for (float t = 0.05f; t < 0.45f && !sample; t += 0.01f) {
    const int x = static_cast<int>(t * picture->w), y = static_cast<int>((1.0f - t) * picture->h);
    bool opaque = true;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) opaque = opaque && texel(x + dx, y + dy)[3] == 255;
    }
    if (!opaque) continue;
    const Uint8* p = texel(x, y);
    const Color tint = image.color();
    sample = Sample{drawnAt(t, t),
                    {p[0] / 255.0f * tint.r, p[1] / 255.0f * tint.g, p[2] / 255.0f * tint.b, 1.0f}, 8};
  }
  SDL_FreeSurface(picture);
  return sample;
}

bool Close(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

// The colour a flat (placeholder or plain) opaque button image is drawn in, or nothing for a see-through one.
bool FlatColourOf(const Image& image, Color& out) {
  Color colour = image.color();
  if (colour.a < 1.0f || CanvasGroup::GroupAlpha(image) < 1.0f) return false;
  if (const Sprite* sprite = image.sprite().get()) {
    const Color fill = backend::PlaceholderColour(sprite->name);
    colour = {fill.r * colour.r, fill.g * colour.g, fill.b * colour.b, 1.0f};
  }
  out = colour;
  return true;
}

// The frame against the engine's data: colours in it, and each button's colour at a point 3 pixels inside the
// bottom-left corner of its rect, where no label sits, when the UI raycast finds its own image on top there.
ScreenCheck Check(const backend::OffscreenFrame& frame) {
  ScreenCheck check;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < frame.height(); y += 7) {
    for (int x = 0; x < frame.width(); x += 7) colours.insert(frame.PixelAt(x, y));
  }
  check.distinctColours = static_cast<int>(colours.size());
  std::vector<RaycastResult> hits;
  UiPointerInput& ui = World::Current()->GetService<UiPointerInput>();
  for (Button* button : Object::FindObjectsOfType<Button>()) {
    // The button's target graphic, else the image on its object (as a scene without the wiring shows it).
    auto* image = dynamic_cast<Image*>(button->targetGraphic());
    if (image == nullptr) image = button->GetComponent<Image>();
    Color flat;
    if (image == nullptr || !image->isActiveAndEnabled() || !FlatColourOf(*image, flat)) continue;
    Canvas* canvas = image->canvas();
    if (canvas == nullptr) continue;
    Canvas* root = canvas->rootCanvas();
    Vector3 corners[4];
    image->rectTransform().GetWorldCorners(corners);
    const Vector2 a = RectTransformUtility::WorldToScreenPoint(root->eventCamera(), corners[0]);
    const Vector2 c = RectTransformUtility::WorldToScreenPoint(root->eventCamera(), corners[2]);
    if (c.x - a.x < 8.0f || c.y - a.y < 8.0f) continue;
    const Sprite* sprite = image->sprite().get();
    std::optional<Sample> sample = Sample{{a.x + 3.0f, a.y + 3.0f}, flat};
    if (sprite != nullptr && !sprite->image.empty()) {
      // A stretched picture spreads over the rect; a sliced one keeps its corners and stretches between them.
      SlicedGrid grid;
      const bool sliced = image->slicedGrid(grid);
      const auto between = [](const float (&from)[4], const float (&to)[4], float f) {
        for (int i = 0; i < 3; ++i) {
          if (f <= from[i + 1] || i == 2) {
            const float span = from[i + 1] - from[i];
            return to[i] + (span > 0.0f ? (f - from[i]) / span : 0.0f) * (to[i + 1] - to[i]);
          }
        }
        return to[3];
      };
      const auto drawnAt = [&](float u, float v) {
        if (!sliced) return Vector2{a.x + u * (c.x - a.x), a.y + v * (c.y - a.y)};
        const Vector3 local{between(grid.u, grid.x, u), between(grid.v, grid.y, v), 0.0f};
        return RectTransformUtility::WorldToScreenPoint(root->eventCamera(), image->transform().TransformPoint(local));
      };
      sample = PictureSample(*image, *sprite, drawnAt);
    }
    if (!sample) continue;
    const Vector2 point = sample->point;
    if (point.x < 0 || point.y < 0 || point.x >= frame.width() || point.y >= frame.height()) continue;
    hits.clear();
    ui.RaycastAll(point, hits);
    if (hits.empty() || hits.front().gameObject.Get() != &image->gameObject()) continue;
    ++check.buttonsSeen;
    const std::uint32_t found = frame.PixelAt(static_cast<int>(point.x), frame.height() - 1 - static_cast<int>(point.y));
    if (!Close(found, Rgba(sample->expected), sample->tolerance)) {
      std::ostringstream fault;
      fault << button->gameObject().name() << ": expected " << std::hex << Rgba(sample->expected) << ", found "
            << found;
      check.faults.push_back(fault.str());
    }
  }
  return check;
}

TEST(AppScreensTest, GamesScreensAreDrawnWithTheirButtonsColours) {
  const fs::path content = KIDLEARN_CONTENT_DIR;
  // A folder of this run's own: another run of this program at the same time must not write over its pictures.
  const fs::path out = fs::path(::testing::TempDir()) / ("app-screens-" + std::to_string(::getpid()));
  fs::create_directories(out);
  const std::string script = (fs::path(KIDLEARN_SOURCE_DIR) / "tests/backend/app_screens.script").string();
  engine::driver::CommandLine line =
      engine::driver::ParseCommandLine({"--headless", "--seed", "1", "--scene", "Games", "--script", script});
  ASSERT_TRUE(line.ok()) << line.error;

  std::map<std::string, ScreenCheck> checks;
  backend::OffscreenFrame frame(content.string());
  engine::driver::HostSetup setup;
  setup.defaultContentDir = content.string();
  setup.defaultAssetDir = KIDLEARN_ASSET_DIR;
  setup.registerScenes = [&content](const engine::driver::HostContext&) {
    app_host::RegisterScenes(content, {"Games"}, [](const std::string& error) { ADD_FAILURE() << error; });
  };
  setup.screenshot = [&](const std::string& name, std::string* error) {
    if (!backend::WriteScreenshot(frame, (out / name).string(), error)) return false;
    checks[name] = Check(frame);
    CompareWithFrameDrawnWhole(frame, content.string(), checks[name]);
    return true;
  };
  std::ostringstream dump;
  std::ostringstream messages;
  setup.out = &dump;
  setup.err = &messages;
  ASSERT_EQ(engine::driver::RunHeadless(line.options, setup), engine::driver::kExitPassed) << messages.str();

  for (const char* screen : {"course-menu.png", "terms-menu.png", "level-list.png", "level-list-scrolling-1.png",
                             "level-list-scrolling-2.png", "level-list-scrolling-3.png", "level-list-scrolling-4.png",
                             "level.png"}) {
    SCOPED_TRACE(screen);
    ASSERT_EQ(checks.count(screen), 1u);
    const ScreenCheck& check = checks[screen];
    EXPECT_GE(check.distinctColours, 3);
    EXPECT_TRUE(check.faults.empty()) << ::testing::PrintToString(check.faults);
    EXPECT_EQ(check.pixelsNotAsDrawnWhole, 0) << "the kept frame, with " << check.layersCopied << " layers";
    SDL_Surface* png = IMG_Load((out / screen).string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1920);
    EXPECT_EQ(png->h, 1080);
    SDL_FreeSurface(png);
  }
  EXPECT_GE(checks["course-menu.png"].buttonsSeen, 2);  // Literature, Mathematics
  EXPECT_GE(checks["terms-menu.png"].buttonsSeen, 2);   // Letters, Words
  EXPECT_GE(checks["level-list.png"].buttonsSeen, 3);  // the back button and the two term buttons
  EXPECT_GE(checks["level-list.png"].layersCopied, 1u);  // the rows over the panel's plain middle
  EXPECT_GE(checks["level.png"].buttonsSeen, 1);       // the back button over the level
  fs::remove_all(out);
}

}  // namespace
