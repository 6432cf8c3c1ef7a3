// The reading games' bundled words as a child sees them: in every level, each letter's and each word's text lies
// inside its tile (the tile is what it is read against), a word's clear of its tile's sides; the sentence's own
// line lies clear of its gaps (so no word put in its gap covers it); a letter's halo at the scatter's outermost
// slot (x 5.67) still lies whole on a 4:3 screen, 12 units wide; and the spell-a-word level's whiteboard lies whole
// on that screen with every letter's scatter place clear of its frame. Built as the sentence game builds them, on
// a 4:3 view, every level's loose words lie whole in the view at every bottom slot (the outermost moved in as the
// game moves it), with their pictures; every word, the main word in its corner too, reads at 20 px at 800 x 600;
// and the main word's picture stays under the top edge in its corner at every ratio.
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

#include "engine/camera.h"
#include "engine/content/package.h"
#include "engine/engine.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/text_mesh.h"
#include "gamekit/scatter/letter_scatter.h"
#include "games/letters/complete_sentence/hint_picture.h"
#include "games/letters/complete_sentence/sentence_layout.h"
#include "games/letters/complete_sentence/slot_in_view.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;

constexpr int kLevels = 32;
constexpr float kOutermostSlot = 5.67f;  // the spell-a-word scatter's
constexpr float kHalfWidthAt4By3 = 6.0f;
constexpr float kHalfHeight = 4.5f;  // the Games scene's camera: 9 units high at every ratio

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
// A tile sized to its word: its text's sides at least kSideRim in from the tile's (past the tile's white rim and the
// two pixels round the letters the screen check reads them against, at 800 x 600), the nearer at most kWidestRim.
constexpr float kSideRim = 0.35f;
constexpr float kWidestRim = 0.45f;
float NearerSide(const Box& ink, const Box& tile) { return std::min(tile.right - ink.right, ink.left - tile.left); }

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

TEST_F(ReaderContent, EveryWordIsDrawnInsideItsTileAndTheSentenceLineClearOfItsGaps) {
  for (int level = 0; level < kLevels; ++level) {
    const std::string at = std::to_string(level);
    const nlohmann::json main = Level("main-word", level);
    EXPECT_TRUE(InkOf(Child(main, "Text")).Inside(TileOf(main), kMargin)) << "main-word-" << at;
    // Its text clear of the tile's sides; a tile sized to its word no wider than the word needs.
    const Box mainInk = InkOf(Child(main, "Text"));
    EXPECT_GE(NearerSide(mainInk, TileOf(main)), kSideRim) << "main-word-" << at;
    if (TileOf(main).right > 3.95f / 2 + 1e-4f) {
      EXPECT_LE(NearerSide(mainInk, TileOf(main)), kWidestRim) << "main-word-" << at;
    }

    const nlohmann::json sentence = Level("sentence", level);
    for (const nlohmann::json& loose : sentence["children"][0]["children"]) {
      EXPECT_TRUE(InkOf(Child(loose, "Text")).Inside(TileOf(loose), kMargin)) << "sentence-" << at;
      // Its text clear of the tile's sides; a tile sized to its word no wider than the word needs.
      const Box ink = InkOf(Child(loose, "Text"));
      EXPECT_GE(NearerSide(ink, TileOf(loose)), kSideRim) << "sentence-" << at;
      if (TileOf(loose).right > 2.4f / 2 + 1e-4f) {
        EXPECT_LE(NearerSide(ink, TileOf(loose)), kWidestRim) << "sentence-" << at;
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

// The reading games' packages built into a world as the content system builds them, the shared reader-assets
// serving their sprites, under a main camera 9 units high at `ratio` (the Games scene's).
class BuiltReaderContent : public ReaderContent {
 protected:
  BuiltReaderContent() {
    std::string error;
    assets_ = engine::content::LoadPackageFile(folder_ / "reader-assets.package.json", {}, &error);
    EXPECT_NE(assets_, nullptr) << error;
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera_ = eye->AddComponent<engine::Camera>();
    camera_->SetOrthographicSize(kHalfHeight);
  }
  engine::GameObject* Build(const char* kind, int index) {
    char name[48];
    std::snprintf(name, sizeof name, "%s-%02d.package.json", kind, index);
    std::string error;
    const auto shared = assets_;
    auto package = engine::content::LoadPackageFile(
        folder_ / "reader" / name,
        [shared](std::string_view, std::string_view asset) {
          return shared != nullptr ? shared->FindAsset(asset) : engine::AssetRef<engine::Asset>();
        },
        &error);
    EXPECT_NE(package, nullptr) << error;
    return package != nullptr ? engine::content::InstantiatePackage(*package) : nullptr;
  }
  // The box of everything the object draws (its tree's sprites), in world units.
  static Box Drawn(const engine::GameObject& object) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Renderer* drawn : object.GetComponentsInChildren<engine::Renderer>()) {
      const engine::Bounds b = drawn->bounds();
      box = {std::min(box.left, b.min().x), std::min(box.bottom, b.min().y), std::max(box.right, b.max().x),
             std::max(box.top, b.max().y)};
    }
    return box;
  }
  Box View() const {
    const float half = kHalfHeight * camera_->aspect();
    return {-half, -kHalfHeight, half, kHalfHeight};
  }
  // Pixels an em of the object's text on a screen `screenHeight` px high.
  static float TextPixels(const engine::GameObject& text, float screenHeight) {
    const auto* mesh = text.GetComponent<engine::TextMesh>();
    EXPECT_NE(mesh, nullptr) << text.name();
    if (mesh == nullptr) return 0.0f;
    const float em = static_cast<float>(mesh->fontSize()) * mesh->characterSize() * 0.1f;
    return em * text.transform().lossyScale().y * screenHeight / (2.0f * kHalfHeight);
  }

  engine::World world_;
  std::shared_ptr<const engine::content::LoadedPackage> assets_;
  engine::Camera* camera_ = nullptr;
};

TEST_F(BuiltReaderContent, EveryLooseWordLiesWholeInA4By3ViewAtEveryBottomSlotAndReadsAt800x600) {
  const float ratio = 4.0f / 3.0f;
  camera_->SetAspect(ratio);
  const float scale = sentence::LayoutFor(ratio).sentenceScale;
  for (int level = 0; level < kLevels; ++level) {
    engine::GameObject* built = Build("sentence", level);
    ASSERT_NE(built, nullptr);
    built->transform().SetLocalScale({scale, scale, scale});
    engine::Transform* loose = built->transform().GetChild(0);
    for (int w = 0; w < loose->childCount(); ++w) {
      engine::GameObject& word = loose->GetChild(w)->gameObject();
      const std::string at = "sentence-" + std::to_string(level) + " " + word.name();
      sentence::FitHintPicture(word, word.transform().localScale().x);  // as on the sentence's arrival
      EXPECT_GE(TextPixels(word.transform().Find("Text")->gameObject(), 600.0f), 20.0f) << at;
      float last = -1e9f;
      for (float x : sentence::kBottomSlotsX) {
        const engine::Vector3 slot{x, sentence::kBottomSlotY, 0.0f};
        word.transform().SetPosition(sentence::SlotInView(word, slot));
        const Box drawn = Drawn(word);
        EXPECT_TRUE(drawn.Inside(View(), 0.0f))
            << at << " at the bottom slot x " << x << ": drawn from " << drawn.left << " to " << drawn.right;
        EXPECT_GT(word.transform().position().x, last) << at << ": the slots keep their order";
        last = word.transform().position().x;
      }
    }
    engine::Object::DestroyImmediate(built);
  }
}

TEST_F(BuiltReaderContent, TheMainWordReadsAt800x600InItsCornerAndItsPictureStaysInTheView) {
  for (float ratio : {4.0f / 3.0f, 3.0f / 2.0f, 16.0f / 10.0f, 16.0f / 9.0f, 2.0f, 19.5f / 9.0f, 20.0f / 9.0f}) {
    camera_->SetAspect(ratio);
    const float target = sentence::LayoutFor(ratio).mainWordScale;
    for (int level = 0; level < kLevels; ++level) {
      engine::GameObject* word = Build("main-word", level);
      ASSERT_NE(word, nullptr);
      const std::string at = "main-word-" + std::to_string(level) + " at " + std::to_string(ratio);
      // Shrunk into its corner as the game shrinks it, its picture fitted on the way.
      word->transform().SetPosition({-3.0f, 3.0f, 0.0f});
      for (float s = 1.0f; s > target; s = std::max(target, s - 0.1f)) {
        word->transform().SetLocalScale({s, s, s});
        sentence::FitHintPicture(*word, target);
      }
      word->transform().SetLocalScale({target, target, target});
      sentence::FitHintPicture(*word, target);
      const Box drawn = Drawn(*word);
      EXPECT_TRUE(drawn.Inside(View(), 0.0f)) << at << ": its top at " << drawn.top;
      if (ratio == 4.0f / 3.0f) {
        EXPECT_GE(TextPixels(word->transform().Find("Text")->gameObject(), 600.0f), 20.0f) << at;
      }
      engine::Object::DestroyImmediate(word);
    }
  }
}

}  // namespace
