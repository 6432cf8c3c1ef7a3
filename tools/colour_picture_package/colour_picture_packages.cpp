#include "tools/colour_picture_package/colour_picture_packages.h"

#include <array>
#include <string_view>

namespace colour_picture_package {

namespace {

constexpr int kPicturesPerGroup = 5;  // the game draws from a group's first five
constexpr int kPieces = 4;            // every picture; the play component's totallPaintPiese
constexpr int kPieceSize = 280;       // pixels of the picture canvas (0.01 units each)
constexpr std::array<std::string_view, 3> kColourNames{"red", "yellow", "blue"};
constexpr std::array<std::string_view, 3> kColourValues{"#E53935", "#FDD835", "#1E88E5"};
constexpr std::array<std::array<int, 2>, kPieces> kCells{{{-150, 150}, {150, 150}, {-150, -150}, {150, -150}}};
constexpr int kColourCount = static_cast<int>(kColourNames.size());

Json Asset(const std::string& name) { return {{"asset", name}}; }
Json Ref(const std::string& id) { return {{"ref", "#" + id}}; }
Json Sprite(const std::string& name, int width, int height) {
  return {{"kind", "sprite"}, {"name", name}, {"width", width}, {"height", height}, {"pixelsPerUnit", 100}};
}
Json Clip(const std::string& name, double length) { return {{"kind", "audioClip"}, {"name", name}, {"length", length}}; }
Json Clips(const std::string& name, const std::vector<std::string>& clips) {
  Json inputs = Json::array();
  for (const std::string& clip : clips) inputs.push_back(Asset(clip));
  return {{"kind", "data"}, {"type", "AudioClipContainer"}, {"name", name}, {"fields", {{"inputs", inputs}}}};
}
Json WorldCanvas(const std::string& name, double x, int width, int height) {
  return {{"name", name},
          {"rectTransform", {{"position", {x, 0}}, {"scale", {0.01, 0.01}}, {"sizeDelta", {width, height}}}},
          {"components", Json::array({{{"type", "Canvas"}, {"fields", {{"renderMode", "WorldSpace"}}}},
                                      {{"type", "GraphicRaycaster"}}})}};
}

// The colour a piece of group `group` wants: the groups shift the colours round, so each picture has all three.
int PieceColour(int group, int piece) { return (piece + group) % kColourCount; }

Json Assets() {
  Json assets = Json::array({Sprite("blank", kPieceSize, kPieceSize)});
  for (int c = 0; c < kColourCount; ++c) {
    const std::string colour(kColourNames[static_cast<std::size_t>(c)]);
    assets.push_back(Sprite("coloured-" + colour, kPieceSize, kPieceSize));
    assets.push_back(Sprite("pencil-" + colour, 120, 200));
    assets.push_back(Sprite("symbol-" + colour, 80, 80));
  }
  assets.push_back(Sprite("hand", 80, 80));
  assets.push_back(Sprite("praise", 300, 150));
  assets.push_back(Clip("intro", 2.0));
  assets.push_back(Clip("wellDone", 1.0));
  assets.push_back(Clip("great", 1.2));
  assets.push_back(Clip("tryAgain", 1.0));
  assets.push_back(Clip("youWon", 2.0));
  assets.push_back(Clips("praiseClips", {"wellDone", "great"}));
  assets.push_back(Clips("mistakeClips", {"tryAgain"}));
  assets.push_back(Clips("winClips", {"youWon"}));
  assets.push_back({{"kind", "animatorController"},
                    {"name", "pencilSelect"},
                    {"parameters", Json::array({{{"name", "Selected"}, {"type", "bool"}}})},
                    {"defaultState", "Idle"},
                    {"states",
                     Json::array({{{"name", "Idle"},
                                   {"clips", Json::array({{{"name", "idle"}, {"length", 1}}})},
                                   {"transitions", Json::array({{{"to", "Lifted"},
                                                                 {"conditions", Json::array({{{"parameter", "Selected"},
                                                                                              {"mode", "true"}}})}}})}},
                                  {{"name", "Lifted"},
                                   {"clips", Json::array({{{"name", "lifted"}, {"length", 1}}})},
                                   {"tracks", Json::array({{{"target", ""},
                                                            {"property", "scale"},
                                                            {"keys", Json::array({{{"time", 0}, {"value", {1.2, 1.2}}}})}}})},
                                   {"transitions", Json::array({{{"to", "Idle"},
                                                                 {"conditions", Json::array({{{"parameter", "Selected"},
                                                                                              {"mode", "false"}}})}}})}}})}});
  return assets;
}

// Picture `index` of group `group`: a world-space canvas left of the pencils with four pieces, each a UI image
// with a button and a collider of its own size, and a first child whose sprite renderer shows its colour's symbol
// (at world scale 1). The pictures of a group differ in where each piece sits.
Json Picture(int group, int index) {
  Json picture = WorldCanvas("Picture", -2.0, 2 * kPieceSize + 40, 2 * kPieceSize + 40);
  picture["id"] = "picture-" + std::to_string(group) + "-" + std::to_string(index);
  Json pieces = Json::array();
  for (int k = 0; k < kPieces; ++k) {
    const int colour = PieceColour(group, k);
    const auto& cell = kCells[static_cast<std::size_t>((k + index) % kPieces)];
    pieces.push_back(
        {{"name", "Piece" + std::to_string(k)},
         {"rectTransform", {{"position", {cell[0], cell[1]}}, {"sizeDelta", {kPieceSize, kPieceSize}}}},
         {"components",
          Json::array({{{"type", "Image"}, {"fields", {{"sprite", Asset("blank")}}}},
                       {{"type", "Button"}},
                       {{"type", "BoxCollider2D"}, {"fields", {{"size", {kPieceSize, kPieceSize}}}}},
                       {{"type", "piesespaintPart1"},
                        {"fields",
                         {{"colorIndex", colour},
                          {"coloredSprite",
                           Asset("coloured-" + std::string(kColourNames[static_cast<std::size_t>(colour)]))}}}}})},
         {"children",
          Json::array({{{"name", "Symbol"},
                        {"transform", {{"scale", {100, 100}}}},
                        {"components", Json::array({{{"type", "SpriteRenderer"}, {"fields", {{"sortingOrder", 5}}}}})}}})}});
  }
  picture["children"] = pieces;
  return picture;
}

// The pencils' canvas right of the picture, with the play component: one pencil per colour, top to bottom.
Json Play() {
  Json play = WorldCanvas("Play", 4.5, 200, 800);
  Json colours = Json::array(), symbols = Json::array(), pencilRefs = Json::array(), pencils = Json::array();
  for (int c = 0; c < kColourCount; ++c) {
    const std::string colour(kColourNames[static_cast<std::size_t>(c)]);
    const std::string id = "pencil" + std::to_string(c);
    colours.push_back(kColourValues[static_cast<std::size_t>(c)]);
    symbols.push_back(Asset("symbol-" + colour));
    pencilRefs.push_back(Ref(id));
    pencils.push_back(
        {{"name", "Pencil" + std::to_string(c)},
         {"id", id},
         {"rectTransform", {{"position", {0, 250 - 250 * c}}, {"sizeDelta", {120, 200}}}},
         {"components", Json::array({{{"type", "Image"}, {"fields", {{"sprite", Asset("pencil-" + colour)}}}},
                                     {{"type", "Button"}},
                                     {{"type", "Animator"},
                                      {"fields", {{"runtimeAnimatorController", Asset("pencilSelect")}}}}})},
         {"children", Json::array({{{"name", "Symbol"},
                                    {"rectTransform", {{"position", {0, -40}}, {"sizeDelta", {80, 80}}}},
                                    {"components", Json::array({{{"type", "Image"}}})}}})}});
  }
  play["components"].push_back({{"type", "ShapesColorGamePart1"},
                                {"id", "play"},
                                {"fields",
                                 {{"titleColor", colours},
                                  {"titleSprite", symbols},
                                  {"Pencils", pencilRefs},
                                  {"totallPaintPiese", kPieces},
                                  {"tashvighs", Asset("praiseClips")},
                                  {"Eshtebahs", Asset("mistakeClips")}}}});
  play["children"] = pencils;
  return play;
}

Json Package(const std::string& mode, int groups) {
  Json inputs = Json::array(), prefabs = Json::array();
  for (int g = 0; g < groups; ++g) {
    Json pictures = Json::array();
    for (int r = 0; r < kPicturesPerGroup; ++r) {
      Json picture = Picture(g, r);
      pictures.push_back({{"prefab", "#" + picture["id"].get<std::string>()}});
      prefabs.push_back(picture);
    }
    inputs.push_back({{"pictures", pictures}});
  }
  prefabs.push_back({{"name", "Praise"},
                     {"id", "praise"},
                     {"components", Json::array({{{"type", "SpriteRenderer"},
                                                  {"fields", {{"sprite", Asset("praise")}, {"sortingOrder", 10}}}}})}});
  Json game = {{"name", "Game"},
               {"id", "part"},
               {"active", false},
               {"components", Json::array({{{"type", "PartialLevel"}, {"fields", {{"mono", Ref("game")}}}},
                                           {{"type", "ShapesColorGameInstancer"},
                                            {"id", "game"},
                                            {"fields",
                                             {{"mode", mode},
                                              {"inputs", inputs},
                                              {"InitAudioClip", Json::array({Asset("intro")})},
                                              {"wins", Asset("winClips")},
                                              {"tashvigh", {{"prefab", "#praise"}}}}}}})},
               {"children", Json::array({Play()})}};
  Json hand = {{"name", "Hand"},
               {"components", Json::array({{{"type", "SpriteRenderer"},
                                            {"fields", {{"sprite", Asset("hand")}, {"enabled", false}, {"sortingOrder", 20}}}}})}};
  Json root = {{"name", "ColourPicture"},
               {"components", Json::array({{{"type", "Levels"},
                                            {"fields", {{"partReferences", Json::array()}, {"firstObj", Ref("part")}}}}})},
               {"children", Json::array({game, hand})}};
  return {{"format", 1}, {"assets", Assets()}, {"objects", Json::array({root})}, {"prefabs", prefabs}};
}

}  // namespace

std::vector<TermPackage> ColourPicturePackages() {
  return {{"colour-picture-words.package.json", Package("Alphabet", 7)},
          {"colour-picture-sums.package.json", Package("Adad", 5)},
          {"colour-picture-shapes.package.json", Package("Adad", 2)}};
}

}  // namespace colour_picture_package
