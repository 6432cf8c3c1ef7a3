// The asset step on a small content folder: a letter drawn where its glyph has ink and nowhere else, its body and
// dots apart, a letter's dark and white inks, a round circle, layers over each other, an emoji in a rim, a spoken voice whose length the loaded clip takes, and a second run that makes
// nothing again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/audio_clip.h"
#include "engine/assets/package_files.h"
#include "engine/assets/wav_info.h"
#include "engine/content/package.h"
#include "tools/assets/asset_step.h"
#include "tools/assets/recipes.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPackage = R"({"format": 1, "assets": [
  {"kind": "sprite", "name": "be", "width": 200, "height": 200, "image": "art/text-fill-0628.png"},
  {"kind": "sprite", "name": "beBody", "width": 200, "height": 200, "image": "art/text-body-0628.png"},
  {"kind": "sprite", "name": "beDots", "width": 200, "height": 200, "image": "art/text-dots-0628.png"},
  {"kind": "sprite", "name": "ball", "width": 100, "height": 100, "image": "art/circle.png"},
  {"kind": "sprite", "name": "bigBall", "width": 160, "height": 120, "image": "art/circle.png"},
  {"kind": "sprite", "name": "mystery", "width": 10, "height": 10, "image": "art/mystery.png"},
  {"kind": "sprite", "name": "chosen", "width": 2048, "height": 1024, "image": "art/chosen.png"},
  {"kind": "audioClip", "name": "hello", "length": 9, "file": "voices/hello.wav"},
  {"kind": "audioClip", "name": "pop", "length": 9, "file": "voices/pop.wav"},
  {"kind": "sprite", "name": "beWhite", "width": 200, "height": 200, "image": "art/text-fill-white-0628.png"},
  {"kind": "sprite", "name": "threeWhite", "width": 200, "height": 200, "image": "art/text-outline-white-06F3.png"}]})";

// An image's alpha channel and colour, (0, 0) the top-left corner.
class Alpha {
 public:
  explicit Alpha(const fs::path& file) : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
  ~Alpha() { cairo_surface_destroy(surface_); }
  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  int At(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface_));
    return static_cast<int>(row[x] >> 24);
  }
  std::uint32_t Rgb(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface_))[x] & 0xFFFFFFu;
  }

 private:
  cairo_surface_t* surface_;
};

class AssetStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("asset_step_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    content_ = root_ / "content";
    out_ = root_ / "assets";
    Write(content_ / "art/pictures.json", R"({"circle": {"svg": "shapes/circle.svg"},
        "chosen": {"layers": [{"panel": {"color": "#FFCA28", "radius": 0}}, {"svg": "shapes/circle.svg", "inset": 0.25}]}})");
    fs::create_directories(content_ / "art/shapes");
    fs::copy_file(fs::path(KIDLEARN_CONTENT_DIR) / "art/shapes/circle.svg", content_ / "art/shapes/circle.svg");
    Write(content_ / "art/voices.json", R"({"hello": {"say": "سلام"}, "pop": {"effect": "pop"}})");
    Write(content_ / "levels/a.package.json", kPackage);
  }
  void TearDown() override {
    engine::SetPackageFileRoots({});
    fs::remove_all(root_);
  }
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  fs::path Picture(const std::string& key) const { return out_ / "levels/art" / (key + ".png"); }

  fs::path root_, content_, out_;
};

TEST_F(AssetStepTest, DrawsALetterWhereItsGlyphHasInkAndItsBodyAndDotsApart) {
  const assets::StepReport report = assets::RunAssetStep(content_, out_);
  EXPECT_TRUE(report.failed.empty()) << report.failed.front();
  const Alpha fill(Picture("text-fill-0628")), body(Picture("text-body-0628")), dots(Picture("text-dots-0628"));
  ASSERT_TRUE(fill.ok() && body.ok() && dots.ok());
  ASSERT_EQ(fill.width(), 200);
  ASSERT_EQ(fill.height(), 200);
  // The fill is exactly the body and the dots together; each part has ink of its own.
  int fillInk = 0, bodyInk = 0, dotsInk = 0, mismatched = 0, dotsTop = 200, bodyBottom = 0;
  int left = 200, right = -1, top = 200, bottom = -1;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const int f = fill.At(x, y), b = body.At(x, y), d = dots.At(x, y);
      if (std::abs(f - std::max(b, d)) > 40) ++mismatched;
      if (f > 128) ++fillInk, left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                   bottom = std::max(bottom, y);
      if (b > 128) ++bodyInk, bodyBottom = std::max(bodyBottom, y);
      if (d > 128) ++dotsInk, dotsTop = std::min(dotsTop, y);
    }
  }
  EXPECT_LT(mismatched, 20);
  EXPECT_GT(bodyInk, 5 * dotsInk);  // "ب": a long body over one dot
  EXPECT_GT(dotsInk, 50);
  EXPECT_GT(dotsTop, bodyBottom - 10);  // the dot lies below the body
  // The glyph is fitted into the picture: it reaches the margins on its long side and leaves the rest clear.
  EXPECT_GT(right - left, 170);
  EXPECT_LT(fillInk, 200 * 200 / 2);
  for (int x = 0; x < 200; ++x) {
    EXPECT_EQ(fill.At(x, 0), 0);
    EXPECT_EQ(fill.At(x, 199), 0);
  }
  EXPECT_GT(top, 10);  // wider than high: room above and below
  EXPECT_LT(bottom, 190);
}

// The text grammar's inks: the dark form for light grounds, the white form (a grey rim round a white glyph) that a
// tint colours, the bare form (the white glyph alone). Each picture's opaque ink is read: its mean brightness and
// how much of it is white.
TEST_F(AssetStepTest, DrawsTheTextGrammarInItsInk) {
  Write(content_ / "levels/bare.package.json", R"({"format": 1, "assets": [
    {"kind": "sprite", "name": "beBare", "width": 200, "height": 200, "image": "art/text-fill-bare-0628.png"}]})");
  const assets::StepReport report = assets::RunAssetStep(content_, out_);
  ASSERT_TRUE(report.failed.empty()) << report.failed.front();
  struct Case {
    const char* key;
    bool white;
  };
  for (const Case& c : {Case{"text-fill-0628", false}, Case{"text-fill-white-0628", true},
                        Case{"text-outline-white-06F3", true}, Case{"text-fill-bare-0628", true}}) {
    const Alpha picture(Picture(c.key));
    ASSERT_TRUE(picture.ok()) << c.key;
    int opaque = 0, white = 0;
    double brightness = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.At(x, y) < 250) continue;
        const std::uint32_t rgb = picture.Rgb(x, y);
        const int r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        ++opaque;
        brightness += (r + g + b) / 3.0;
        if (std::min({r, g, b}) > 240) ++white;
      }
    }
    ASSERT_GT(opaque, 300) << c.key;
    if (c.white) {
      EXPECT_GT(brightness / opaque, 200) << c.key;
      EXPECT_GT(white, opaque / 2) << c.key;
    } else {
      EXPECT_LT(brightness / opaque, 100) << c.key;
      EXPECT_EQ(white, 0) << c.key;
    }
  }
  // The white fill covers the dark fill's shape, with a thin grey rim round its edge.
  const Alpha dark(Picture("text-fill-0628")), light(Picture("text-fill-white-0628"));
  int missing = 0, extra = 0, inked = 0, greyEdge = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (dark.At(x, y) > 128) ++inked;
      if (dark.At(x, y) > 128 && light.At(x, y) <= 128) ++missing;
      if (dark.At(x, y) <= 128 && light.At(x, y) > 128) ++extra;
      const std::uint32_t rgb = light.Rgb(x, y);
      if (light.At(x, y) >= 250 && (rgb & 0xFF) < 200 && (rgb & 0xFF) > 120) ++greyEdge;
    }
  }
  EXPECT_LT(missing, 20);
  EXPECT_LT(extra, inked / 3);
  EXPECT_GT(greyEdge, 100);
  // The bare fill is the dark fill's shape in white: no rim, nothing grey, hardly a pixel past the dark ink's edge
  // (where the white form's rim lies outside it).
  const Alpha bare(Picture("text-fill-bare-0628"));
  int bareMissing = 0, bareExtra = 0, bareGrey = 0, whiteExtra = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (dark.At(x, y) > 128 && bare.At(x, y) <= 128) ++bareMissing;
      if (dark.At(x, y) <= 128 && bare.At(x, y) > 128) ++bareExtra;
      if (dark.At(x, y) <= 128 && light.At(x, y) > 128) ++whiteExtra;
      const std::uint32_t rgb = bare.Rgb(x, y);
      if (bare.At(x, y) >= 250 && (rgb & 0xFF) < 200) ++bareGrey;
    }
  }
  EXPECT_LT(bareMissing, 20);
  EXPECT_LT(bareExtra, 20);
  EXPECT_GT(whiteExtra, 5 * bareExtra + 50);
  EXPECT_EQ(bareGrey, 0);
}

// The rimmed ink: a white glyph in a wide dark slate rim, so a tinted letter stands out from a light ground of
// another hue. Nowhere does its white ink touch the ground (clear, or the outline's faint inside) within two
// pixels: the filled letter's rim lies round it, the outline's on both sides of its line.
TEST_F(AssetStepTest, TheRimmedInkKeepsADarkRimBetweenItsWhiteAndTheGround) {
  Write(content_ / "levels/rimmed.package.json", R"({"format": 1, "assets": [
    {"kind": "sprite", "name": "be", "width": 200, "height": 200, "image": "art/text-fill-rimmed-0628.png"},
    {"kind": "sprite", "name": "three", "width": 200, "height": 200, "image": "art/text-outline-rimmed-06F3.png"}]})");
  const assets::StepReport report = assets::RunAssetStep(content_, out_);
  ASSERT_TRUE(report.failed.empty()) << report.failed.front();
  for (const char* key : {"text-fill-rimmed-0628", "text-outline-rimmed-06F3"}) {
    const Alpha picture(Picture(key));
    ASSERT_TRUE(picture.ok()) << key;
    const auto white = [&](int x, int y) {
      const std::uint32_t rgb = picture.Rgb(x, y);
      return picture.At(x, y) >= 250 && std::min({rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF}) > 240;
    };
    int whites = 0, darks = 0, touching = 0;
    for (int y = 2; y < picture.height() - 2; ++y) {
      for (int x = 2; x < picture.width() - 2; ++x) {
        const std::uint32_t rgb = picture.Rgb(x, y);
        if (picture.At(x, y) >= 250 && std::max({rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF}) < 80) ++darks;
        if (!white(x, y)) continue;
        ++whites;
        for (int dy = -2; dy <= 2; ++dy) {
          for (int dx = -2; dx <= 2; ++dx) touching += picture.At(x + dx, y + dy) < 128;
        }
      }
    }
    EXPECT_GT(whites, 300) << key;
    EXPECT_GT(darks, whites / 4) << key;
    EXPECT_EQ(touching, 0) << key;
  }
}

TEST_F(AssetStepTest, ACutKeyKeepsOnlyItsRectangleOfThePictureInPlace) {
  Write(content_ / "levels/cut.package.json", R"({"format": 1, "assets": [{"kind": "sprite", "name": "beRight",
    "width": 200, "height": 200, "image": "art/text-body-0628-cut-400-0-1000-1000.png"}]})");
  const assets::StepReport report = assets::RunAssetStep(content_, out_);
  EXPECT_TRUE(report.failed.empty()) << report.failed.front();
  const Alpha body(Picture("text-body-0628")), right(Picture("text-body-0628-cut-400-0-1000-1000"));
  ASSERT_TRUE(body.ok() && right.ok());
  ASSERT_EQ(right.width(), 200);
  int kept = 0, leftInk = 0, mismatched = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (x < 79) leftInk += right.At(x, y) > 0;
      if (x > 81) {
        mismatched += std::abs(right.At(x, y) - body.At(x, y)) > 40;
        kept += right.At(x, y) > 128;
      }
    }
  }
  EXPECT_EQ(leftInk, 0);
  EXPECT_LT(mismatched, 5);
  EXPECT_GT(kept, 500);
  // A cut that is not a rectangle of the picture names nothing.
  for (const char* key : {"text-body-0628-cut-500-0-400-1000", "text-body-0628-cut-0-0-1000", "text-body-0628-cut-0-0-1001-1000"}) {
    EXPECT_FALSE(assets::TextKeyRecipe(key).has_value()) << key;
  }
}

// A crop key is that rectangle of the whole picture as a picture of its own: the right 60% of a 200 x 200 Beh
// drawn 120 x 200, its pixels the whole one's from x 80 on; a crop after a cut keeps the cut.
TEST_F(AssetStepTest, ACropKeyIsItsRectangleOfTheWholePictureAsAPictureOfItsOwn) {
  Write(content_ / "levels/crop.package.json", R"({"format": 1, "assets": [
    {"kind": "sprite", "name": "be", "width": 200, "height": 200, "image": "art/text-body-0628.png"},
    {"kind": "sprite", "name": "beRight", "width": 120, "height": 200, "image": "art/text-body-0628-crop-400-0-1000-1000.png"}]})");
  const assets::StepReport report = assets::RunAssetStep(content_, out_);
  EXPECT_TRUE(report.failed.empty()) << report.failed.front();
  const Alpha body(Picture("text-body-0628")), right(Picture("text-body-0628-crop-400-0-1000-1000"));
  ASSERT_TRUE(body.ok() && right.ok());
  ASSERT_EQ(right.width(), 120);
  int kept = 0, mismatched = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 120; ++x) {
      mismatched += std::abs(right.At(x, y) - body.At(x + 80, y)) > 40;
      kept += right.At(x, y) > 128;
    }
  }
  EXPECT_LT(mismatched, 5);
  EXPECT_GT(kept, 500);
  const auto recipe = assets::TextKeyRecipe("text-body-halo-0628-cut-0-0-500-1000-crop-0-0-600-1000");
  ASSERT_TRUE(recipe.has_value());
  EXPECT_EQ((*recipe)["cut"], nlohmann::json::parse("[0.0, 0.0, 0.5, 1.0]"));
  EXPECT_EQ((*recipe)["crop"], nlohmann::json::parse("[0.0, 0.0, 0.6, 1.0]"));
  EXPECT_FALSE(assets::TextKeyRecipe("text-body-0628-crop-600-0-400-1000").has_value());
}

// A frame text frames a text in height as the font draws them together: a zero (a small mark at mid height) framed
// by the digits stays small, between the digits' tops and baseline, where alone it fills its box's width; an eight
// framed alike fills the box's height.
TEST_F(AssetStepTest, AFrameTextKeepsATextAtItsSizeBesideTheFramesInk) {
  Write(content_ / "art/pictures.json", R"({"zero": {"text": "۰"}, "zero-framed": {"text": "۰", "frame": "۰۱۲۳۴۵۶۷۸۹"},
      "eight-framed": {"text": "۸", "frame": "۰۱۲۳۴۵۶۷۸۹"}})");
  Write(content_ / "levels/digits.package.json", R"({"format": 1, "assets": [
    {"kind": "sprite", "name": "zero", "width": 120, "height": 180, "image": "art/zero.png"},
    {"kind": "sprite", "name": "zeroFramed", "width": 120, "height": 180, "image": "art/zero-framed.png"},
    {"kind": "sprite", "name": "eightFramed", "width": 120, "height": 180, "image": "art/eight-framed.png"}]})");
  const assets::StepReport report = assets::RunAssetStep(content_, out_);
  ASSERT_TRUE(report.failed.empty()) << report.failed.front();
  struct Rows {
    int top = 180, bottom = -1;
  };
  const auto inkRows = [](const Alpha& picture) {
    Rows rows;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.At(x, y) > 128) rows.top = std::min(rows.top, y), rows.bottom = std::max(rows.bottom, y);
      }
    }
    return rows;
  };
  const Alpha zero(Picture("zero")), framed(Picture("zero-framed")), eight(Picture("eight-framed"));
  ASSERT_TRUE(zero.ok() && framed.ok() && eight.ok());
  const Rows alone = inkRows(zero), small = inkRows(framed), tall = inkRows(eight);
  EXPECT_GT(tall.bottom - tall.top, 140);
  EXPECT_GT(alone.bottom - alone.top, 80);  // fitted to the box's width: a big mark
  EXPECT_LT(small.bottom - small.top, (tall.bottom - tall.top) * 2 / 5);
  EXPECT_GT(small.top, tall.top + 40);  // below the digits' tops, above their baseline
  EXPECT_LT(small.bottom, tall.bottom);
}

TEST_F(AssetStepTest, DrawsACircleRoundAtTheLargestSizeAsked) {
  assets::RunAssetStep(content_, out_);
  const Alpha circle(Picture("circle"));
  ASSERT_TRUE(circle.ok());
  ASSERT_EQ(circle.width(), 160);
  ASSERT_EQ(circle.height(), 120);
  // Centred, its radius half the shorter side (less the rim's width); solid inside, clear outside.
  const double cx = 80, cy = 60, radius = 60 * 96.0 / 100.0;
  int wrong = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (distance < radius - 3 && circle.At(x, y) < 250) ++wrong;
      if (distance > radius + 3 && circle.At(x, y) > 5) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(AssetStepTest, DrawsLayersInOrderAtTheSpritesAspectWithinTheLargestSide) {
  const assets::StepReport report = assets::RunAssetStep(content_, out_);
  EXPECT_TRUE(report.failed.empty()) << report.failed.front();
  const Alpha chosen(Picture("chosen"));
  ASSERT_TRUE(chosen.ok());
  // 2048 x 1024 is made at 1024 x 512, not squeezed to a square.
  ASSERT_EQ(chosen.width(), 1024);
  ASSERT_EQ(chosen.height(), 512);
  // The panel fills the box; the circle lies over it inside the inset, a quarter of the shorter side.
  EXPECT_EQ(chosen.At(2, 2), 255);
  EXPECT_EQ(chosen.At(1021, 509), 255);
  EXPECT_EQ(chosen.Rgb(512, 256), 0xFFFFFFu);  // the white circle's middle
  EXPECT_NE(chosen.Rgb(512, 100), 0xFFFFFFu);  // above it, inside the inset: the panel
  EXPECT_NE(chosen.Rgb(512 + 140, 256), 0xFFFFFFu);  // beside it: the panel
}

// An emoji with a rim: drawn smaller, inside a line of the rim's colour that follows its shape (a yellow disc here,
// so the rim is a ring): from every side the first solid pixel is the rim's, the ring about the rim's width thick,
// the disc's yellow inside it.
TEST_F(AssetStepTest, DrawsAnEmojiInsideARimRoundItsShape) {
  Write(content_ / "art/pictures.json", R"({"circle": {"svg": "shapes/circle.svg"}, "chosen": {"panel": {}},
      "disc": {"emoji": "🟡", "rim": "#102030"}})");
  Write(content_ / "levels/rim.package.json", R"({"format": 1, "assets": [{"kind": "sprite", "name": "disc",
      "width": 100, "height": 100, "image": "art/disc.png"}]})");
  const assets::StepReport report = assets::RunAssetStep(content_, out_);
  ASSERT_TRUE(report.failed.empty()) << report.failed.front();
  const Alpha disc(Picture("disc"));
  ASSERT_TRUE(disc.ok());
  const auto isRim = [&disc](int x, int y) {
    const std::uint32_t rgb = disc.Rgb(x, y);
    return std::abs(static_cast<int>(rgb >> 16) - 0x10) < 24 && std::abs(static_cast<int>((rgb >> 8) & 0xFF) - 0x20) < 24 &&
           std::abs(static_cast<int>(rgb & 0xFF) - 0x30) < 24;
  };
  EXPECT_EQ(disc.At(0, 0), 0);
  int lines = 0, rimFirst = 0;
  for (int i = 0; i < 100; ++i) {
    for (const bool rows : {true, false}) {
      for (const int step : {1, -1}) {
        for (int j = step > 0 ? 0 : 99; j >= 0 && j < 100; j += step) {
          const int x = rows ? j : i, y = rows ? i : j;
          if (disc.At(x, y) < 250) continue;
          ++lines;
          rimFirst += isRim(x, y);
          break;
        }
      }
    }
  }
  EXPECT_GT(lines, 4 * 70);
  EXPECT_GE(rimFirst, lines - 8);
  // Along the middle row: the ring, then the disc's yellow.
  int ring = 0, x = 0;
  while (x < 50 && disc.At(x, 50) < 250) ++x;
  while (x < 50 && isRim(x, 50)) ++ring, ++x;
  EXPECT_GE(ring, 5);
  EXPECT_LE(ring, 11);
  const std::uint32_t middle = disc.Rgb(50, 50);
  EXPECT_GT(middle >> 16, 0xC0u);
  EXPECT_GT((middle >> 8) & 0xFF, 0x90u);
  EXPECT_LT(middle & 0xFF, 0x60u);
}

// The outlined grammar: "<key>-outlined" draws the table's emoji or SVG drawing inside the dark brown outline (the
// first solid pixel from the left of the middle row is the outline's, the picture's own colour inside it), keeps an
// entry's own rim, and names nothing for a key the table lacks, a silhouette or layers.
TEST_F(AssetStepTest, AnOutlinedKeyDrawsTheEntryInADarkOutline) {
  const nlohmann::json table = nlohmann::json::parse(R"({"disc": {"emoji": "🟡"}, "ring": {"svg": "shapes/circle.svg"},
      "own": {"emoji": "🟡", "rim": "#102030"}, "shadow": {"emoji": "🟡", "silhouette": "#102030"},
      "both": {"layers": [{"emoji": "🟡"}]}})");
  struct Case {
    const char* key;
    const char* rim;  // nullptr: no recipe
  };
  for (const Case& c : {Case{"disc-outlined", assets::kOutlineColour}, Case{"ring-outlined", assets::kOutlineColour},
                        Case{"own-outlined", "#102030"}, Case{"shadow-outlined", nullptr},
                        Case{"both-outlined", nullptr}, Case{"none-outlined", nullptr}, Case{"-outlined", nullptr},
                        Case{"disc", nullptr}}) {
    SCOPED_TRACE(c.key);
    const std::optional<nlohmann::json> recipe = assets::OutlinedKeyRecipe(table, c.key);
    ASSERT_EQ(recipe.has_value(), c.rim != nullptr);
    if (recipe) {
      EXPECT_EQ(recipe->value("rim", ""), c.rim);
    }
  }
  Write(content_ / "art/pictures.json", R"({"circle": {"svg": "shapes/circle.svg"}, "chosen": {"panel": {}},
      "disc": {"emoji": "🟡"}})");
  Write(content_ / "levels/outlined.package.json", R"({"format": 1, "assets": [
      {"kind": "sprite", "name": "disc", "width": 100, "height": 100, "image": "art/disc-outlined.png"},
      {"kind": "sprite", "name": "ring", "width": 100, "height": 100, "image": "art/circle-outlined.png"}]})");
  const assets::StepReport report = assets::RunAssetStep(content_, out_);
  ASSERT_TRUE(report.failed.empty()) << report.failed.front();
  for (const std::string& unknown : report.unknown) EXPECT_EQ(unknown.find("outlined"), std::string::npos) << unknown;
  for (const char* key : {"disc-outlined", "circle-outlined"}) {
    SCOPED_TRACE(key);
    const Alpha picture(Picture(key));
    ASSERT_TRUE(picture.ok());
    int x = 0;
    while (x < 50 && picture.At(x, 50) < 250) ++x;
    ASSERT_LT(x, 50);
    EXPECT_EQ(picture.Rgb(x + 1, 50), 0x3E2723u);
    EXPECT_NE(picture.Rgb(50, 50), 0x3E2723u);
  }
}

// An emoji's silhouette: the emoji's own shape (the same alpha at every pixel), filled in the one colour given, none
// of its own colours left; asking for a rim and a silhouette at once is refused.
TEST_F(AssetStepTest, DrawsAnEmojiAsItsSilhouetteInOneColour) {
  Write(content_ / "art/pictures.json", R"({"circle": {"svg": "shapes/circle.svg"}, "chosen": {"panel": {}},
      "disc": {"emoji": "🟡"}, "shadow": {"emoji": "🟡", "silhouette": "#102030"},
      "both": {"emoji": "🟡", "silhouette": "#102030", "rim": "#FFFFFF"}})");
  Write(content_ / "levels/shadow.package.json", R"({"format": 1, "assets": [
      {"kind": "sprite", "name": "disc", "width": 100, "height": 100, "image": "art/disc.png"},
      {"kind": "sprite", "name": "shadow", "width": 100, "height": 100, "image": "art/shadow.png"},
      {"kind": "sprite", "name": "both", "width": 100, "height": 100, "image": "art/both.png"}]})");
  const assets::StepReport report = assets::RunAssetStep(content_, out_);
  ASSERT_EQ(report.failed.size(), 1u);
  EXPECT_NE(report.failed.front().find("both"), std::string::npos) << report.failed.front();
  const Alpha disc(Picture("disc")), shadow(Picture("shadow"));
  ASSERT_TRUE(disc.ok());
  ASSERT_TRUE(shadow.ok());
  int solid = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      ASSERT_LE(std::abs(disc.At(x, y) - shadow.At(x, y)), 1) << x << ", " << y;
      if (shadow.At(x, y) < 255) continue;
      ++solid;
      EXPECT_EQ(shadow.Rgb(x, y), 0x102030u) << x << ", " << y;
    }
  }
  EXPECT_GT(solid, 40 * 40) << "the disc's body is drawn";
}

TEST_F(AssetStepTest, SpeaksAVoiceWhoseLengthTheClipTakes) {
  assets::RunAssetStep(content_, out_);
  const fs::path hello = out_ / "levels/voices/hello.wav";
  const auto info = engine::ReadWavInfo(hello.string());
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->bitsPerSample, 16);
  EXPECT_GT(info->seconds(), 0.2);  // a word, not a click
  EXPECT_LT(info->seconds(), 3.0);
  // Not silent: the samples carry sound.
  std::ifstream in(hello, std::ios::binary);
  in.seekg(44);
  double energy = 0;
  std::int16_t sample = 0;
  long count = 0;
  while (in.read(reinterpret_cast<char*>(&sample), 2)) energy += double(sample) * sample, ++count;
  EXPECT_GT(std::sqrt(energy / count), 500.0);
  // Loaded with the generated tree as a root, the clips take the files' lengths instead of their stand-ins.
  engine::SetPackageFileRoots({content_, out_});
  std::string error;
  std::ifstream packageFile(content_ / "levels/a.package.json");
  const std::string text((std::istreambuf_iterator<char>(packageFile)), std::istreambuf_iterator<char>());
  auto package = engine::content::ParsePackage(text, "levels/a.package.json", {}, &error);
  ASSERT_NE(package, nullptr) << error;
  const auto& clip = dynamic_cast<const engine::AudioClip&>(*package->FindAsset("hello"));
  EXPECT_FLOAT_EQ(clip.length, static_cast<float>(info->seconds()));
  EXPECT_EQ(clip.frequency, info->frequency);
  const auto& pop = dynamic_cast<const engine::AudioClip&>(*package->FindAsset("pop"));
  EXPECT_GT(pop.length, 0.05f);
  EXPECT_LT(pop.length, 1.0f);
}

TEST_F(AssetStepTest, MakesOnlyWhatChangedAndNamesWhatHasNoRecipe) {
  const assets::StepReport first = assets::RunAssetStep(content_, out_);
  EXPECT_EQ(first.written, 9);  // be x3, circle, chosen, hello, pop, the white be and three
  ASSERT_EQ(first.unknown.size(), 1u);
  EXPECT_NE(first.unknown[0].find("a.package.json: $.assets[5].image: no recipe for \"mystery\""), std::string::npos)
      << first.unknown[0];
  const assets::StepReport again = assets::RunAssetStep(content_, out_);
  EXPECT_EQ(again.written, 0);
  EXPECT_EQ(again.unchanged, 9);
  // A changed recipe and a changed size make those files again; a name no longer used is removed.
  Write(content_ / "art/voices.json", R"({"hello": {"say": "سلام بچه‌ها"}, "pop": {"effect": "pop"}})");
  std::string package = kPackage;
  const auto replace = [&package](const std::string& from, const std::string& to) {
    package.replace(package.find(from), from.size(), to);
  };
  replace(R"("width": 100, "height": 100)", R"("width": 300, "height": 300)");
  replace("art/text-dots-0628.png", "art/text-fill-0628.png");
  Write(content_ / "levels/a.package.json", package);
  const assets::StepReport changed = assets::RunAssetStep(content_, out_);
  EXPECT_EQ(changed.written, 2);
  EXPECT_EQ(changed.removed, 1);
  EXPECT_FALSE(fs::exists(Picture("text-dots-0628")));
  EXPECT_EQ(Alpha(Picture("circle")).width(), 300);
}

TEST_F(AssetStepTest, ABadRecipeFailsWithItsPlace) {
  Write(content_ / "art/pictures.json", R"({"circle": {"panel": {"color": "green"}}})");
  const assets::StepReport report = assets::RunAssetStep(content_, out_);
  ASSERT_EQ(report.failed.size(), 1u);
  EXPECT_NE(report.failed[0].find("$.assets[3].image: \"circle\": \"color\" must be"), std::string::npos)
      << report.failed[0];
}

// The words' voices come from the word table: the table's voice text is said, and a word voice that voices.json
// gives too, or a word's picture that pictures.json lacks, stops the step with the word named.
TEST_F(AssetStepTest, TheWordTableGivesTheWordsVoicesAndOnlyIt) {
  const std::string table = R"({"letters": [{"letter": "ت", "words": [
      {"word": "توپ", "key": "ball", "picture": "circle", "say": "تُوپ"}]}], "sentence words": [], "first words": []})";
  Write(content_ / "art/words.json", table);
  const assets::Recipes recipes(content_ / "art");
  ASSERT_TRUE(recipes.Voice("word-ball").has_value());
  EXPECT_EQ(recipes.Voice("word-ball")->value("say", ""), "تُوپ");
  EXPECT_EQ(recipes.Voice("hello")->value("say", ""), "سلام") << "the other voices stay";

  Write(content_ / "art/voices.json", R"({"word-ball": {"say": "توپ"}})");
  try {
    assets::Recipes twice(content_ / "art");
    ADD_FAILURE() << "a word said in both tables";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"word-ball\" is the voice of \"توپ\""), std::string::npos) << e.what();
  }
  Write(content_ / "art/voices.json", "{}");
  Write(content_ / "art/words.json", std::string(table).replace(table.find("circle"), 6, "square"));
  try {
    assets::Recipes unknown(content_ / "art");
    ADD_FAILURE() << "a picture without a recipe";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"توپ\" names the picture \"square\""), std::string::npos) << e.what();
  }
}

}  // namespace
