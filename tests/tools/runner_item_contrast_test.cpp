// The endless runner's items as a child carries them: every tint the runner gives an item (`objectColors`) stands
// 3:1 (WCAG 2) from the trash can it is held over and from every band of scenery it crosses. An item is white in a
// thin dark rim, which the tint colours: on an 800 x 600 screen the rim is about a pixel wide, thinner than the
// edge a child's eye (and the screen check) reads just inside the outline, so there the item is seen by its face,
// the tint itself. The can is taken as drawn, the mean of its generated picture (its dark rim included); the
// scenery by its gradients' stops. A blue he held over the mesh bin the runner had read 2.9:1 from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/driver/screen_checks.h"
#include "tools/support/generated_picture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using engine::driver::ContrastRatio;
using engine::driver::RelativeLuminance;

constexpr double kMinContrast = 3.0;

json Read(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, false);
}

const json& RunnerAssets() {
  static const json assets = Read(fs::path(KIDLEARN_CONTENT_DIR) / "levels/arcade/runner/assets.package.json");
  return assets;
}

const json& Pictures() {
  static const json pictures = Read(fs::path(KIDLEARN_CONTENT_DIR) / "art/pictures.json");
  return pictures;
}

const json& SpriteAsset(const std::string& name) {
  for (const json& asset : RunnerAssets()["assets"]) {
    if (asset.value("name", "") == name) return asset;
  }
  static const json none;
  return none;
}

// The pictures.json key a sprite's picture is made from ("art/<key>.png").
std::string PictureKey(const json& sprite) {
  std::string image = sprite.value("image", "");
  if (image.rfind("art/", 0) == 0) image.erase(0, 4);
  if (image.size() > 4) image.erase(image.size() - 4);
  return image;
}

std::uint32_t Hex(const std::string& colour) { return static_cast<std::uint32_t>(std::stoul(colour.substr(1, 6), nullptr, 16)); }

struct Ground {
  std::string what;
  double luminance;
};

// The mean relative luminance of what a generated picture shows (its pixels at least half opaque).
double MeanLuminance(const json& sprite) {
  const GeneratedPicture picture(fs::path(KIDLEARN_ASSET_DIR) / "levels/arcade/runner" / sprite["image"].get<std::string>(),
                                 sprite["width"].get<double>());
  EXPECT_TRUE(picture.ok()) << sprite.dump();
  const double unit = sprite["width"].get<double>() / picture.width();  // sprite pixels per file pixel
  double sum = 0;
  long shown = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint32_t argb = picture.Pixel((x + 0.5) * unit, (y + 0.5) * unit);
      const std::uint32_t alpha = argb >> 24;
      if (alpha < 128) continue;
      std::uint32_t rgb = 0;  // the picture's colour, its premultiplied alpha taken out
      for (int shift : {16, 8, 0}) rgb = (rgb << 8) | ((((argb >> shift) & 0xFF) * 255 + alpha / 2) / alpha);
      sum += RelativeLuminance(rgb);
      ++shown;
    }
  }
  return shown > 0 ? sum / static_cast<double>(shown) : 0.0;
}

// What a carried item lies on: the trash can and the stops of the scenery's gradients, top to bottom.
std::vector<Ground> WhatItemsCross() {
  std::vector<Ground> grounds;
  grounds.push_back({"the trash can", MeanLuminance(SpriteAsset("trash"))});
  for (const char* layer : {"sky", "hills", "trees", "ground"}) {
    const std::string key = PictureKey(SpriteAsset(layer));
    const json& recipe = Pictures()[key];
    EXPECT_TRUE(recipe.contains("background")) << layer << ": " << key;
    if (!recipe.contains("background")) continue;
    for (const char* stop : {"top", "bottom"}) {
      grounds.push_back({std::string(layer) + " (" + key + ", " + stop + ")",
                         RelativeLuminance(Hex(recipe["background"][stop].get<std::string>()))});
    }
  }
  return grounds;
}

const json* GameOf(const json& object) {
  if (object.contains("components")) {
    for (const json& component : object["components"]) {
      if (component.value("type", "") == "InfiniteRunnerController") return &component;
    }
  }
  if (!object.contains("children")) return nullptr;
  for (const json& child : object["children"]) {
    if (const json* game = GameOf(child)) return game;
  }
  return nullptr;
}

class RunnerItemContrast : public ::testing::TestWithParam<const char*> {};

TEST_P(RunnerItemContrast, EveryTintStandsOutFromTheCanAndTheScenery) {
  const json package = Read(fs::path(KIDLEARN_CONTENT_DIR) / GetParam());
  ASSERT_TRUE(package.is_object()) << GetParam();
  const json* game = GameOf(package["objects"][0]);
  ASSERT_NE(game, nullptr);
  const json& tints = (*game)["fields"]["objectColors"];
  ASSERT_FALSE(tints.empty());
  const std::vector<Ground> grounds = WhatItemsCross();
  ASSERT_EQ(grounds.size(), 9u);
  for (const json& tint : tints) {
    const double face = RelativeLuminance(Hex(tint.get<std::string>()));
    for (const Ground& ground : grounds) {
      EXPECT_GE(ContrastRatio(face, ground.luminance), kMinContrast)
          << tint.get<std::string>() << " over " << ground.what << ": luminance " << face << " on " << ground.luminance;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Packages, RunnerItemContrast,
                         ::testing::Values("levels/arcade/runner/infinite-runner-letters.package.json",
                                           "levels/arcade/runner/infinite-runner-numbers.package.json",
                                           "levels/arcade/runner/infinite-runner-shapes.package.json"));

}  // namespace
