#include "tools/colour_picture_package/colour_picture_packages.h"

#include <array>
#include <string_view>

#include "tools/art/picture_names.h"

namespace colour_picture_package {

namespace {

constexpr int kPicturesPerGroup = 5;  // the game draws from a group's first five
constexpr int kPieces = 4;            // every picture; the play component's totallPaintPiese
constexpr int kPieceSize = 280;       // pixels of the picture canvas (0.01 units each)
constexpr std::array<std::string_view, 3> kColourNames{"red", "yellow", "blue"};
constexpr std::array<std::string_view, 3> kColourValues{"#E53935", "#FDD835", "#1E88E5"};
constexpr std::array<std::array<int, 2>, kPieces> kCells{{{-150, 150}, {150, 150}, {-150, -150}, {150, -150}}};
constexpr int kColourCount = static_cast<int>(kColourNames.size());
// Each colour's symbol, on its pencil and on the pieces that want it, and its box (the picture's shape: the
// triangle is 9 wide to 8 high).
constexpr std::array<std::string_view, 3> kColourSymbols{"circle", "triangle", "square"};
constexpr std::array<std::array<int, 2>, 3> kSymbolBoxes{{{80, 80}, {80, 71}, {80, 80}}};
constexpr std::string_view kSymbolTint = "#263238";
constexpr int kDigitsShown = 9;  // the numerals 1 .. 9
// The letters each group's pictures show, as (first letter, count) in alphabet order: the letters of the levels
// that draw from the group (groups 0 to 4 five letters each, group 5 the letters 25 to 27, group 6 26 to 31),
// with ن added to group 5 so that its pictures have four different letters.
constexpr std::array<std::array<int, 2>, 7> kGroupLetters{{{0, 5}, {5, 5}, {10, 5}, {15, 5}, {20, 5}, {25, 4}, {26, 6}}};

// What the pictures of a mode are made of: Persian letters (Alphabet) or the numerals 1 .. 9 (Adad).
enum class Parts { Letters, Numerals };

Json Asset(const std::string& name) { return {{"asset", name}}; }
Json Ref(const std::string& id) { return {{"ref", "#" + id}}; }
Json Sprite(const std::string& name, int width, int height, const std::string& image) {
  return {{"kind", "sprite"}, {"name", name},          {"width", width},
          {"height", height}, {"pixelsPerUnit", 100}, {"image", image}};
}
Json Clip(const std::string& name, double length, std::string_view voice) {
  return {{"kind", "audioClip"}, {"name", name}, {"length", length}, {"file", art::VoiceFile(voice)}};
}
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

// The character piece `piece` of picture `picture` of group `group` shows. Letters: the pictures of a group walk
// round its letters, each picture four of them, so together they show every letter of the group. Numerals: the
// groups walk through the numerals.
std::u32string PieceCharacter(Parts parts, int group, int picture, int piece) {
  if (parts == Parts::Letters) {
    static const std::u32string letters = art::PersianAlphabet();
    const auto& [first, count] = kGroupLetters[static_cast<std::size_t>(group) % kGroupLetters.size()];
    return std::u32string(1, letters[static_cast<std::size_t>(first + (picture + piece) % count)]);
  }
  return std::u32string(1, static_cast<char32_t>(0x06F1 + (group * kPieces + piece) % kDigitsShown));
}

// A piece's sprites: the character's outline before it is coloured, the filled character after (both tinted by
// the piece's own colour, in a dark rim the tint leaves dark, so a light colour stands out from the pink wall).
std::string BlankSprite(const std::u32string& c) { return "blank-" + std::to_string(static_cast<int>(c[0])); }
std::string ColouredSprite(const std::u32string& c) { return "coloured-" + std::to_string(static_cast<int>(c[0])); }

Json Assets(Parts parts, int groups) {
  Json assets = Json::array();
  std::u32string shown;  // every character a picture shows, in the order they first appear
  for (int g = 0; g < groups; ++g) {
    for (int r = 0; r < kPicturesPerGroup; ++r) {
      for (int k = 0; k < kPieces; ++k) {
        const std::u32string c = PieceCharacter(parts, g, r, k);
        if (shown.find(c) != std::u32string::npos) continue;
        shown += c;
        assets.push_back(Sprite(BlankSprite(c), kPieceSize, kPieceSize, art::TextPictureFile(c, "outline", art::TextInk::Rimmed)));
        assets.push_back(Sprite(ColouredSprite(c), kPieceSize, kPieceSize, art::TextPictureFile(c, "fill", art::TextInk::Rimmed)));
      }
    }
  }
  assets.push_back(Sprite("pencil", 120, 200, art::PictureFile("button-white-tall-rimmed")));
  for (int c = 0; c < kColourCount; ++c) {
    const std::string colour(kColourNames[static_cast<std::size_t>(c)]);
    const auto [width, height] = kSymbolBoxes[static_cast<std::size_t>(c)];
    assets.push_back(Sprite("symbol-" + colour, width, height,
                            art::PictureFile(kColourSymbols[static_cast<std::size_t>(c)])));
  }
  // The hint hand hangs from its top-left corner, the point the game puts it at (a pencil's or a piece's symbol):
  // its fingers touch the symbol from below right and leave the rest of it seen.
  Json hand = Sprite("hand", 67, 80, art::PictureFile("hand"));
  hand["pivot"] = {0, 1};
  assets.push_back(hand);
  // The praise star (rimmed, to stand out from any ground) hangs from its top centre, the point the game puts it
  // at (the top of the screen).
  Json praise = Sprite("praise", 150, 150, art::PictureFile("praise-star"));
  praise["pivot"] = {0.5, 1};
  assets.push_back(praise);
  assets.push_back(Clip("intro", 2.0, "lets-play"));
  assets.push_back(Clip("wellDone", 1.0, "praise-well-done"));
  assets.push_back(Clip("great", 1.2, "praise-great"));
  assets.push_back(Clip("tryAgain", 1.0, "try-again"));
  assets.push_back(Clip("youWon", 2.0, "praise-you-did-it"));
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
                                   // A pencil let go sinks back to its size among the others.
                                   {"tracks", Json::array({{{"target", ""},
                                                            {"property", "scale"},
                                                            {"keys", Json::array({{{"time", 0}, {"value", {1, 1}}}})}}})},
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
// (at world scale 1). The pictures of a group differ in the letters they show (numerals: in where each piece sits).
Json Picture(Parts parts, int group, int index) {
  Json picture = WorldCanvas("Picture", -2.0, 2 * kPieceSize + 40, 2 * kPieceSize + 40);
  picture["id"] = "picture-" + std::to_string(group) + "-" + std::to_string(index);
  Json pieces = Json::array();
  for (int k = 0; k < kPieces; ++k) {
    const int colour = PieceColour(group, k);
    const std::u32string character = PieceCharacter(parts, group, index, k);
    const auto& cell = kCells[static_cast<std::size_t>((k + index) % kPieces)];
    pieces.push_back(
        {{"name", "Piece" + std::to_string(k)},
         {"rectTransform", {{"position", {cell[0], cell[1]}}, {"sizeDelta", {kPieceSize, kPieceSize}}}},
         {"components",
          Json::array({{{"type", "Image"},
                        {"fields", {{"sprite", Asset(BlankSprite(character))},
                                    {"color", kColourValues[static_cast<std::size_t>(colour)]}}}},
                       {{"type", "Button"}},
                       {{"type", "BoxCollider2D"}, {"fields", {{"size", {kPieceSize, kPieceSize}}}}},
                       {{"type", "piesespaintPart1"},
                        {"fields",
                         {{"colorIndex", colour},
                          {"coloredSprite", Asset(ColouredSprite(character))}}}}})},
         {"children",
          Json::array({{{"name", "Symbol"},
                        {"transform", {{"scale", {100, 100}}}},
                        {"components", Json::array({{{"type", "SpriteRenderer"},
                                                     {"fields", {{"sortingOrder", 5}, {"color", kSymbolTint}}}}})}}})}});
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
         {"components", Json::array({{{"type", "Image"},
                                      {"fields", {{"sprite", Asset("pencil")},
                                                  {"color", kColourValues[static_cast<std::size_t>(c)]}}}},
                                     {{"type", "Button"}},
                                     {{"type", "Animator"},
                                      {"fields", {{"runtimeAnimatorController", Asset("pencilSelect")}}}}})},
         {"children", Json::array({{{"name", "Symbol"},
                                    {"rectTransform", {{"position", {0, -40}}, {"sizeDelta", {80, 80}}}},
                                    {"components", Json::array({{{"type", "Image"}, {"fields", {{"color", kSymbolTint}}}}})}}})}});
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
  const Parts parts = mode == "Alphabet" ? Parts::Letters : Parts::Numerals;
  Json inputs = Json::array(), prefabs = Json::array();
  for (int g = 0; g < groups; ++g) {
    Json pictures = Json::array();
    for (int r = 0; r < kPicturesPerGroup; ++r) {
      Json picture = Picture(parts, g, r);
      pictures.push_back({{"prefab", "#" + picture["id"].get<std::string>()}});
      prefabs.push_back(picture);
    }
    inputs.push_back({{"pictures", pictures}});
  }
  prefabs.push_back({{"name", "Praise"},
                     {"id", "praise"},
                     // A picture of play: a screen check asks it whole on the screen.
                     {"components", Json::array({{{"type", "SpriteRenderer"},
                                                  {"fields", {{"sprite", Asset("praise")}, {"sortingOrder", 10}}}},
                                                 {{"type", "PlayPicture"}}})}});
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
  return {{"format", 1}, {"assets", Assets(parts, groups)}, {"objects", Json::array({root})}, {"prefabs", prefabs}};
}

}  // namespace

std::vector<TermPackage> ColourPicturePackages() {
  return {{"colour-picture-words.package.json", Package("Alphabet", 7)},
          {"colour-picture-sums.package.json", Package("Adad", 5)},
          {"colour-picture-shapes.package.json", Package("Adad", 2)}};
}

}  // namespace colour_picture_package
