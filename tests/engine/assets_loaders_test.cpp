/*
 * Checks the readers that turn JSON into sprites, audio clips and materials, the LoadAsset
 * function that picks a kind from the entry itself, and the rule for paths inside a package.
 * ReadText parses a text in memory and hands the node to whichever reader a test names. Good input
 * is compared with values worked out from pixels, seconds or hex digits. Bad input always goes
 * through LoadAsset and must raise a ContentError with the right file, JSON path and message part.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/material.h"
#include "engine/assets/package_path.h"
#include "engine/assets/sprite.h"
#include "engine/content/content_error.h"

namespace {

using engine::content::ContentError;
using engine::content::JsonNode;

const std::string kFile = "assets.json";

// Takes the reader as an argument and returns whatever that reader returns, so one helper serves
// them all. The JSON is gone once it returns; the result must not refer back to it.
template <class Fn>
auto ReadText(const std::string& text, Fn read) {
  const nlohmann::json json = nlohmann::json::parse(text);
  return read(JsonNode(json, kFile));
}

TEST(Sprite, ReadsSizePivotAndOutlineInLocalUnits) {
  const engine::Sprite sprite = ReadText(
      R"({"kind": "sprite", "name": "hand", "width": 200, "height": 100, "pivot": [0.25, 0], "pixelsPerUnit": 50,
          "image": "images/hand.png", "outline": [[[0, 0], [200, 0], [100, 100]]]})",
      engine::ReadSprite);
  EXPECT_EQ(sprite.name, "hand");
  EXPECT_EQ(sprite.kind(), engine::AssetKind::Sprite);
  EXPECT_EQ(sprite.image, "images/hand.png");
  EXPECT_EQ(sprite.rect(), engine::Rect(0, 0, 200, 100));
  // The pivot is given as a fraction of the size: 0.25 of 200 pixels is 50, and 0 of 100 is 0.
  EXPECT_EQ(sprite.pivotPixels(), engine::Vector2(50, 0));
  // 4 x 2 units, pivot a quarter in from the left on the bottom edge.
  const engine::Bounds bounds = sprite.bounds();
  // Bounds are measured from the pivot: the left edge lies 50 pixels before it, and 50 / 50 pixels
  // per unit gives -1. The right edge lies 150 pixels after it, which gives 3.
  EXPECT_EQ(bounds.min(), engine::Vector3(-1, 0, 0));
  EXPECT_EQ(bounds.max(), engine::Vector3(3, 2, 0));
  ASSERT_EQ(sprite.outline.size(), 1u);
  ASSERT_EQ(sprite.outline[0].size(), 3u);
  // Outline points are written in pixels and stored in units from the pivot. The tip [100, 100]
  // becomes (100 - 50) / 50 = 1 across and 100 / 50 = 2 up.
  EXPECT_EQ(sprite.outline[0][0], engine::Vector2(-1, 0));
  EXPECT_EQ(sprite.outline[0][1], engine::Vector2(3, 0));
  EXPECT_EQ(sprite.outline[0][2], engine::Vector2(1, 2));
}

TEST(Sprite, ReadsTheBorderASlicedImageKeeps) {
  const engine::Sprite sprite =
      ReadText(R"({"name": "panel", "width": 128, "height": 64, "border": [32, 44, 0, 20]})", engine::ReadSprite);
  // The array order is left, bottom, right, top. All four numbers differ, so two swapped sides
  // would be noticed.
  EXPECT_FLOAT_EQ(sprite.border.left, 32.0f);
  EXPECT_FLOAT_EQ(sprite.border.bottom, 44.0f);
  EXPECT_FLOAT_EQ(sprite.border.right, 0.0f);
  EXPECT_FLOAT_EQ(sprite.border.top, 20.0f);
  // One side above zero is enough for any(); the right side is 0 here.
  EXPECT_TRUE(sprite.border.any());
}

TEST(Sprite, DefaultsToCentredPivotAndHundredPixelsPerUnit) {
  const engine::Sprite sprite = ReadText(R"({"name": "dot", "width": 10, "height": 20})", engine::ReadSprite);
  EXPECT_EQ(sprite.pivot, engine::Vector2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(sprite.pixelsPerUnit, 100.0f);
  EXPECT_TRUE(sprite.image.empty());
  EXPECT_TRUE(sprite.outline.empty());
  EXPECT_FALSE(sprite.border.any());
  EXPECT_EQ(sprite.bounds().center, engine::Vector3(0, 0, 0));
  // 10 and 20 pixels at the default 100 pixels per unit make 0.1 by 0.2 units, with no depth.
  EXPECT_EQ(sprite.bounds().size(), engine::Vector3(0.1f, 0.2f, 0));
}

TEST(AudioClip, ReadsLengthFileAndFormat) {
  const engine::AudioClip clip = ReadText(
      R"({"name": "tap", "length": 0.5, "file": "sounds/tap.ogg", "channels": 2, "frequency": 22050})",
      engine::ReadAudioClip);
  EXPECT_EQ(clip.name, "tap");
  EXPECT_FLOAT_EQ(clip.length, 0.5f);
  EXPECT_EQ(clip.file, "sounds/tap.ogg");
  EXPECT_EQ(clip.channels, 2);
  // 0.5 seconds at 22050 Hz is 11025. The two channels do not double it, so this counts samples
  // per channel.
  EXPECT_EQ(clip.samples(), 11025);
  const engine::AudioClip silent = ReadText(R"({"name": "none", "length": 0})", engine::ReadAudioClip);
  EXPECT_EQ(silent.samples(), 0);
  EXPECT_EQ(silent.frequency, 44100);
}

TEST(Material, ReadsOffsetAndColourAndStaysMutableWhenShared) {
  const engine::Material material = ReadText(
      R"({"name": "river", "texture": "images/river.png", "textureOffset": [0.5, 0], "color": "#FF800080"})",
      engine::ReadMaterial);
  EXPECT_EQ(material.textureOffset, engine::Vector2(0.5f, 0));
  EXPECT_EQ(material.textureScale, engine::Vector2(1, 1));
  // The digits are read in pairs as red, green, blue and alpha: FF is 1, 80 is 128 / 255, 00 is 0,
  // and the last 80 is the alpha.
  EXPECT_EQ(material.color, engine::Color(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f));

  // make_shared copies the material, then both references point at that copy. A change through one
  // is seen through the other: 0.5 + 0.25 = 0.75.
  const engine::MaterialRef shared = std::make_shared<engine::Material>(material);
  const engine::MaterialRef otherHolder = shared;
  shared->textureOffset.x += 0.25f;
  EXPECT_FLOAT_EQ(otherHolder->textureOffset.x, 0.75f);
}

// Only LoadAsset needs the "kind" member to choose a reader; several tests above call a reader
// directly with text that has none.
TEST(LoadAsset, BuildsTheKindTheEntryNames) {
  struct Case {
    const char* json;
    engine::AssetKind kind;
  };
  const Case cases[] = {
      {R"({"kind": "sprite", "name": "a", "width": 1, "height": 1})", engine::AssetKind::Sprite},
      {R"({"kind": "audioClip", "name": "a", "length": 1})", engine::AssetKind::AudioClip},
      {R"({"kind": "material", "name": "a"})", engine::AssetKind::Material},
      {R"({"kind": "animatorController", "name": "a", "states": [{"name": "S", "clips": [{"name": "c", "length": 1}]}]})",
       engine::AssetKind::AnimatorController},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const engine::AssetRef<engine::Asset> asset = ReadText(c.json, engine::LoadAsset);
    // Fatal on purpose, because the next lines would dereference a null pointer.
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->kind(), c.kind);
    EXPECT_EQ(asset->name, "a");
  }
}

// ---- bad data ---------------------------------------------------------------------------------------------------

struct BadAssetCase {
  const char* name;
  const char* json;  // read with LoadAsset
  const char* path;  // expected JSON path of the failure
  const char* says;  // part of the message
};

class BadAsset : public testing::TestWithParam<BadAssetCase> {};

// Also checks the file name, so an error has to carry the label given to the JsonNode as well as
// the place inside the document.
TEST_P(BadAsset, FailsAtThePath) {
  const BadAssetCase& c = GetParam();
  try {
    ReadText(c.json, engine::LoadAsset);
    FAIL() << "loaded without error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), kFile);
    EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
  }
}

const BadAssetCase kBadAssets[] = {
    {"MissingKind", R"({"name": "a", "width": 1, "height": 1})", "$", "missing member 'kind'"},
    {"UnknownKind", R"({"kind": "texture", "name": "a"})", "$.kind", "expected \"sprite\""},
    {"UnknownMember", R"({"kind": "sprite", "name": "a", "width": 1, "height": 1, "pivotX": 0})", "$.pivotX",
     "unknown member"},
    {"EmptyName", R"({"kind": "sprite", "name": "", "width": 1, "height": 1})", "$.name", "empty"},
    {"ZeroWidth", R"({"kind": "sprite", "name": "a", "width": 0, "height": 1})", "$.width", "> 0"},
    {"WidthAsText", R"({"kind": "sprite", "name": "a", "width": "10", "height": 1})", "$.width", "expected a number"},
    {"HugeWidth", R"({"kind": "sprite", "name": "a", "width": 1e300, "height": 1})", "$.width", "too large"},
    {"PivotInPixels", R"({"kind": "sprite", "name": "a", "width": 64, "height": 64, "pivot": [32, 32]})", "$.pivot",
     "[0, 1]"},
    {"PivotOneNumber", R"({"kind": "sprite", "name": "a", "width": 1, "height": 1, "pivot": [0.5]})", "$.pivot",
     "[x, y]"},
    {"ZeroPixelsPerUnit", R"({"kind": "sprite", "name": "a", "width": 1, "height": 1, "pixelsPerUnit": 0})",
     "$.pixelsPerUnit", "> 0"},
    {"ImageOutsidePackage", R"({"kind": "sprite", "name": "a", "width": 1, "height": 1, "image": "../x.png"})",
     "$.image", "'..'"},
    {"ImageAbsolute", R"({"kind": "sprite", "name": "a", "width": 1, "height": 1, "image": "/etc/x.png"})", "$.image",
     "relative"},
    {"OutlineTwoPoints", R"({"kind": "sprite", "name": "a", "width": 8, "height": 8, "outline": [[[0, 0], [8, 8]]]})",
     "$.outline[0]", "at least 3"},
    {"OutlinePointOutside",
     R"({"kind": "sprite", "name": "a", "width": 8, "height": 8, "outline": [[[0, 0], [8, 0], [4, 9]]]})",
     "$.outline[0][2]", "outside"},
    {"OutlineFlat", R"({"kind": "sprite", "name": "a", "width": 8, "height": 8, "outline": [[[0, 0], [4, 4], [8, 8]]]})",
     "$.outline[0]", "no area"},
    {"OutlineEmpty", R"({"kind": "sprite", "name": "a", "width": 8, "height": 8, "outline": []})", "$.outline",
     "no polygon"},
    {"BorderThreeSides", R"({"kind": "sprite", "name": "a", "width": 8, "height": 8, "border": [1, 1, 1]})",
     "$.border", "[left, bottom, right, top]"},
    {"BorderNegative", R"({"kind": "sprite", "name": "a", "width": 8, "height": 8, "border": [1, -1, 1, 1]})",
     "$.border[1]", ">= 0"},
    {"BordersWiderThanThePicture", R"({"kind": "sprite", "name": "a", "width": 8, "height": 8, "border": [5, 0, 4, 0]})",
     "$.border", "wider"},
    {"BordersHigherThanThePicture", R"({"kind": "sprite", "name": "a", "width": 8, "height": 8, "border": [0, 4, 0, 5]})",
     "$.border", "higher"},
    {"ClipNegativeLength", R"({"kind": "audioClip", "name": "a", "length": -1})", "$.length", ">= 0"},
    {"ClipMissingLength", R"({"kind": "audioClip", "name": "a"})", "$", "missing member 'length'"},
    {"ClipFileBackslash", R"({"kind": "audioClip", "name": "a", "length": 1, "file": "sounds\\x.ogg"})", "$.file", "'\\'"},
    {"ClipNineChannels", R"({"kind": "audioClip", "name": "a", "length": 1, "channels": 9})", "$.channels", "1 to 8"},
    {"ClipFractionalFrequency", R"({"kind": "audioClip", "name": "a", "length": 1, "frequency": 4.5})", "$.frequency",
     "whole"},
    {"MaterialChannelAboveOne", R"({"kind": "material", "name": "a", "color": [255, 0, 0]})", "$.color[0]", "[0, 1]"},
    {"MaterialBadHex", R"({"kind": "material", "name": "a", "color": "#GG0000"})", "$.color", "hexadecimal"},
    {"MaterialShortHex", R"({"kind": "material", "name": "a", "color": "#FFF"})", "$.color", "#RRGGBB"},
    {"MaterialOffsetObject", R"({"kind": "material", "name": "a", "textureOffset": {"x": 1}})", "$.textureOffset",
     "[x, y]"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadAsset, testing::ValuesIn(kBadAssets),
                         [](const testing::TestParamInfo<BadAssetCase>& param) { return param.param.name; });

// The check works on whole path segments: "..png" is an ordinary file name and passes, while ".."
// as a segment is refused even in "a/..", which would not leave the package. Empty segments are
// refused too, so doubled and trailing slashes fail. A colon rules out both drive letters and URL
// schemes.
TEST(PackagePath, AcceptsOnlyPathsInsideThePackage) {
  struct Case {
    const char* path;
    bool ok;
  };
  const Case cases[] = {
      {"hand.png", true},        {"images/hand.png", true}, {"a/b/c.d.e", true},     {"..png", true},
      {"", false},               {"/abs.png", false},       {"../up.png", false},    {"a/../../b", false},
      {"a/..", false},           {"./a.png", false},        {"a//b.png", false},     {"a/", false},
      {"a\\b.png", false},       {"C:/x.png", false},       {"file:x.png", false},   {"a\nb", false},
      {"https://x.org/a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // PackagePathProblem returns a description of the problem, so an empty optional means the path
    // is accepted; hence the negation.
    EXPECT_EQ(!engine::PackagePathProblem(c.path).has_value(), c.ok);
  }
}

}  // namespace
