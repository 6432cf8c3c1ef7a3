// The two runners' levels. Both are one-part levels: the root carries the part sequencer, its child "Game" the part
// and the game. Layout in world units for the camera at (0, 0, -10) with orthographic size 4.5; the scenery
// canvases are world-space canvases scaled 0.01, so 100 canvas units make one world unit.
#include "tools/runner_package/runner_packages.h"

#include "tools/art/hint_hand.h"

namespace runner_package {

namespace {

constexpr double kCanvasScale = 0.01;
constexpr int kBoxes = 4;

Json Clips(const ItemKind& kind) {
  Json clips = Json::array();
  for (int i = 0; i < kind.count; ++i) clips.push_back(Asset(Numbered(std::string(kind.stem) + "-name", i)));
  return clips;
}

Json Items(const ItemKind& kind) {
  Json items = Json::array();
  for (int i = 0; i < kind.count; ++i) items.push_back({{"key", ItemKey(kind, i)}});
  return items;
}

Json Image(const std::string& sprite) {
  return {{"type", "Image"}, {"fields", {{"sprite", Asset(sprite)}, {"raycastTarget", false}}}};
}

Json WorldCanvas(const std::string& name, const std::string& id, Json children) {
  return {{"name", name},
          {"id", id},
          {"rectTransform", {{"scale", {kCanvasScale, kCanvasScale}}, {"sizeDelta", {1600, 900}}}},
          {"components", Json::array({{{"type", "Canvas"}, {"fields", {{"renderMode", "WorldSpace"}}}}})},
          {"children", std::move(children)}};
}

// A burst of small golden sparks (the engine's default spray is a screenful of white quads).
Json Particles(const std::string& name, const std::string& id) {
  const Json sparks = {{"startSpeed", 0.8}, {"startLifetime", 0.8}, {"startSize", 0.15}, {"startColor", "#FFD54F"}};
  return {{"name", name},
          {"id", id},
          {"active", false},
          {"components", Json::array({{{"type", "ParticleSystem"}, {"fields", {{"main", sparks}}}}})}};
}

Json Level(const std::string& rootName, Json game, Json children, Json prefabs = Json::array()) {
  Json part = {{"name", "Game"},
               {"id", "part"},
               {"active", false},
               {"components", Json::array({{{"type", "PartialLevel"}, {"fields", {{"mono", Ref("game")}}}}, game})},
               {"children", std::move(children)}};
  Json root = {{"name", rootName},
               {"components", Json::array({{{"type", "Levels"},
                                            {"fields", {{"partReferences", Json::array()}, {"firstObj", Ref("part")}}}}})},
               {"children", Json::array({part})}};
  Json package = {{"format", 1}, {"dependencies", Json::array({kAssetsKey})}, {"objects", Json::array({root})}};
  if (!prefabs.empty()) package["prefabs"] = std::move(prefabs);
  return package;
}

// ---- the endless runner ---------------------------------------------------------------------------------------

// A scenery layer of the endless runner: it fills its canvas and holds two tiles anchored at the canvas's left edge.
// A tile loops once its partner has scrolled to within 6 canvas units of the first place, by frame steps of up to a
// third of a unit at 60 frames a second (twice that at 30): where a bucket's tile width is no whole number of steps
// (4:3's 2224) the leapt tile lands a little right of its partner's end. Each tile's picture therefore runs on past
// its right edge by a lap, drawn under the tile to its right and seen only in such a gap; the pictures are bands
// from top to bottom, so the lap is seamless.
constexpr double kTileLap = 72;
Json RunnerLayer(const std::string& name, const std::string& sprite, double height, double y) {
  Json tiles = Json::array();
  for (int k = 0; k < 2; ++k) {
    Json lap = {{"name", "Lap"},
                {"rectTransform",
                 {{"anchorMin", {1, 0}}, {"anchorMax", {1, 1}}, {"pivot", {0, 0.5}}, {"sizeDelta", {kTileLap, 0}},
                  {"anchoredPosition", {0, 0}}}},
                {"components", Json::array({Image(sprite)})}};
    tiles.push_back({{"name", "Tile" + std::to_string(k)},
                     {"rectTransform",
                      {{"anchorMin", {0, 0.5}}, {"anchorMax", {0, 0.5}}, {"sizeDelta", {1600, height}},
                       {"anchoredPosition", {800 + 1600 * k, y}}}},
                     {"components", Json::array({Image(sprite)})},
                     {"children", Json::array({lap})}});
  }
  return {{"name", name},
          {"rectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
          {"children", tiles}};
}

Json BoxTemplate(int i) {
  static const char* kColours[kBoxes] = {"#FF8080", "#80C0FF", "#A0FF90", "#FFE070"};
  return {{"name", "Box"},
          {"id", "box" + std::to_string(i)},
          {"components", Json::array({{{"type", "SpriteRenderer"},
                                       {"fields", {{"sprite", Asset("box")}, {"sortingOrder", 5}, {"color", kColours[i]}}}},
                                      AnimatorOf("box-moves")})},
          {"children", Json::array({{{"name", "Lid"}, {"transform", At(0, 0.9)}, {"components", Json::array({Sprite("lid", 6)})}},
                                    {{"name", "Slot"}}})}};
}

}  // namespace

Json InfiniteRunnerPackage(const ItemKind& kind) {
  static const char* kLevelKinds[3] = {"Alphabet", "Numbers", "Shapes"};
  static const char* kLists[3] = {"letters", "numbers", "shapes"};
  const std::size_t k = static_cast<std::size_t>(&kind - kKinds);
  Json boxes = Json::array();
  for (int i = 0; i < kBoxes; ++i) boxes.push_back({{"prefab", "#box" + std::to_string(i)}});
  // Friend positions by bucket entry: 16:9, 3:2, 2:1, 19.5:9 and 20:9, 16:10, 4:3 (a quarter view from the left).
  const Json friends = Json::array({{-5.5, -2.2}, {-4.6, -2.4}, {-6.3, -2.2}, {-6.9, -2.2}, {-4.9, -2.3}, {-4.0, -2.6}});
  const Json scales = Json::array({1.0, 0.9, 1.0, 1.0, 0.95, 0.8});
  // The items' tints are deep: on a small screen an item's thin rim is no edge, and its tint alone must stand 3:1
  // from the pale scenery and the pale trash can it is carried over (docs/runner.md, "Content").
  Json fields = {{kLists[k], Items(kind)},
                 {"trashcan", Ref("trash")},
                 {"winStars", Ref("winStars")},
                 {"starEffect", Ref("starEffect")},
                 {"tuvrinsFriend", Ref("friend")},
                 {"hidParent", Ref("hidParent")},
                 {"hidPlaces", boxes},
                 {"backgroundCanvas", Ref("background")},
                 {"groundCanvas", Ref("groundCanvas")},
                 {"foregroundCanvas", Ref("foreCanvas")},
                 {"levelKind", kLevelKinds[k]},
                 {"levelObjectCount", kBoxes},
                 {"friendsPositions", friends},
                 {"objectsScales", scales},
                 {"objectColors", Json::array({"#A31515", "#1A47B8", "#7B1FA2"})},
                 {"bgMusic", Asset("music")},
                 {"decending", Asset("descending")},
                 {"acending", Asset("ascending")},
                 {"bounce", Asset("bounce")},
                 {"levelClips", Clips(kind)},
                 {"startDialogue", Asset("start")}};
  Json game = {{"type", "InfiniteRunnerController"}, {"id", "game"}, {"fields", fields}};
  // The sky reaches 2.1 units past each side of the 16-unit canvas: a 20:9 view's width, where the layers' tiles
  // (wider than the canvas) reach too.
  Json sky = {{"name", "Sky"},
              {"rectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {420, 0}}}},
              {"components", Json::array({Image("sky")})}};
  Json children = Json::array(
      {WorldCanvas("BackgroundCanvas", "background",
                   Json::array({sky, RunnerLayer("Far", "hills", 500, 100), RunnerLayer("Middle", "trees", 400, -50)})),
       WorldCanvas("GroundCanvas", "groundCanvas", Json::array({RunnerLayer("Ground", "ground", 250, -325)})),
       {{"name", "HidParent"}, {"id", "hidParent"}},
       // The friend waits where it is whole on every screen until the game places it for the screen's ratio.
       {{"name", "Friend"}, {"id", "friend"}, {"transform", At(-4.6, -2.2)},
        {"components", Json::array({Sprite("friend", 8), AnimatorOf("friend-moves")})}},
       {{"name", "TrashCan"}, {"id", "trash"}, {"transform", At(0, 10)}, {"components", Json::array({Sprite("trash", 8)})}},
       WorldCanvas("ForegroundCanvas", "foreCanvas", Json::array({RunnerLayer("Fore", "ground", 80, -410)})),
       {{"name", "WinStars"}, {"id", "winStars"}, {"active", false}, {"transform", At(0, 3)},
        {"components", Json::array({Sprite("win-stars", 20), {{"type", "PlayPicture"}}})}},
       Particles("StarEffect", "starEffect")});
  Json prefabs = Json::array();
  for (int i = 0; i < kBoxes; ++i) prefabs.push_back(BoxTemplate(i));
  return Level("InfiniteRunner", game, children, prefabs);
}

// ---- the gift-box runner --------------------------------------------------------------------------------------

namespace {

constexpr int kThemes = 4;
constexpr int kGifts = 3;
// Gift x on the last layer (canvas units from its centre); the last gift is never chosen for a round. The pet stands
// on the left and the bin at the right of the stopped tile, each whole on a 4:3 view (6 units from the middle to
// each side), and no gift lies under the pet.
constexpr double kGiftX[kGifts] = {150, 350, -250};
constexpr double kPetX = -4.6;
constexpr double kBinX = 480;

std::string Id(int theme, int tile, const std::string& what) {
  return "t" + std::to_string(theme) + "l" + std::to_string(tile) + what;
}

Json GiftObject(int theme, int tile, int g) {
  const std::string gift = Id(theme, tile, "gift" + std::to_string(g));
  return {{"name", "Gift" + std::to_string(g)},
          {"id", gift},
          {"transform", {{"position", {kGiftX[g], 80}}, {"scale", {100, 100}}}},
          {"components",
           Json::array({Sprite("gift", 5), AnimatorOf("gift-moves"),
                        {{"type", "Memorize_RunnerLoop_GiftHandler"},
                         {"fields", {{"WordPos", Ref(gift + "slot")}, {"Particle", Ref(gift + "sparkle")}}}}})},
          {"children", Json::array({{{"name", "WordPos"}, {"id", gift + "slot"}, {"transform", At(0, 0.9)}},
                                    Particles("Particle", gift + "sparkle")})}};
}

// A tile: four layers back to front; the last carries the gifts and the bin. The game draws both tiles' layers
// in child order, tile 1's four before tile 2's, so each layer is the band it shows (top to bottom: sky, hills,
// trees, ground; none overlaps another) and a tile's layer never hides the other tile's nearer one. A layer is
// 16 units wide, the step the game moves the tiles by; its picture reaches 3 units past each side (a child the
// layer's width does not count), so the two tiles' layers cover views up to 22 units wide (20:9 is 20) wherever
// the scroll stands.
Json Tile(int theme, int tile) {
  static const char* kLayers[4] = {"Sky", "Hills", "Trees", "Ground"};
  static const char* kPictures[4] = {"sky", "hills", "trees", "ground"};
  static const double kHeights[4] = {100, 200, 300, 300};
  static const double kY[4] = {400, 250, 0, -300};
  constexpr double kReach = 300;
  Json layers = Json::array();
  for (int i = 0; i < 4; ++i) {
    Json picture = {{"name", "Picture"},
                    {"rectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {2 * kReach, 0}}}},
                    {"components", Json::array({Image(kPictures[i])})}};
    Json layer = {{"name", kLayers[i]},
                  {"rectTransform", {{"sizeDelta", {1600, kHeights[i]}}, {"anchoredPosition", {0, kY[i]}}}},
                  {"children", Json::array({picture})}};
    if (i == 3) {
      Json onGround = Json::array();
      for (int g = 0; g < kGifts; ++g) onGround.push_back(GiftObject(theme, tile, g));
      onGround.push_back({{"name", "Bin"},
                          {"id", Id(theme, tile, "bin")},
                          {"transform", {{"position", {kBinX, 50}}, {"scale", {100, 100}}}},
                          {"components", Json::array({Sprite("bin", 6)})}});
      for (Json& thing : onGround) layer["children"].push_back(thing);
    }
    layers.push_back(layer);
  }
  return {{"name", "Loop" + std::to_string(tile)},
          {"id", Id(theme, tile, "loop")},
          {"rectTransform", {{"sizeDelta", {1600, 900}}}},
          {"children", layers}};
}

Json Theme(int theme) {
  Json fields = {{"Loop1", Ref(Id(theme, 1, "loop"))}, {"Loop2", Ref(Id(theme, 2, "loop"))}};
  for (int tile = 1; tile <= 2; ++tile) {
    Json gifts = Json::array();
    for (int g = 0; g < kGifts; ++g) gifts.push_back(Ref(Id(theme, tile, "gift" + std::to_string(g))));
    fields["GiftObjectsLoop" + std::to_string(tile)] = gifts;
  }
  fields["TrashLoop1"] = Ref(Id(theme, 1, "bin"));
  fields["TrashLoop2"] = Ref(Id(theme, 2, "bin"));
  fields["PetFriend"] = Ref("t" + std::to_string(theme) + "pet");
  return {{"name", "Theme" + std::to_string(theme)},
          {"id", "theme" + std::to_string(theme)},
          {"active", false},
          {"components", Json::array({{{"type", "Memorize_RunnerLoop_ThemeHandler"}, {"fields", fields}}})},
          {"children",
           Json::array({WorldCanvas("Scenery", "t" + std::to_string(theme) + "scenery",
                                    Json::array({Tile(theme, 1), Tile(theme, 2)})),
                        {{"name", "Pet"}, {"id", "t" + std::to_string(theme) + "pet"}, {"transform", At(kPetX, -2.2)},
                         {"components", Json::array({Sprite("pet", 8), AnimatorOf("pet-moves")})}}})}};
}

}  // namespace

Json GiftRunnerPackage(const ItemKind& kind) {
  static const char* kRunnerTypes[3] = {"Alphabet", "Number", "Shape"};
  const std::size_t k = static_cast<std::size_t>(&kind - kKinds);
  Json themes = Json::array();
  for (int t = 0; t < kThemes; ++t) themes.push_back(Ref("theme" + std::to_string(t)));
  const Json opening = Json::array({Asset("opening-0"), Asset("opening-1")});
  Json fields = {{"Hand_Helper", Ref("hand")},
                 {"runnerType", kRunnerTypes[k]},
                 {"ThemeScrList", themes},
                 {"BigStar", Ref("bigStar")},
                 {"Rainbow", Ref("rainbow")},
                 {"StartDialogeShape", opening},
                 {"StartDialogeNumber", opening},
                 {"StartDialogeALphabet", opening},
                 {"BackGroundMusic", Asset("music")},
                 {"Accending", Asset("ascending")},
                 {"Deccending", Asset("falling")},
                 {"Affarin", Json::array({Asset("praise-0"), Asset("praise-1")})},
                 {"AlphabestAudio", Clips(kKinds[0])},
                 {"NumbersAudio", Clips(kKinds[1])},
                 {"ShapesAudio", Clips(kKinds[2])},
                 {"LoopName", "1"},
                 {"AlphabetList", Items(kKinds[0])},
                 {"NumbersList", Items(kKinds[1])},
                 {"ShapeList", Items(kKinds[2])}};
  Json game = {{"type", "Memorize_RunnerLoop_OnHandler"}, {"id", "game"}, {"fields", fields}};
  Json children = Json::array();
  for (int t = 0; t < kThemes; ++t) children.push_back(Theme(t));
  children.push_back({{"name", "HandHelper"},
                      {"components", Json::array({{{"type", "Memorize_HandHelper_OnHandler"}, {"id", "hand"},
                                                   {"fields", {{"scriptType", "Tap"}}}}})},
                      {"children", Json::array({{{"name", "Hand"}, {"active", false},
                                                 {"components", Json::array({Sprite("hand", 30),
                                                                             AnimatorOf(art::kHandTapController)})}}})}});
  children.push_back(Particles("BigStar", "bigStar"));
  // The closing rainbow: its picture hangs from the object's point (the top centre of the view) and its sparks,
  // the particle effect the game plays, burst there.
  Json rainbow = Particles("Rainbow", "rainbow");
  rainbow["components"].push_back(Sprite("rainbow", 20));
  rainbow["components"].push_back({{"type", "PlayPicture"}});
  children.push_back(rainbow);
  return Level("GiftRunner", game, children);
}

}  // namespace runner_package
