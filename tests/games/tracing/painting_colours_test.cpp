// The painting packages' letters as a child sees them: the letter to tap, in its painted colour, differs from an
// unpainted one by 3:1 at least (WCAG 2) as drawn, so a child can tell which letter is ready. A sprite's colour
// multiplies its picture, so the drawn colour is the tint times the picture's ink: white for the white ink, the
// dark ink otherwise (a tint over the dark ink hardly shows: 1.08:1 for grey and gold over it).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/driver/screen_checks.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::uint32_t kDarkInk = 0x2E3B59;  // the text pictures' dark ink (docs/assets.md)

// `tint` ([r, g, b, a], 0..1) over the ink, as 0xRRGGBB.
std::uint32_t Drawn(const json& tint, std::uint32_t ink) {
  std::uint32_t rgb = 0;
  for (int c = 0; c < 3; ++c) {
    const double channel = ((ink >> (16 - 8 * c)) & 0xFF) * tint[c].get<double>();
    rgb = (rgb << 8) | static_cast<std::uint32_t>(channel + 0.5);
  }
  return rgb;
}

const json* ComponentOf(const json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const json& component : object["components"]) {
    if (component.value("type", "") == type) return &component;
  }
  return nullptr;
}

const json* GameOf(const json& object) {
  if (const json* game = ComponentOf(object, "AlphabetPaintController1")) return game;
  if (!object.contains("children")) return nullptr;
  for (const json& child : object["children"]) {
    if (const json* game = GameOf(child)) return game;
  }
  return nullptr;
}

class PaintingColours : public ::testing::TestWithParam<const char*> {};

TEST_P(PaintingColours, ThePaintedLetterStandsApartFromAnUnpaintedOne) {
  std::ifstream in(fs::path(KIDLEARN_CONTENT_DIR) / GetParam());
  const json package = json::parse(in, nullptr, false);
  ASSERT_TRUE(package.is_object()) << GetParam();
  const json* game = GameOf(package["objects"][0]);
  ASSERT_NE(game, nullptr);
  const json& fields = (*game)["fields"];
  int letters = 0;
  for (const json& prefab : package["prefabs"]) {
    if (ComponentOf(prefab, "AlphabetPaintingLetterController") == nullptr) continue;
    ++letters;
    // The picture the game tints: the letter's own sprite renderer.
    const std::string sprite = (*ComponentOf(prefab, "SpriteRenderer"))["fields"]["sprite"]["asset"].get<std::string>();
    std::string image;
    for (const json& asset : package["assets"]) {
      if (asset.value("name", "") == sprite) image = asset.value("image", "");
    }
    ASSERT_FALSE(image.empty()) << sprite;
    const std::uint32_t ink = image.find("-white-") != std::string::npos ? 0xFFFFFF : kDarkInk;
    const double unpainted = engine::driver::RelativeLuminance(Drawn(fields["objectsColor"], ink));
    const double painted = engine::driver::RelativeLuminance(Drawn(fields["endColor"], ink));
    EXPECT_GE(engine::driver::ContrastRatio(unpainted, painted), 3.0) << prefab.value("name", "") << " (" << image << ")";
  }
  EXPECT_GT(letters, 1);
}

INSTANTIATE_TEST_SUITE_P(Packages, PaintingColours,
                         ::testing::Values("levels/tracing/paint-letters.package.json",
                                           "levels/tracing/paint-numbers.package.json"));

}  // namespace
