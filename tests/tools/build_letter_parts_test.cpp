// The build-the-letter contents as the child sees them: every letter's parts, drawn from their generated pictures
// where their pieces stand, lie on the letter's outline and together cover the whole glyph, and each part's
// pivot (where the finger holds it and where it is put down) is the middle of its own ink. The part a child drags
// is its piece's dark ink in a white rim.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/support/generated_picture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kPackages = fs::path(KIDLEARN_CONTENT_DIR) / "levels/letters/build-letter";
const fs::path kPictures = fs::path(KIDLEARN_ASSET_DIR) / "levels/letters/build-letter";

// A sprite of the letter's package: its picture and where its pixels fall in the letter's units from its object.
struct SpriteView {
  double width = 0, height = 0, pixelsPerUnit = 100, pivotX = 0.5, pivotY = 0.5;
  std::string image;
  double X(double column) const { return (column + 0.5 - pivotX * width) / pixelsPerUnit; }
  double Y(double row) const { return (height - row - 0.5 - pivotY * height) / pixelsPerUnit; }
  double Column(double x) const { return x * pixelsPerUnit + pivotX * width; }
  double Row(double y) const { return height - (y * pixelsPerUnit + pivotY * height); }
};

SpriteView SpriteOf(const json& package, const std::string& name) {
  for (const json& asset : package["assets"]) {
    if (asset.value("name", "") != name) continue;
    SpriteView s;
    s.width = asset["width"].get<double>(), s.height = asset["height"].get<double>();
    s.pixelsPerUnit = asset.value("pixelsPerUnit", 100.0);
    if (asset.contains("pivot")) s.pivotX = asset["pivot"][0].get<double>(), s.pivotY = asset["pivot"][1].get<double>();
    s.image = asset.value("image", "");
    return s;
  }
  ADD_FAILURE() << "no sprite " << name;
  return {};
}

std::string SpriteNameOf(const json& object) {
  for (const json& component : object.value("components", json::array())) {
    if (component.value("type", "") == "SpriteRenderer") return component["fields"]["sprite"]["asset"].get<std::string>();
  }
  return "";
}

class BuildLetterPartsTest : public ::testing::TestWithParam<int> {};

TEST_P(BuildLetterPartsTest, PartsStandWhereTheirInkLiesInTheGlyphAndMakeTheWholeLetter) {
  char file[32];
  std::snprintf(file, sizeof file, "letter-%02d.package.json", GetParam());
  std::ifstream in(kPackages / file);
  const json package = json::parse(in, nullptr, false);
  ASSERT_TRUE(package.is_object()) << file;
  const json& letter = package["objects"][0];
  const json& outline = letter["children"][0];
  const json& parts = letter["children"][1];
  ASSERT_EQ(outline["children"].size(), parts["children"].size());
  ASSERT_GE(parts["children"].size(), 2u);

  const SpriteView whole = SpriteOf(package, SpriteNameOf(outline));
  const GeneratedPicture rim(kPictures / whole.image, whole.width);
  ASSERT_TRUE(rim.ok()) << whole.image;
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(whole.width * whole.height), 0);

  for (std::size_t k = 0; k < parts["children"].size(); ++k) {
    SCOPED_TRACE("part " + std::to_string(k));
    const json& piece = outline["children"][k];
    // The piece shows the part's own ink the other way round, white in a broad dark rim, framed alike, so the two
    // coincide and a place still to fill never looks like the dark part put there.
    const SpriteView place = SpriteOf(package, SpriteNameOf(piece["children"][0]));
    const SpriteView sprite = SpriteOf(package, SpriteNameOf(parts["children"][k]));
    const SpriteView& held = place;
    std::string placeImage = sprite.image;
    placeImage.replace(placeImage.find("-halo-"), 6, "-hollow-");
    EXPECT_EQ(place.image, placeImage);
    EXPECT_EQ(held.width, sprite.width);
    EXPECT_EQ(held.height, sprite.height);
    EXPECT_EQ(held.pixelsPerUnit, sprite.pixelsPerUnit);
    EXPECT_EQ(held.pivotX, sprite.pivotX);
    EXPECT_EQ(held.pivotY, sprite.pivotY);
    const GeneratedPicture picture(kPictures / sprite.image, sprite.width);
    ASSERT_TRUE(picture.ok()) << sprite.image;
    // Its dark ink, and the white rim round it.
    auto inked = [&](int column, int row) { return picture.Alpha(column, row) > 128 && picture.Red(column, row) <= 128; };
    int rimmed = 0;
    for (int row = 0; row < static_cast<int>(sprite.height); ++row) {
      for (int column = 0; column < static_cast<int>(sprite.width); ++column) {
        if (picture.Alpha(column, row) > 250 && picture.Red(column, row) > 240) ++rimmed;
      }
    }
    const double placeX = piece["transform"]["position"][0].get<double>();
    const double placeY = piece["transform"]["position"][1].get<double>();

    int ink = 0, offRim = 0;
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (int row = 0; row < static_cast<int>(sprite.height); ++row) {
      for (int column = 0; column < static_cast<int>(sprite.width); ++column) {
        if (!inked(column, row)) continue;
        ++ink;
        // The part's pixel in the letter's units from its own place (its pivot), then in the outline's picture.
        const double x = sprite.X(column), y = sprite.Y(row);
        left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
        const double c = whole.Column(x + placeX), r = whole.Row(y + placeY);
        if (rim.Alpha(c, r) == 0) ++offRim;
        if (c >= 0 && r >= 0 && c < whole.width && r < whole.height) {
          covered[static_cast<std::size_t>(static_cast<int>(r) * static_cast<int>(whole.width) + static_cast<int>(c))] = 1;
        }
      }
    }
    ASSERT_GT(ink, 50) << sprite.image << " has no ink of its own";
    EXPECT_GT(rimmed, ink / 10) << sprite.image << " has no white rim round its ink";
    EXPECT_LT(offRim, ink / 200 + 2) << sprite.image << " drawn at its piece leaves the letter's outline";
    // Held by its ink's middle: a finger on the part holds ink, and the part is put down where that ink belongs.
    const double tolerance = 3.0 / sprite.pixelsPerUnit;
    EXPECT_NEAR((left + right) / 2, 0.0, tolerance) << sprite.image;
    EXPECT_NEAR((bottom + top) / 2, 0.0, tolerance) << sprite.image;
  }
  // The glyph's inside (the outline's pale fill, away from its rim) is all drawn by some part.
  int inside = 0, missed = 0;
  for (int row = 0; row < static_cast<int>(whole.height); ++row) {
    for (int column = 0; column < static_cast<int>(whole.width); ++column) {
      const auto pale = [&](int c, int r) { return rim.Alpha(c, r) >= 40 && rim.Alpha(c, r) <= 90; };
      // Away from the rim's soft outer edge too, where the alpha falls through the same values.
      if (!pale(column, row) || rim.Alpha(column - 3, row) < 40 || rim.Alpha(column + 3, row) < 40 ||
          rim.Alpha(column, row - 3) < 40 || rim.Alpha(column, row + 3) < 40) {
        continue;
      }
      ++inside;
      if (covered[static_cast<std::size_t>(row * static_cast<int>(whole.width) + column)] == 0) ++missed;
    }
  }
  ASSERT_GT(inside, 100);
  EXPECT_LT(missed, inside / 50) << "the parts leave " << missed << " of " << inside << " pixels of the glyph undrawn";
}

INSTANTIATE_TEST_SUITE_P(EveryLetter, BuildLetterPartsTest, ::testing::Range(0, 32));

}  // namespace
