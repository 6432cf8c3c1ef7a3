// The dragonfly steps as the child sees them: every dragonfly of every shape's step stands on the rim of the
// shape's generated picture, and the step's dragonflies are spread round it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/support/generated_picture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kRimReach = 4;  // pixels: how near a dragonfly's middle the rim must pass

const json& Package() {
  static const json package = [] {
    std::ifstream in(fs::path(KIDLEARN_CONTENT_DIR) / "levels/tracing/dragonfly-shapes.package.json");
    return json::parse(in, nullptr, false);
  }();
  return package;
}

struct Place {
  double x = 0, y = 0;
};

void Dragonflies(const json& object, Place at, std::vector<Place>& out) {
  Place here = at;
  if (object.contains("transform") && object["transform"].contains("position")) {
    here.x += object["transform"]["position"][0].get<double>(), here.y += object["transform"]["position"][1].get<double>();
  }
  if (object.value("name", "").rfind("Sanjaghak", 0) == 0) out.push_back(here);
  for (const json& child : object.value("children", json::array())) Dragonflies(child, here, out);
}

TEST(DragonflyOutline, EveryDragonflyStandsOnItsShapesRim) {
  const json& package = Package();
  ASSERT_TRUE(package.is_object());
  int steps = 0;
  for (const json& step : package["prefabs"]) {
    if (step.value("name", "").rfind("Step", 0) != 0) continue;
    ++steps;
    SCOPED_TRACE(step["name"].get<std::string>());
    const json* picture = nullptr;
    for (const json& child : step["children"]) {
      if (child.value("name", "") == "Picture") picture = &child;
    }
    ASSERT_NE(picture, nullptr);
    const std::string spriteName = (*picture)["components"][0]["fields"]["sprite"]["asset"].get<std::string>();
    const json* sprite = nullptr;
    for (const json& asset : package["assets"]) {
      if (asset.value("name", "") == spriteName) sprite = &asset;
    }
    ASSERT_NE(sprite, nullptr);
    const double width = (*sprite)["width"].get<double>(), height = (*sprite)["height"].get<double>();
    const double ppu = sprite->value("pixelsPerUnit", 100.0);
    const GeneratedPicture shape(fs::path(KIDLEARN_ASSET_DIR) / "levels/tracing" / (*sprite)["image"].get<std::string>(), width);
    ASSERT_TRUE(shape.ok()) << (*sprite)["image"];
    const Place centre{(*picture)["transform"]["position"][0].get<double>(), (*picture)["transform"]["position"][1].get<double>()};

    std::vector<Place> flies;
    Dragonflies(step, {}, flies);
    ASSERT_EQ(flies.size(), 5u);
    for (const Place& fly : flies) {
      const double column = (fly.x - centre.x) * ppu + width / 2, row = height / 2 - (fly.y - centre.y) * ppu;
      bool onRim = false;
      for (double dy = -kRimReach; dy <= kRimReach && !onRim; ++dy) {
        for (double dx = -kRimReach; dx <= kRimReach && !onRim; ++dx) {
          // The rim is grey and opaque; inside, the shape is white.
          onRim = shape.Alpha(column + dx, row + dy) > 200 && shape.Red(column + dx, row + dy) < 200;
        }
      }
      EXPECT_TRUE(onRim) << "a dragonfly at (" << fly.x << ", " << fly.y << ") is off the outline";
    }
    // Spread round the shape, not bunched: no two closer than a quarter of the picture.
    for (std::size_t i = 0; i < flies.size(); ++i) {
      for (std::size_t j = i + 1; j < flies.size(); ++j) {
        EXPECT_GT(std::hypot(flies[i].x - flies[j].x, flies[i].y - flies[j].y), width / ppu / 4) << i << " and " << j;
      }
    }
  }
  EXPECT_EQ(steps, 10);
}

}  // namespace
