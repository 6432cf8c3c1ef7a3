// The shape bubbles' balloons as the child sees them: every drawn pixel of a balloon's liquid, at its starting
// height and at the height five right pops raise it to, lies on the balloon's pale body in the generated picture,
// not on its rim, its string or the playroom around it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/support/generated_picture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const json& Package() {
  static const json package = [] {
    std::ifstream in(fs::path(KIDLEARN_CONTENT_DIR) / "levels/shapes/shape-bubbles-shapes.package.json");
    return json::parse(in, nullptr, false);
  }();
  return package;
}

const json& Asset(const std::string& name) {
  for (const json& asset : Package()["assets"]) {
    if (asset.value("name", "") == name) return asset;
  }
  static const json none;
  return none;
}

const json* Child(const json& object, const std::string& name) {
  if (!object.contains("children")) return nullptr;
  for (const json& child : object["children"]) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

std::string SpriteOf(const json& object) {
  for (const json& component : object["components"]) {
    if (component.value("type", "") == "SpriteRenderer") return component["fields"]["sprite"]["asset"];
  }
  return {};
}

// A sprite's picture with where its pivot lies, in its own pixels.
struct Picture {
  explicit Picture(const json& asset)
      : width(asset["width"].get<double>()),
        height(asset["height"].get<double>()),
        ppu(asset.value("pixelsPerUnit", 100.0)),
        pivotX(asset.contains("pivot") ? asset["pivot"][0].get<double>() : 0.5),
        pivotY(asset.contains("pivot") ? asset["pivot"][1].get<double>() : 0.5),
        pixels(fs::path(KIDLEARN_ASSET_DIR) / "levels/shapes" / asset["image"].get<std::string>(), width) {}
  double width, height, ppu, pivotX, pivotY;
  GeneratedPicture pixels;
};

TEST(BalloonLiquid, TheLiquidLiesInsideItsBalloonFromTheStartToTheFifthPop) {
  ASSERT_TRUE(Package().is_object());
  const json* game = Child(Package()["objects"][0], "Game");
  ASSERT_NE(game, nullptr);
  int balloons = 0;
  for (const json& balloon : (*game)["children"]) {
    if (balloon.value("name", "").rfind("Balloon", 0) != 0) continue;
    ++balloons;
    SCOPED_TRACE(balloon["name"].get<std::string>());
    const json* liquid = Child(balloon, "Liquid");
    ASSERT_NE(liquid, nullptr);
    const Picture body(Asset(SpriteOf(balloon)));
    const Picture fill(Asset(SpriteOf(*liquid)));
    ASSERT_TRUE(body.pixels.ok());
    ASSERT_TRUE(fill.pixels.ok());
    const json& at = (*liquid)["transform"];
    const double x0 = at["position"][0], y0 = at["position"][1];
    const double scaleX = at["scale"][0], startHeight = at["scale"][1];
    double lowest = 0.1, highest = 0.85;
    for (const json& component : balloon["components"]) {
      if (component.value("type", "") == "Memorize_FlyWordGame_Baloon" && component["fields"].contains("MinMaxLiquid")) {
        lowest = component["fields"]["MinMaxLiquid"][0], highest = component["fields"]["MinMaxLiquid"][1];
      }
    }
    for (const double scaleY : {startHeight, startHeight + (highest - lowest)}) {
      int drawn = 0, outside = 0;
      for (double v = 0; v < fill.height; ++v) {
        for (double u = 0; u < fill.width; ++u) {
          if (fill.pixels.Alpha(u, v) < 128) continue;
          ++drawn;
          // The liquid's pixel in the balloon's units, then in the balloon picture's pixels (row 0 at the top).
          const double x = x0 + (u + 0.5 - fill.pivotX * fill.width) / fill.ppu * scaleX;
          const double y = y0 + (fill.height - v - 0.5 - fill.pivotY * fill.height) / fill.ppu * scaleY;
          const double column = x * body.ppu + body.pivotX * body.width;
          const double row = body.height - (y * body.ppu + body.pivotY * body.height);
          // The body is pale and opaque; its rim is dark, the string dark or pale and thin, the rest clear.
          const bool onBody = body.pixels.Alpha(column, row) > 200 && body.pixels.Red(column, row) > 150 &&
                              body.pixels.Alpha(column - 4, row) > 200 && body.pixels.Alpha(column + 4, row) > 200;
          if (!onBody) ++outside;
        }
      }
      EXPECT_GT(drawn, 0);
      EXPECT_EQ(outside, 0) << "of " << drawn << " liquid pixels at height " << scaleY << " outside the body";
    }
  }
  EXPECT_EQ(balloons, 10);
}

}  // namespace
