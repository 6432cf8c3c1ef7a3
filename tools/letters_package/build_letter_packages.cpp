#include "tools/letters_package/build_letter_packages.h"

#include "levels/levels_data.h"
#include "tools/letters_package/letter_parts.h"
#include "tools/letters_package/package_json.h"
#include "tools/art/rainbow_picture.h"

#include <cstdio>
#include <utility>

namespace letters_package {

namespace {

constexpr int kSlots = 3;  // every letter is two parts: a body and its dots, or its glyph cut in two
constexpr double kSlotSpacing = 3.1;
// The tray low on the screen, whole on it at every ratio from 4:3. Each slot holds the largest part any letter
// has (a part's picture is cropped to its ink and rim: up to 2.56 x 2.16 units, Seh's and Jim's bodies), 3.1 apart
// so the parts' 3 x 3 colliders never overlap; the tray its slots, in a broad dark rim that stands out from the
// grass as its light inside does from the night sky.
constexpr double kTrayY = -2.95;
constexpr int kSlotWidth = 280, kSlotHeight = 240;     // pixels at 100 a unit
constexpr int kTrayWidth = 1160, kTrayHeight = 280;
constexpr double kOutlineY = 1.2;
constexpr int kCrabs = 4;
constexpr double kCrabY = -3.6;
constexpr double kBubbleY = 0.8;
// The crabs start bunched near the middle, each at this share of its stop's x, and walk out to their stops: on
// the screen all the way at every ratio from 4:3 (from off screen they stood across its edge for most of a second).
constexpr double kCrabStart = 0.75;
// The built letter's box on the board, and how much the game grows the outline (1.3 on arrival, 1.6 anchored).
constexpr double kLetterWidth = 5.0;
constexpr double kLetterHeight = 4.2;
constexpr double kOutlineGrowth = 1.3 * 1.6;
constexpr double kRainbowAside = 4.0;
// The outline's tint in both themes: the outline (a dark line in a white band) and its piece still to fill (white
// in a dark rim) drawn a little faint, yet opaque enough to stand out from the day skies, the night sky and the sea.
constexpr const char* kOutlineTint = "#FFFFFFE6";

// Three decimals, so the package text stays short and stable.
std::string Fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

Json Asset(const std::string& name) { return AssetOf(kBuildLetterAssetsKey, name); }
Json Sprite(const std::string& name, int width, int height) { return SpriteEntry(name, width, height); }
Json SpriteComponent(const std::string& sprite, int order) { return SpriteRendererOf(kBuildLetterAssetsKey, sprite, order); }
Json At(double x, double y) { return PositionAt(x, y); }
Json Particles(const std::string& name, const std::string& id) { return InactiveParticles(name, id); }

Json TrayController() {
  auto to = [](const char* state, const char* trigger) {
    return Json{{"to", state}, {"conditions", Json::array({{{"parameter", trigger}, {"mode", "set"}}})}};
  };
  Json states = Json::array({{{"name", "Hidden"}, {"clips", Json::array({{{"name", "hidden"}, {"length", 1.0}}})},
                              {"transitions", Json::array({to("Shown", "ShowTray")})}},
                             {{"name", "Shown"}, {"clips", Json::array({{{"name", "shown"}, {"length", 1.0}}})},
                              {"transitions", Json::array({to("Hidden", "HideTray")})}}});
  return {{"kind", "animatorController"},
          {"name", "tray-motion"},
          {"parameters", Json::array({{{"name", "ShowTray"}, {"type", "trigger"}}, {{"name", "HideTray"}, {"type", "trigger"}}})},
          {"states", states}};
}

Json CrabController() {
  auto to = [](const char* state, const char* mode) {
    return Json{{"to", state}, {"conditions", Json::array({{{"parameter", "Run"}, {"mode", mode}}})}};
  };
  Json states = Json::array({{{"name", "Idle"}, {"clips", Json::array({{{"name", "idle"}, {"length", 1.0}}})},
                              {"transitions", Json::array({to("Run", "true")})}},
                             {{"name", "Run"}, {"clips", Json::array({{{"name", "run"}, {"length", 0.5}}})},
                              {"transitions", Json::array({to("Idle", "false")})}}});
  return {{"kind", "animatorController"},
          {"name", "crab-walk"},
          {"parameters", Json::array({{{"name", "Run"}, {"type", "bool"}}})},
          {"defaultState", "Idle"},
          {"states", states}};
}

// The x of crab k's stop: crab 0 on the right, 3.1 apart (the stops' parent is turned by 180 degrees).
double StopX(int k) { return ((kCrabs - 1) / 2.0 - k) * kSlotSpacing; }

// The game's fields both themes share.
Json SharedGameFields() {
  Json contents = Json::array();
  for (int i = 0; i < kLetterCount; ++i) contents.push_back({{"key", LetterContentKey(i)}});
  Json afarin = Json::array(), start = Json::array();
  for (int i = 0; i < 3; ++i) {
    afarin.push_back(Asset("afarin-" + std::to_string(i)));
    start.push_back(Asset("start-" + std::to_string(i)));
  }
  return {{"Hand_Helper", {{"ref", "#hand"}}},
          {"SpriteTransparentColor", kOutlineTint},
          {"BackGroundAudioClip", Asset("music")},
          {"StarPoofAudioClip", Asset("star-poof")},
          {"WinAudioClip", Asset("win")},
          {"AfarinSounds", afarin},
          {"StartDialogeSounds", start},
          {"DragPick", Asset("drag-pick")},
          {"DragDown", Asset("drag-down")},
          {"StarPoof", {{"ref", "#poof"}}},
          {"RainBow", {{"ref", "#rainbow"}}},
          {"horofContentList", contents},
          {"offsetX", 0.5},
          {"offsetY", 0.5}};
}

// The level around a game: the part sequencer on the root, the part with the game, its own children, then the
// hint hand, the star burst and the rainbow.
Json GameLevel(const std::string& rootName, const Json& game, Json children) {
  children.push_back({{"name", "HandHelper"},
                      {"components", Json::array({{{"type", "Memorize_HandHelper_OnHandler"},
                                                   {"id", "hand"},
                                                   {"fields", {{"DragUp", Asset("hand-up")}, {"DragDown", Asset("hand-down")}}}}})},
                      {"children", Json::array({{{"name", "Hand"}, {"active", false},
                                                 {"components", Json::array({SpriteComponent("hand", 30)})}}})}});
  children.push_back(Particles("StarPoof", "poof"));
  // The rainbow 2.8 x 1.4 units at the top, beside the letter's box (5 units wide round the middle): over the box
  // it covered the head of a tall letter just built. Its middle 4 units right of the view's: whole on a 4:3 screen.
  children.push_back(RainbowCelebration(Particles("RainBow", "rainbow"), SpriteComponent("rainbow", 40), 0.35, 0.0, kRainbowAside));
  Json part = {{"name", "Part"},
               {"id", "part"},
               {"active", false},
               {"components", Json::array({{{"type", "PartialLevel"}, {"fields", {{"mono", {{"ref", "#game"}}}}}}, game})},
               {"children", children}};
  Json root = {{"name", rootName},
               {"components", Json::array({{{"type", "Levels"},
                                            {"fields", {{"partReferences", Json::array()},
                                                        {"firstObj", {{"ref", "#part"}}}}}}})},
               {"children", Json::array({part})}};
  return {{"format", 1},
          {"dependencies", Json::array({kBuildLetterAssetsKey})},
          {"objects", Json::array({root})}};
}

// One tray theme: the outline's board (its anchor inside) and the tray with its slots along the bottom.
Json Theme(int theme) {
  const std::string id = "theme" + std::to_string(theme);
  Json slots = Json::array();
  for (int s = 0; s < kSlots; ++s) {
    slots.push_back({{"name", "Slot " + std::to_string(s)},
                     {"transform", At((s - (kSlots - 1) / 2.0) * kSlotSpacing, 0)},
                     {"components", Json::array({SpriteComponent("slot", 1)})}});
  }
  return {{"name", "Theme " + std::to_string(theme)},
          {"active", false},
          {"components", Json::array({{{"type", "Memorize_AlphabetGame_ThemeHandler"},
                                       {"fields", {{"WordTransparentPlace", {{"ref", "#" + id + "anchor"}}},
                                                   {"WordDragPlace", {{"ref", "#" + id + "slots"}}}}}}})},
          {"children",
           Json::array({{{"name", "Background"}, {"components", Json::array({SpriteComponent("theme-" + std::to_string(theme), 0)})}},
                        {{"name", "Board"}, {"transform", At(0, kOutlineY)},
                         {"children", Json::array({{{"name", "Anchor"}, {"id", id + "anchor"}}})}},
                        // The tray's picture is a child of its own (Frame): the parts the tray holds while the
                        // letter is built, those put on the outline too, are the tray's children but no part of how
                        // the tray looks.
                        {{"name", "Tray"}, {"transform", At(0, kTrayY)},
                         {"components", Json::array({{{"type", "Animator"},
                                                      {"fields", {{"runtimeAnimatorController", Asset("tray-motion")}}}}})},
                         {"children", Json::array({{{"name", "Frame"}, {"components", Json::array({SpriteComponent("tray", 0)})}},
                                                   {{"name", "Slots"}, {"id", id + "slots"}, {"children", slots}}})}}})}};
}

}  // namespace

std::string LetterContentKey(int index) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "levels/letters/build-letter/letter-%02d", index);
  return buffer;
}

Json BuildLetterAssetsPackage() {
  Json assets = Json::array({Sprite("slot", kSlotWidth, kSlotHeight),
                             Sprite("tray", kTrayWidth, kTrayHeight), Sprite("hand", 80, 100), Sprite("hand-up", 80, 100),
                             Sprite("hand-down", 80, 80), ClipEntry("music", 30.0, "music-meadow"),
                             ClipEntry("star-poof", 0.5, "pop"), ClipEntry("win", 2.0, "fanfare"),
                             ClipEntry("drag-pick", 0.2, "tap"), ClipEntry("drag-down", 0.2, "pop")});
  for (int t = 0; t < 5; ++t) assets.push_back(Sprite("theme-" + std::to_string(t), 2020, 1080));
  const char* const praise[] = {"praise-well-done", "praise-great", "praise-excellent"};
  const char* const opening[] = {"put-the-pieces", "lets-play", "put-the-pieces"};
  for (int i = 0; i < 3; ++i) {
    assets.push_back(ClipEntry("afarin-" + std::to_string(i), 1.0, praise[i]));
    assets.push_back(ClipEntry("start-" + std::to_string(i), 1.5, opening[i]));
  }
  assets.push_back(TrayController());
  assets.push_back(Sprite("beach", 2020, 1080));
  assets.push_back(Sprite("crab", 200, 120));
  assets.push_back(Sprite("bubble", 120, 120));
  assets.push_back(art::RainbowSpriteEntry());
  assets.push_back(CrabController());
  return {{"format", 1}, {"assets", assets}};
}

Json BuildLetterPackage() {
  Json game = {{"type", "Memorize_AlphabetGame_Onhandler"}, {"id", "game"}, {"fields", SharedGameFields()}};
  Json children = Json::array();
  for (int t = 0; t < 5; ++t) children.push_back(Theme(t));
  return GameLevel("AlphabetPuzzle", game, children);
}

Json BuildLetterCrabPackage() {
  Json fields = SharedGameFields();
  Json crabs = Json::array(), children = Json::array(), stops = Json::array();
  children.push_back({{"name", "Background"}, {"components", Json::array({SpriteComponent("beach", 0)})}});
  children.push_back({{"name", "Board"}, {"transform", At(0, kOutlineY)},
                      {"children", Json::array({{{"name", "Anchor"}, {"id", "anchor"}}})}});
  for (int k = 0; k < kCrabs; ++k) {
    const std::string bubble = "bubble" + std::to_string(k);
    const double x = kCrabStart * StopX(k);
    children.push_back(
        {{"name", "Crab " + std::to_string(k)},
         {"transform", At(x, kCrabY)},
         {"components", Json::array({SpriteComponent("crab", 3),
                                     {{"type", "Animator"}, {"fields", {{"runtimeAnimatorController", Asset("crab-walk")}}}},
                                     {{"type", "Memorize_AlphabetGame_Kharchang_Kharchang"},
                                      {"id", "crab" + std::to_string(k)},
                                      {"fields", {{"KharchangWordDragHobab", {{"ref", "#" + bubble}}}}}}})},
         {"children", Json::array({{{"name", "Bubble"}, {"id", bubble}, {"transform", At(0, kBubbleY)},
                                    {"components", Json::array({SpriteComponent("bubble", 4)})}}})}});
    crabs.push_back({{"ref", "#crab" + std::to_string(k)}});
    stops.push_back({{"name", "Stop " + std::to_string(k)}, {"transform", At(-StopX(k), 0)}});
  }
  children.push_back({{"name", "Stops"}, {"id", "stops"}, {"transform", At(0, kCrabY)}, {"children", stops}});
  fields["KharChangScripts"] = crabs;
  fields["KharChangeAreaPos"] = {{"ref", "#stops"}};
  fields["WordDragTransparentTransform"] = {{"ref", "#anchor"}};
  Json game = {{"type", "Memorize_AlphabetGame_Kharchang_OnHandler"}, {"id", "game"}, {"fields", fields}};
  return GameLevel("AlphabetCrabPuzzle", game, children);
}

Json LetterContentPackage(int index) {
  const LevelsData names;
  const LetterCut cut = CutLetter(names.itemNamesLiterature[static_cast<std::size_t>(index)], kLetterWidth / kOutlineGrowth,
                                  kLetterHeight / kOutlineGrowth);
  auto sprite = [&](const std::string& name, const std::string& key) {
    return Json{{"kind", "sprite"}, {"name", name}, {"width", cut.width}, {"height", cut.height},
                {"pixelsPerUnit", std::stod(Fixed(cut.pixelsPerUnit))}, {"image", "art/" + key + ".png"}};
  };
  auto drawing = [](const std::string& name, int order) {
    return Json{{"type", "SpriteRenderer"}, {"fields", {{"sprite", {{"asset", name}}}, {"sortingOrder", order}}}};
  };
  Json assets = Json::array({sprite("outline", cut.outlineKey)});
  Json pieces = Json::array(), parts = Json::array();
  for (std::size_t k = 0; k < cut.parts.size(); ++k) {
    const LetterPart& part = cut.parts[k];
    const std::string name = "part-" + std::to_string(k), pieceName = "piece-" + std::to_string(k);
    // The part a child drags is dark ink in a broad white rim, so it stands out by its light over the sky and
    // the sea alike; its piece in the outline, the place still to fill, is the same ink the other way round, white
    // in a dark rim, framed alike, so a part put there covers it and a place that waits never looks filled.
    for (const auto& [asset, key] : {std::pair{pieceName, part.placeKey}, std::pair{name, part.haloKey}}) {
      Json picture = {{"kind", "sprite"}, {"name", asset}, {"width", part.width}, {"height", part.height},
                      {"pixelsPerUnit", std::stod(Fixed(cut.pixelsPerUnit))}, {"image", "art/" + key + ".png"},
                      {"pivot", {std::stod(Fixed(part.pivotX)), std::stod(Fixed(part.pivotY))}}};
      assets.push_back(picture);
    }
    // The piece stands where its part lies in the glyph: its picture (a child, so the piece's own place is where
    // a part is put and where a drag aims), drawn from its pivot, covers the outline's.
    pieces.push_back({{"name", "Piece " + std::to_string(k)},
                      {"transform", At(std::stod(Fixed(part.placeX)), std::stod(Fixed(part.placeY)))},
                      {"children", Json::array({{{"name", "Picture"}, {"components", Json::array({drawing(pieceName, 2)})}}})}});
    parts.push_back({{"name", "Part " + std::to_string(k)}, {"components", Json::array({drawing(name, 6)})}});
  }
  Json root = {{"name", "Letter"},
               {"children", Json::array({{{"name", "Outline"}, {"components", Json::array({drawing("outline", 1)})},
                                          {"children", pieces}},
                                         {{"name", "Parts"}, {"children", parts}}})}};
  return {{"format", 1},
          {"dependencies", Json::array({kBuildLetterAssetsKey})},
          {"objects", Json::array({root})},
          {"assets", assets}};
}

}  // namespace letters_package
