// The reading games' bundled words as a child sees them: in every level, each letter's and each word's text lies
// inside its tile (the tile is what it is read against) and, in the sentence game, reads on the smallest screen
// (20 px an em at 800 x 600, 4:3); the sentence's own line lies clear of its gaps (so no word put in its gap covers
// it), and a tile at the outermost place the games give it (the letters' scatter slot and the loose words' bottom
// slot at x 5.67) still lies whole on a 4:3 screen, 12 units wide; and the spell-a-word level's whiteboard lies
// whole on that screen with every letter's scatter place clear of its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/rendering/text_mesh.h"
#include "gamekit/scatter/letter_scatter.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;

constexpr int kLevels = 32;
constexpr float kOutermostSlot = 5.67f;
constexpr float kHalfWidthAt4By3 = 6.0f;
constexpr float kSentenceScaleAt4By3 = 0.9f;
constexpr float kHalfHeight = 4.5f;  // the Games scene's camera: 9 units high at every ratio
constexpr float kMainWordScaleAt4By3 = 0.18504f;  // the main word shrunk into its corner
// The smallest letters a child reads (20 px an em) on the smallest screen, 800 x 600: 600 px for 9 units.
constexpr float kReadableEm = 20.0f / (600.0f / (2.0f * kHalfHeight));

struct Box {
  float left, bottom, right, top;
  bool Inside(const Box& o, float margin) const {
    return left >= o.left + margin && right <= o.right - margin && bottom >= o.bottom + margin && top <= o.top - margin;
  }
  bool Meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

nlohmann::json Read(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const nlohmann::json& c : object["components"]) {
    if (c.value("type", "") == type) return &c;
  }
  return nullptr;
}

const nlohmann::json& Child(const nlohmann::json& object, const std::string& name) {
  static const nlohmann::json none = nlohmann::json::object();
  if (!object.contains("children")) return none;
  for (const nlohmann::json& c : object["children"]) {
    if (c.value("name", "") == name) return c;
  }
  return none;
}

Vector2 Position(const nlohmann::json& object) {
  if (!object.contains("transform") || !object["transform"].contains("position")) return {0, 0};
  return {object["transform"]["position"][0].get<float>(), object["transform"]["position"][1].get<float>()};
}

// The ink box of an object's TextMesh in its own units, laid out as the engine draws it.
float EmOf(const nlohmann::json& object) {
  const nlohmann::json* text = Component(object, "TextMesh");
  if (text == nullptr) return 0.0f;
  return (*text)["fields"].value("fontSize", 0) * (*text)["fields"].value("characterSize", 1.0f) * 0.1f;
}

Box InkOf(const nlohmann::json& object) {
  const nlohmann::json* text = Component(object, "TextMesh");
  EXPECT_NE(text, nullptr) << object.value("name", "");
  if (text == nullptr) return {0, 0, 0, 0};
  const nlohmann::json& fields = (*text)["fields"];
  EXPECT_EQ(fields.value("anchor", ""), "MiddleCenter");
  engine::World world;
  auto* mesh = engine::GameObject::Create("Text")->AddComponent<engine::TextMesh>();
  mesh->SetText(fields["text"].get<std::string>());
  mesh->SetFontSize(fields.value("fontSize", 0));
  mesh->SetCharacterSize(fields.value("characterSize", 1.0f));
  mesh->SetAnchor(engine::TextAnchor::MiddleCenter);
  Box ink{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::TextVertex& v : mesh->vertices()) {
    ink = {std::min(ink.left, v.position.x), std::min(ink.bottom, v.position.y), std::max(ink.right, v.position.x),
           std::max(ink.top, v.position.y)};
  }
  return ink;
}

class ReaderContent : public testing::Test {
 protected:
  ReaderContent() {
    const nlohmann::json shared = Read(folder_ / "reader-assets.package.json");
    for (const nlohmann::json& asset : shared["assets"]) {
      if (asset.value("kind", "") != "sprite") continue;
      const float w = asset["width"].get<float>() / asset["pixelsPerUnit"].get<float>();
      const float h = asset["height"].get<float>() / asset["pixelsPerUnit"].get<float>();
      sprites_[asset["name"].get<std::string>()] = {-w / 2, -h / 2, w / 2, h / 2};
    }
  }
  // The box of the sprite an object draws, in its own units.
  Box TileOf(const nlohmann::json& object) {
    const nlohmann::json* sprite = Component(object, "SpriteRenderer");
    EXPECT_NE(sprite, nullptr) << object.value("name", "");
    if (sprite == nullptr) return {0, 0, 0, 0};
    const nlohmann::json& fields = (*sprite)["fields"];
    if (fields.value("drawMode", "Simple") != "Simple") {
      const float w = fields["size"][0].get<float>(), h = fields["size"][1].get<float>();
      return {-w / 2, -h / 2, w / 2, h / 2};
    }
    const std::string asset = fields["sprite"]["asset"];
    return sprites_.at(asset.substr(asset.rfind('/') + 1));
  }
  nlohmann::json Level(const char* kind, int index) {
    char name[48];
    std::snprintf(name, sizeof name, "%s-%02d.package.json", kind, index);
    return Read(folder_ / "reader" / name)["objects"][0];
  }

  const fs::path folder_ = fs::path(KIDLEARN_CONTENT_DIR) / "levels/letters";
  std::map<std::string, Box> sprites_;
};

// A margin of 0.04 of a unit round the ink: the tile's rim.
constexpr float kMargin = 0.04f;
constexpr float kWidestRim = 0.2f;  // a tile sized to its word: at most this between the text's side and its own

TEST_F(ReaderContent, EveryLetterIsDrawnInsideItsTileAndItsHaloFitsA4By3Screen) {
  for (int level = 0; level < kLevels; ++level) {
    const nlohmann::json word = Level("word", level);
    for (const nlohmann::json& letter : word["children"][0]["children"]) {
      const std::string at = "word-" + std::to_string(level) + " " + letter.value("name", "");
      EXPECT_TRUE(InkOf(Child(letter, "Form")).Inside(TileOf(letter), kMargin)) << at;
      const float scale = letter["transform"]["scale"][0].get<float>();
      const Box halo = TileOf(Child(letter, "Glow"));
      EXPECT_GE(halo.right - halo.left, TileOf(letter).right - TileOf(letter).left) << at << ": the halo rims the tile";
      EXPECT_LE(kOutermostSlot + scale * halo.right, kHalfWidthAt4By3) << at;
    }
  }
}

TEST_F(ReaderContent, EveryWordIsDrawnInsideItsTileReadableAt4By3AndTheSentenceLineClearOfItsGaps) {
  for (int level = 0; level < kLevels; ++level) {
    const std::string at = std::to_string(level);
    const nlohmann::json main = Level("main-word", level);
    EXPECT_TRUE(InkOf(Child(main, "Text")).Inside(TileOf(main), kMargin)) << "main-word-" << at;
    // A main word too wide for its tile at that size is drawn as large as the tile holds.
    const Box mainInk = InkOf(Child(main, "Text"));
    if (TileOf(main).right - mainInk.right > kWidestRim) {
      EXPECT_GE(kMainWordScaleAt4By3 * EmOf(Child(main, "Text")), kReadableEm) << "main-word-" << at << " in its corner";
    }

    const nlohmann::json sentence = Level("sentence", level);
    for (const nlohmann::json& loose : sentence["children"][0]["children"]) {
      EXPECT_TRUE(InkOf(Child(loose, "Text")).Inside(TileOf(loose), kMargin)) << "sentence-" << at;
      const float scale = loose["transform"]["scale"][0].get<float>();
      EXPECT_GE(kSentenceScaleAt4By3 * scale * EmOf(Child(loose, "Text")), kReadableEm) << "sentence-" << at;
      // A word too wide to be read whole at the outermost slot gets a tile no wider than its text needs.
      const Box ink = InkOf(Child(loose, "Text"));
      if (TileOf(loose).right - ink.right > kWidestRim) {
        EXPECT_LE(kOutermostSlot + kSentenceScaleAt4By3 * scale * TileOf(loose).right, kHalfWidthAt4By3)
            << "sentence-" << at << ": a loose word at the outermost bottom slot";
      }
    }
    const nlohmann::json& line = Child(sentence, "Line");
    const Vector2 lineAt = Position(line);
    Box ink = InkOf(line);
    ink = {ink.left + lineAt.x, ink.bottom + lineAt.y, ink.right + lineAt.x, ink.top + lineAt.y};
    for (const nlohmann::json& gap : sentence["children"][1]["children"]) {
      const Vector2 gapAt = Position(gap);
      Box place = TileOf(gap);
      place = {place.left + gapAt.x, place.bottom + gapAt.y, place.right + gapAt.x, place.top + gapAt.y};
      EXPECT_FALSE(ink.Meets(place)) << "sentence-" << at << " " << gap.value("name", "");
    }
  }
}

// The first two rectangles of the scenery picture in the frame's colour and then in white: the whiteboard's frame
// and its writing face, in world units as the backdrop draws the 2000 x 900 picture (sliced into 20.2 x 9.1 units
// at the root's origin).
std::pair<Box, Box> WhiteboardOf(const std::string& svgText) {
  const std::regex rect(R"re(<rect x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)" height="([0-9.]+)"[^>]*fill="(#[0-9A-Fa-f]{6})")re");
  const float unit = std::max(20.2f / 2000.0f, 9.1f / 900.0f);
  std::optional<Box> frame, face;
  for (std::sregex_iterator m(svgText.begin(), svgText.end(), rect), end; m != end; ++m) {
    const float x = std::stof((*m)[1]), y = std::stof((*m)[2]), w = std::stof((*m)[3]), h = std::stof((*m)[4]);
    const Box box{(x - 1000) * unit, (450 - y - h) * unit, (x + w - 1000) * unit, (450 - y) * unit};
    if (!frame && (*m)[5] == "#8D6E63") frame = box;
    else if (frame && !face && (*m)[5] == "#FFFFFF") face = box;
  }
  EXPECT_TRUE(frame && face) << "no whiteboard in the picture";
  return {frame.value_or(Box{}), face.value_or(Box{})};
}

// The scatter places lie near the top and bottom edges of the screen and span a 4:3 screen's whole width, wider
// than a board with its frame in view: the board holds the built word, the places lie on the wall above and below
// it. No letter waits across the frame.
TEST_F(ReaderContent, TheSpellingWhiteboardLiesWholeOnA4By3ScreenAndEveryScatterPlaceClearOfItsFrame) {
  const nlohmann::json puzzle = Read(folder_ / "endless-reader-puzzle.package.json");
  std::string image;
  for (const nlohmann::json& asset : puzzle["assets"]) {
    if (asset.value("name", "") == "worldBackdrop") image = asset.value("image", "");
  }
  ASSERT_EQ(image.rfind("art/", 0), 0u) << image;
  const std::string key = image.substr(4, image.size() - 8);  // art/<key>.png
  const nlohmann::json pictures = Read(fs::path(KIDLEARN_CONTENT_DIR) / "art/pictures.json");
  std::ifstream in(fs::path(KIDLEARN_CONTENT_DIR) / "art" / pictures.at(key).at("svg").get<std::string>());
  const std::string svgText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto [frame, face] = WhiteboardOf(svgText);
  EXPECT_TRUE(frame.Inside(Box{-kHalfWidthAt4By3, -kHalfHeight, kHalfWidthAt4By3, kHalfHeight}, 0.1f))
      << "the board's frame, " << frame.left << " .. " << frame.right << ", on a 4:3 screen";

  std::vector<engine::Vector3> slots;
  scatter::FillSlots(slots);
  for (int level = 0; level < kLevels; ++level) {
    const nlohmann::json word = Level("word", level);
    for (const nlohmann::json& letter : word["children"][0]["children"]) {
      const std::string at = "word-" + std::to_string(level) + " " + letter.value("name", "");
      const float scale = letter["transform"]["scale"][0].get<float>();
      const Box halo = TileOf(Child(letter, "Glow"));
      const Vector2 built = Position(letter);
      const Box home{built.x + scale * halo.left, built.y + scale * halo.bottom, built.x + scale * halo.right,
                     built.y + scale * halo.top};
      EXPECT_TRUE(home.Inside(face, 0)) << at << ": the built word on the board";
      for (const engine::Vector3& slot : slots) {
        const Box there{slot.x + scale * halo.left, slot.y + scale * halo.bottom, slot.x + scale * halo.right,
                        slot.y + scale * halo.top};
        EXPECT_TRUE(!there.Meets(frame) || there.Inside(face, 0)) << at << " at the place (" << slot.x << ", " << slot.y << ")";
      }
    }
  }
}

}  // namespace
