// The shape jigsaws' colours as a child sees them, for every shape's colour pair (its pieces' tint and the
// silhouette's shadow colour; the tray jigsaw and the crab jigsaw load the same templates on the same playroom
// wall): the generated pictures are laid on each other as the renderer draws them (a sprite's colour multiplies
// its picture; a pixel shows a draw whose colour and picture are at least half opaque there) and judged by the
// screen check's own rule, engine/driver/screen_checks.h's SurroundContrastFault, at the three scales of the four
// test sizes. Each slot of the silhouette at rest stands out from the wall and its neighbours, and a piece held
// anywhere over the silhouette, at the grown size a picked piece has, stands out from what lies around it: the
// heart's crimson piece carried over the dark slate shadow read 2.67:1 at 2048 x 1536.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/driver/drawn_screen.h"
#include "engine/driver/screen_checks.h"
#include "engine/engine.h"
#include "tools/support/generated_picture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using engine::driver::DrawnExtent;
using engine::driver::ScreenBox;

constexpr std::uint32_t kWall = 0xFFFDF3;  // the playroom's middle panel behind the silhouette (scenery/playroom.svg)
constexpr double kGrown = 1.3;             // the silhouette's scale, and a picked piece's (MaxMultiPlyScaleAfterDrag)
constexpr double kStep = 0.25;             // world units between the places a piece is held at
// Screen pixels per world unit of the test sizes (a camera 9 units high): 800 x 600, 1920 and 2340 x 1080, 2048 x 1536.
constexpr double kScales[] = {600.0 / 9, 1080.0 / 9, 1536.0 / 9};

json Read(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, false);
}

// A colour "#RRGGBB" or "#RRGGBBAA" as channels 0..1.
struct Tint {
  double r = 1, g = 1, b = 1, a = 1;
};
Tint TintOf(const json& renderer) {
  const std::string text = renderer["fields"].value("color", "#FFFFFF");
  auto channel = [&](std::size_t at) { return std::stoul(text.substr(at, 2), nullptr, 16) / 255.0; };
  return {channel(1), channel(3), channel(5), text.size() >= 9 ? channel(7) : 1.0};
}

const json& RendererOf(const json& object) {
  for (const json& component : object["components"]) {
    if (component.value("type", "") == "SpriteRenderer") return component;
  }
  static const json none;
  return none;
}

// One sprite of a template: its picture and how it is laid (centre in world units, tint, scale).
struct Laid {
  const GeneratedPicture* picture = nullptr;
  double width = 0, height = 0, ppu = 100;  // the sprite's pixels and pixels per unit
  double x = 0, y = 0;                      // its centre, world units
  Tint tint;
};

// A sprite drawn at a scale: its tinted colour and opacity in screen pixels, rows from the top.
struct Raster {
  int w = 0, h = 0;
  std::vector<double> rgb, alpha;  // its colour (premultiplied alpha out, tinted), and its colour's and picture's opacity
  std::vector<std::uint8_t> shows;  // colour and picture at least half opaque: the draw shows there
};

Raster RasterOf(const Laid& sprite, double scale) {
  const double perPixel = scale / sprite.ppu;  // screen pixels per sprite pixel
  Raster out;
  out.w = static_cast<int>(std::ceil(sprite.width * perPixel)), out.h = static_cast<int>(std::ceil(sprite.height * perPixel));
  const double tint[3] = {sprite.tint.r, sprite.tint.g, sprite.tint.b};
  for (int y = 0; y < out.h; ++y) {
    for (int x = 0; x < out.w; ++x) {
      const std::uint32_t argb = sprite.picture->Pixel((x + 0.5) / perPixel, (y + 0.5) / perPixel);
      const double alpha = (argb >> 24) / 255.0;
      for (int c = 0; c < 3; ++c) out.rgb.push_back(alpha > 0 ? ((argb >> (16 - 8 * c)) & 0xFF) / alpha * tint[c] : 0.0);
      out.alpha.push_back(alpha * sprite.tint.a);
      out.shows.push_back(alpha >= 0.5 && sprite.tint.a >= 0.5);
    }
  }
  return out;
}

// The screen the pictures make: colours and draws as rows from the top, each draw one object.
class LaidScreen : public engine::driver::DrawnScreen {
 public:
  LaidScreen(int w, int h) : w_(w), h_(h), colours_(static_cast<std::size_t>(w * h), kWall), draws_(colours_.size(), 0) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  std::uint32_t ColourAt(int x, int y) const override { return In(x, y) ? colours_[Index(x, y)] : 0; }
  std::uint32_t DrawAt(int x, int y) const override { return In(x, y) ? draws_[Index(x, y)] : 0; }
  const engine::GameObject* ObjectOfDraw(std::uint32_t draw) const override {
    return draw >= 1 && draw <= objects_.size() ? objects_[draw - 1] : nullptr;
  }
  engine::driver::PixelRows Rows() const override { return {colours_.data(), draws_.data(), w_}; }
  std::optional<DrawnExtent> ExtentOf(const engine::GameObject& object) const override {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (objects_[i] != &object || !boxes_[i]) continue;
      DrawnExtent extent;
      extent.box = *boxes_[i];
      extent.solidBox = boxes_[i];
      extent.firstDraw = extent.lastDraw = static_cast<std::uint32_t>(i + 1);
      return extent;
    }
    return std::nullopt;
  }

  // Draws `sprite` as `object` with its bottom-left corner at screen pixel (left, bottom).
  void Draw(const Raster& sprite, int left, int bottom, const engine::GameObject* object) {
    objects_.push_back(object);
    boxes_.emplace_back();
    const auto draw = static_cast<std::uint32_t>(objects_.size());
    touched_ = {std::max(0, left), std::max(0, bottom), std::min(w_, left + sprite.w), std::min(h_, bottom + sprite.h)};
    for (int y = touched_.y0; y < touched_.y1; ++y) {
      for (int x = touched_.x0; x < touched_.x1; ++x) {
        const auto at = static_cast<std::size_t>((sprite.h - 1 - (y - bottom)) * sprite.w + (x - left));
        const double a = sprite.alpha[at];
        if (a <= 0) continue;
        std::uint32_t& to = colours_[Index(x, y)];
        std::uint32_t out = 0;
        for (int c = 0; c < 3; ++c) {
          const double below = (to >> (16 - 8 * c)) & 0xFF;
          out = (out << 8) | static_cast<std::uint32_t>(std::clamp(a * sprite.rgb[3 * at + c] + (1 - a) * below + 0.5, 0.0, 255.0));
        }
        to = out;
        if (!sprite.shows[at]) continue;
        draws_[Index(x, y)] = draw;
        ScreenBox& box = boxes_.back() ? *boxes_.back() : boxes_.back().emplace(ScreenBox{1e9f, 1e9f, -1e9f, -1e9f});
        box = {std::min(box.x0, static_cast<float>(x)), std::min(box.y0, static_cast<float>(y)),
               std::max(box.x1, static_cast<float>(x + 1)), std::max(box.y1, static_cast<float>(y + 1))};
      }
    }
  }

  // Takes the last draw away again: its pixels as `before` has them (this screen before that draw).
  void Undo(const LaidScreen& before) {
    for (int y = touched_.y0; y < touched_.y1; ++y) {
      for (int x = touched_.x0; x < touched_.x1; ++x) {
        colours_[Index(x, y)] = before.colours_[Index(x, y)], draws_[Index(x, y)] = before.draws_[Index(x, y)];
      }
    }
    objects_.pop_back();
    boxes_.pop_back();
  }

 private:
  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>((h_ - 1 - y) * w_ + x); }
  int w_, h_;
  std::vector<std::uint32_t> colours_, draws_;
  std::vector<const engine::GameObject*> objects_;
  std::vector<std::optional<ScreenBox>> boxes_;
  Rect touched_;  // the pixels the last draw may have changed
};

// A shape template's silhouette and pieces, their pictures read from the generated tree.
struct Template {
  std::vector<std::unique_ptr<GeneratedPicture>> pictures;
  std::vector<Laid> slots, pieces;
  double width = 0, height = 0;  // the silhouette's extent, world units, grown
};

Template Load(int shape) {
  const fs::path folder = "levels/shapes/jigsaw-shapes";
  const json package = Read(fs::path(KIDLEARN_CONTENT_DIR) / folder / ("shape-" + std::to_string(shape) + ".package.json"));
  Template made;
  auto laid = [&](const json& object) {
    const std::string sprite = RendererOf(object)["fields"]["sprite"]["asset"];
    Laid out;
    for (const json& asset : package["assets"]) {
      if (asset.value("name", "") != sprite) continue;
      out.width = asset["width"], out.height = asset["height"], out.ppu = asset["pixelsPerUnit"];
      made.pictures.push_back(std::make_unique<GeneratedPicture>(
          fs::path(KIDLEARN_ASSET_DIR) / folder / asset["image"].get<std::string>(), out.width));
      EXPECT_TRUE(made.pictures.back()->ok()) << asset["image"];
      out.picture = made.pictures.back().get();
    }
    out.x = object["transform"]["position"][0].get<double>();
    out.tint = TintOf(RendererOf(object));
    return out;
  };
  const json& root = package["objects"][0];
  for (const json& slot : root["children"][0]["children"]) made.slots.push_back(laid(slot));
  for (const json& piece : root["children"][1]["children"]) made.pieces.push_back(laid(piece));
  // The silhouette grows about its origin: each slot's place, and its picture, by the grown scale.
  double left = 1e9, right = -1e9;
  for (Laid& slot : made.slots) {
    slot.x *= kGrown, slot.ppu /= kGrown;
    left = std::min(left, slot.x - slot.width / slot.ppu / 2), right = std::max(right, slot.x + slot.width / slot.ppu / 2);
    made.height = std::max(made.height, slot.height / slot.ppu);
  }
  for (Laid& piece : made.pieces) piece.ppu /= kGrown, piece.x = 0;
  made.width = right - left;
  return made;
}

class JigsawColours : public ::testing::TestWithParam<int> {
 protected:
  engine::World world_;
};

TEST_P(JigsawColours, TheSilhouetteAndAPieceHeldOverItStandOut) {
  const Template shape = Load(GetParam());
  ASSERT_FALSE(shape.slots.empty());
  ASSERT_EQ(shape.slots.size(), shape.pieces.size());
  std::vector<engine::GameObject*> slots;
  for (std::size_t i = 0; i < shape.slots.size(); ++i) slots.push_back(engine::GameObject::Create("Slot" + std::to_string(i)));
  engine::GameObject* held = engine::GameObject::Create("Piece");
  int faults = 0, placesHeld = 0;
  std::string first;
  for (const double scale : kScales) {
    // A screen round the silhouette with room for a piece held at its edge; the world origin, the silhouette's
    // middle, at the screen's centre.
    const int w = static_cast<int>(std::ceil(2 * shape.width * scale)) + 20;
    const int h = static_cast<int>(std::ceil(2 * shape.height * scale)) + 20;
    // A sprite's bottom-left corner on the screen when its centre is at (x, y) world units from the middle.
    auto corner = [&](const Raster& r, double x, double y) {
      return std::pair{static_cast<int>(std::lround(w / 2.0 + x * scale - r.w / 2.0)),
                       static_cast<int>(std::lround(h / 2.0 + y * scale - r.h / 2.0))};
    };
    auto silhouette = [&] {
      auto screen = std::make_unique<LaidScreen>(w, h);
      for (std::size_t i = 0; i < shape.slots.size(); ++i) {
        const Raster slot = RasterOf(shape.slots[i], scale);
        const auto [left, bottom] = corner(slot, shape.slots[i].x, 0);
        screen->Draw(slot, left, bottom, slots[i]);
      }
      return screen;
    };
    const auto atRest = silhouette();
    const auto screen = silhouette();
    for (std::size_t i = 0; i < shape.slots.size(); ++i) {
      const std::string fault = engine::driver::SurroundContrastFault(*slots[i], *atRest, {});
      if (fault.empty()) continue;
      if (faults++ == 0) first = "slot " + std::to_string(i) + " at rest, " + std::to_string(scale) + " px a unit: " + fault;
    }
    for (std::size_t p = 0; p < shape.pieces.size(); ++p) {
      const Raster piece = RasterOf(shape.pieces[p], scale);
      for (double y = -shape.height / 2; y <= shape.height / 2 + 1e-9; y += kStep) {
        for (double x = -shape.width / 2; x <= shape.width / 2 + 1e-9; x += kStep) {
          // Only where the finger holds it over the silhouette.
          if (atRest->DrawAt(static_cast<int>(w / 2.0 + x * scale), static_cast<int>(h / 2.0 + y * scale)) == 0) continue;
          const auto [left, bottom] = corner(piece, x, y);
          screen->Draw(piece, left, bottom, held);
          ++placesHeld;
          const std::string fault = engine::driver::SurroundContrastFault(*held, *screen, {});
          screen->Undo(*atRest);
          if (fault.empty()) continue;
          if (faults++ == 0) {
            first = "piece " + std::to_string(p) + " held at (" + std::to_string(x) + ", " + std::to_string(y) + ") from the middle, " +
                    std::to_string(scale) + " px a unit: " + fault;
          }
        }
      }
    }
  }
  EXPECT_GT(placesHeld, 0);
  EXPECT_EQ(faults, 0) << faults << " faults; the first: " << first;
}

INSTANTIATE_TEST_SUITE_P(Shapes, JigsawColours, ::testing::Range(0, 10));

}  // namespace
