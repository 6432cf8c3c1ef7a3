// Feed the aliens' wishes as the child sees them: every picture an alien's bubble can show (each letter, numeral or
// shape of the term's package, fitted into the preview as the game shows it, its shape kept), drawn on the white
// body of the cloud in the generated pictures, so no part of the wish pokes out past the cloud's rim onto the
// purple sky, where its dark ink would be lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/support/generated_picture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Package(const std::string& term) {
  std::ifstream in(fs::path(KIDLEARN_CONTENT_DIR) / ("levels/shapes/feed-the-aliens-" + term + ".package.json"));
  return json::parse(in, nullptr, false);
}

const json* Child(const json& object, const std::string& name) {
  if (!object.contains("children")) return nullptr;
  for (const json& child : object["children"]) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

const json* Fields(const json& object, const std::string& type) {
  for (const json& component : object["components"]) {
    if (component.value("type", "") == type) return component.contains("fields") ? &component["fields"] : nullptr;
  }
  return nullptr;
}

const json& Asset(const json& package, const std::string& name) {
  for (const json& asset : package["assets"]) {
    if (asset.value("name", "") == name) return asset;
  }
  static const json none;
  return none;
}

// A UI rect in its parent's units: centre and size.
struct Rect {
  explicit Rect(const json& object) {
    const json& r = object["rectTransform"];
    if (r.contains("position")) x = r["position"][0], y = r["position"][1];
    w = r["sizeDelta"][0], h = r["sizeDelta"][1];
  }
  double x = 0, y = 0, w = 0, h = 0;
};

struct Picture {
  explicit Picture(const json& asset)
      : width(asset["width"].get<double>()),
        height(asset["height"].get<double>()),
        pixels(fs::path(KIDLEARN_ASSET_DIR) / "levels/shapes" / asset["image"].get<std::string>(), width) {}
  double width, height;
  GeneratedPicture pixels;
};

// The cloud's body: opaque and white (its rim is grey, round it the sky).
bool OnBody(const Picture& cloud, double column, double row) {
  const std::uint32_t p = cloud.pixels.Pixel(column, row);
  const int a = static_cast<int>(p >> 24), r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
            b = static_cast<int>(p & 0xFF);
  return a > 200 && std::min({r, g, b}) >= 240;
}

TEST(AlienWish, EveryWishOfEveryTermLiesOnItsCloudsWhiteBody) {
  for (const char* term : {"words", "numbers", "shapes"}) {
    SCOPED_TRACE(term);
    const json package = Package(term);
    ASSERT_TRUE(package.is_object());
    const json* game = Child(package["objects"][0], "Game");
    ASSERT_NE(game, nullptr);
    const json* wishes = Fields(*game, "FeedTheAliens");
    ASSERT_NE(wishes, nullptr);
    int aliens = 0;
    for (const json& alien : (*game)["children"]) {
      if (alien.value("name", "").rfind("Alien", 0) != 0) continue;
      ++aliens;
      SCOPED_TRACE(alien["name"].get<std::string>());
      const json* bubble = Child(alien, "Bubble");
      ASSERT_NE(bubble, nullptr);
      const json* preview = Child(*bubble, "Preview");
      ASSERT_NE(preview, nullptr);
      const Rect cloudBox(*bubble), wishBox(*preview);
      const Picture cloud(Asset(package, (*Fields(*bubble, "Image"))["sprite"]["asset"]));
      ASSERT_TRUE(cloud.pixels.ok());
      for (const json& sprite : (*wishes)["sprites"]) {
        const std::string name = sprite["asset"];
        SCOPED_TRACE(name);
        const Picture wish(Asset(package, name));
        ASSERT_TRUE(wish.pixels.ok());
        // Fitted into the preview, its shape kept, centred.
        const double scale = std::min(wishBox.w / wish.width, wishBox.h / wish.height);
        int drawn = 0, outside = 0;
        for (double v = 0; v < wish.height; ++v) {
          for (double u = 0; u < wish.width; ++u) {
            if (wish.pixels.Alpha(u, v) < 128) continue;
            ++drawn;
            // In the bubble's units (its centre the origin, y up), then in the cloud picture's pixels (row 0 at
            // the top); the cloud is stretched over the bubble's rect.
            const double x = wishBox.x + (u + 0.5 - wish.width / 2) * scale;
            const double y = wishBox.y + (wish.height / 2 - v - 0.5) * scale;
            const double column = (x / cloudBox.w + 0.5) * cloud.width;
            const double row = (0.5 - y / cloudBox.h) * cloud.height;
            if (!OnBody(cloud, column, row)) ++outside;
          }
        }
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(outside, 0) << "of " << drawn << " pixels of the wish off the cloud's body";
      }
    }
    EXPECT_EQ(aliens, 3);
  }
}

}  // namespace
