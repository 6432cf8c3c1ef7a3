/*
 * Builds four JSON packages: a shared asset table, the opening level with its first card game, and
 * two further parts. Small helpers produce the repeated fragments, and the package functions join
 * them through strings: an object or component gets an id and a "#id" reference elsewhere in the
 * same package names it, while pictures and sounds are named by the asset package's key. The level
 * lists the two further parts by package key, second part then third. Names are therefore a
 * contract: renaming an asset, an id or a trigger in one place breaks the link without a compile
 * error.
 */
#include "tools/letters_package/first_word_packages.h"

#include "tools/art/picture_names.h"
#include "tools/art/word_table.h"

#include <stdexcept>

namespace letters_package {

namespace {

// Sets the length of the asset loop and of the first part's picture list, and must equal the
// number of first words in the table, or building the assets throws.
constexpr int kPictures = 12;
// The cards' words, their pictures and voices: the first-word cards of the word table (docs/assets.md).
const std::string& CardWord(int i) {
  // The index itself is not checked, so callers must pass 0 to 11. The size test guarantees those
  // twelve entries exist; a table of 11 or 13 words throws instead of reading past the end or
  // silently dropping a word.
  const std::vector<std::string>& words = art::Words().firstWords;
  if (words.size() != kPictures) throw std::runtime_error("the word table must name 12 first-word cards");
  return words[static_cast<std::size_t>(i)];
}

// The name must match an entry that FirstWordAssetsPackage writes, since nothing here checks it.
Json Asset(const std::string& name) { return {{"asset", std::string(kFirstWordAssetsKey) + "/" + name}}; }
// Takes the id without the "#", and that id must be given to something in the same package. The
// level and the second part both use "card0", each for its own card.
Json Ref(const std::string& id) { return {{"ref", "#" + id}}; }
// Every sprite is 100 pixels a unit, so a 140-pixel card is 1.4 units wide, the size its collider
// is given. An empty image name leaves the image field out altogether.
Json Sprite(const std::string& name, int width, int height, const std::string& image) {
  Json sprite = {{"kind", "sprite"}, {"name", name}, {"width", width}, {"height", height}, {"pixelsPerUnit", 100}};
  if (!image.empty()) sprite["image"] = image;
  return sprite;
}
Json SpriteComponent(const std::string& sprite, int order) {
  return {{"type", "SpriteRenderer"}, {"fields", {{"sprite", Asset(sprite)}, {"sortingOrder", order}}}};
}
// Sizes are in units. The enabled field is written only when the collider is off.
Json Collider(double width, double height, bool enabled = true) {
  Json c = {{"type", "BoxCollider2D"}, {"fields", {{"size", {width, height}}}}};
  if (!enabled) c["enabled"] = false;
  return c;
}
Json At(double x, double y) { return {{"position", {x, y}}}; }
// The third part's boxes' parent: scaled and shifted to fit a 4:3 screen.
constexpr double kPart3Scale = 0.9;
// The scale applies before the shift, so a box at x maps to 0.9 * x + 0.3: -5.5 lands at -4.65 and
// 5 at 4.8.
constexpr double kPart3Shift = 0.3;
std::string Picture(int i) { return "picture-" + std::to_string(i); }
std::string Word(int i) { return "word-" + std::to_string(i); }

// A card: its frame, a collider and its picture as first child.
Json Card(const std::string& name, const std::string& id, double x, double y, double size, bool enabled) {
  // Sorting order 11 puts the picture over its frame at 10, and both over the places at 1. Each
  // card is written with picture 0, whatever its number; the first and third parts also hand their
  // game a list of pictures.
  return {{"name", name},
          {"id", id},
          {"transform", At(x, y)},
          {"components", Json::array({SpriteComponent("card", 10), Collider(size, size, enabled)})},
          {"children", Json::array({{{"name", "Picture"}, {"components", Json::array({SpriteComponent(Picture(0), 11)})}}})}};
}

// Joins a game component to the PartialLevel beside it. The gameId must equal the "id" inside
// game, as the mono field refers to it.
Json PartRoot(const std::string& name, const std::string& gameId, Json game, Json children, bool inactive) {
  Json part = {{"name", name},
               {"components", Json::array({{{"type", "PartialLevel"}, {"fields", {{"mono", Ref(gameId)}}}}, game})},
               {"children", children}};
  // The id is fixed because the level's firstObj names "part1", so a package can hold just one
  // inactive part.
  if (inactive) {
    part["id"] = "part1";
    part["active"] = false;
  }
  return part;
}

// Declares the asset package as a dependency, which every Asset reference in the objects relies
// on.
Json Package(Json root) {
  return {{"format", 1}, {"dependencies", Json::array({kFirstWordAssetsKey})}, {"objects", Json::array({root})}};
}

// The collider, 1.5 by 3.0 units, is exactly the 150 by 300 pixel picture. The Animator carries an
// id so that the Girraffe component can refer to it.
Json GiraffeProp() {
  return {{"name", "Girraffe"},
          {"transform", At(4.8, -2.5)},
          {"components", Json::array({SpriteComponent("giraffe", 2),
                                      {{"type", "Animator"}, {"id", "giraffeMotion"},
                                       {"fields", {{"runtimeAnimatorController", Asset("giraffe-motion")}}}},
                                      Collider(1.5, 3.0),
                                      {{"type", "Girraffe"}, {"fields", {{"girraffeAnime", Ref("giraffeMotion")}}}}})}};
}

}  // namespace

Json FirstWordAssetsPackage() {
  // The pictures and the giraffe in the dark outline, and the empty targets in a dark rim: on the green felt a grey
  // elephant or a white square melts into the table.
  Json assets = Json::array({Sprite("card", 140, 140, art::PictureFile("card-front-dark")),
                             Sprite("place", 140, 140, art::PictureFile("square-rimmed")),
                             Sprite("giraffe", 150, 300, art::PictureFile("giraffe-outlined"))});
  // One index ties a word's picture to its voice: picture-4 and word-4 come from the same table
  // entry. The third part depends on this pairing when it lists both in step.
  for (int i = 0; i < kPictures; ++i) {
    assets.push_back(Sprite(Picture(i), 120, 120, art::WordOutlinedPictureFile(CardWord(i))));
    assets.push_back({{"kind", "audioClip"}, {"name", Word(i)}, {"length", 1.0}, {"file", art::WordVoiceFile(CardWord(i))}});
  }
  // The Right trigger moves Idle to Nod. Nod has no condition on its way back, only an exit time
  // of 1.0, so it plays its one-second clip once and returns to Idle by itself.
  Json states = Json::array(
      {{{"name", "Idle"}, {"clips", Json::array({{{"name", "idle"}, {"length", 1.0}}})},
        {"transitions", Json::array({{{"to", "Nod"}, {"conditions", Json::array({{{"parameter", "Right"}, {"mode", "set"}}})}}})}},
       {{"name", "Nod"}, {"clips", Json::array({{{"name", "nod"}, {"length", 1.0}}})},
        {"transitions", Json::array({{{"to", "Idle"}, {"exitTime", 1.0}}})}}});
  assets.push_back({{"kind", "animatorController"},
                    {"name", "giraffe-motion"},
                    {"parameters", Json::array({{{"name", "Right"}, {"type", "trigger"}}})},
                    {"states", states}});
  return {{"format", 1}, {"assets", assets}};
}

Json FirstWordPackage() {
  Json children = Json::array(), places = Json::array(), cards = Json::array(), records = Json::array(),
       pictures = Json::array();
  // Nine places, 1.3 apart, run from x -5.2 to 5.2, centred on the middle. The card references are
  // collected here before the cards exist, which works because they are plain id strings; the next
  // loop must use the same "card" names.
  for (int k = 0; k < 9; ++k) {
    const std::string place = "place" + std::to_string(k), card = "card" + std::to_string(k);
    children.push_back({{"name", "Place " + std::to_string(k)},
                        {"id", place},
                        {"transform", At(-5.2 + 1.3 * k, 2.3)},
                        {"components", Json::array({SpriteComponent("place", 1)})}});
    places.push_back(Ref(place));
    cards.push_back(Ref(card));
    // One record per card, each starting with an empty list of right places.
    records.push_back({{"rightPlace", Json::array()}});
  }
  for (int k = 0; k < 9; ++k) {
    // Five cards stand in the upper row, x -4.8 to 1.6, and four in the lower, x -4.0 to 0.8,
    // shifted by half a step. The rightmost card ends at 2.3, clear of the giraffe, whose collider
    // begins at 4.05.
    const double x = k < 5 ? -4.8 + 1.6 * k : -4.0 + 1.6 * (k - 5);
    children.push_back(Card("Card " + std::to_string(k), "card" + std::to_string(k), x, k < 5 ? -1.2 : -3.2, 1.4, true));
  }
  // All twelve pictures are listed although the part has nine cards.
  for (int i = 0; i < kPictures; ++i) pictures.push_back(Asset(Picture(i)));
  children.push_back(GiraffeProp());
  Json game = {{"type", "FirstWordPart1"},
               {"id", "cards"},
               {"fields",
                {{"isStarted", true},
                 {"CardsPlace", places},
                 {"cardsObj", cards},
                 {"spriteCards", pictures},
                 {"dragObjects", cards},
                 {"rightPlaces", records},
                 {"AllowToRemovedRightPlace", false},
                 {"offsetX", 0.5},
                 {"offsetY", 0.5}}}};
  // The level starts from the part inside this package; the other two are named by key, in playing
  // order.
  Json root = {{"name", "FirstWord"},
               {"components",
                Json::array({{{"type", "Levels"},
                              {"fields", {{"partReferences", Json::array({{{"key", kFirstWordPart2Key}},
                                                                          {{"key", kFirstWordPart3Key}}})},
                                          {"firstObj", Ref("part1")}}}}})},
               {"children", Json::array({PartRoot("Part1", "cards", game, children, true)})}};
  return Package(root);
}

// Card i starts straight below target i: both stand at x -4.5, -1.5, 1.5 and 4.5, five units apart
// in height. The two lists handed to the game keep that same order.
Json FirstWordPart2Package() {
  constexpr int kCards = 4;
  Json children = Json::array(), cards = Json::array(), targets = Json::array();
  for (int i = 0; i < kCards; ++i) {
    const std::string target = "target" + std::to_string(i);
    children.push_back({{"name", "Target " + std::to_string(i)},
                        {"id", target},
                        {"transform", At(-4.5 + 3.0 * i, 2.5)},
                        {"components", Json::array({SpriteComponent("place", 1)})}});
    targets.push_back(Ref(target));
  }
  for (int i = 0; i < kCards; ++i) {
    // Only the last card is free at first; placing card i frees card i - 1.
    children.push_back(Card("Card " + std::to_string(i), "card" + std::to_string(i), -4.5 + 3.0 * i, -2.5, 1.4,
                            i == kCards - 1));
    cards.push_back(Ref("card" + std::to_string(i)));
  }
  Json game = {{"type", "FirstWordPart2"},
               {"id", "chain"},
               {"fields", {{"Cardsobj", cards}, {"cardRightPlace", targets}, {"offsetX", 0.5}, {"offsetY", 0.5}}}};
  return Package(PartRoot("FirstWordPart2", "chain", game, children, false));
}

// Uses the first six words only. The box, picture and voice lists are filled in one loop, so entry
// i of each, and the index in box i's click component, mean the same word.
Json FirstWordPart3Package() {
  Json children = Json::array(), boxes = Json::array(), pictures = Json::array(), words = Json::array();
  for (int i = 0; i < 6; ++i) {
    const std::string id = "box" + std::to_string(i);
    Json box = Card("Box " + std::to_string(i), id, 0, 0, 1.4, true);
    // Boxes start inactive at their parent's origin, so their positions here are only placeholders
    // until a stage sets them.
    box["active"] = false;
    box["components"].push_back({{"type", "FirstWorClickPart3"}, {"fields", {{"index", i}}}});
    children.push_back(box);
    boxes.push_back(Ref(id));
    pictures.push_back(Asset(Picture(i)));
    words.push_back(Asset(Word(i)));
  }
  // The stages place the boxes in their parent's space (all but the first, which sets a place in the world); that
  // space is drawn a little smaller and to the right, so the sixth stage's boxes, from x -5.5 to 5, all fit a 4:3
  // screen.
  children = Json::array({{{"name", "Boxes"},
                           {"transform", {{"position", {kPart3Shift, 0.0}}, {"scale", {kPart3Scale, kPart3Scale, 1}}}},
                           {"children", children}}});
  // The asked card, shown above the boxes while its word is said.
  children.push_back({{"name", "Asked"},
                      {"transform", At(-3.0, 3.4)},
                      {"components", Json::array({SpriteComponent("card", 10)})},
                      {"children", Json::array({{{"name", "Picture"}, {"id", "asked"}, {"components", Json::array({SpriteComponent(Picture(0), 11)})}}})}});
  // The askedPicture reference names a component as well as an id, so it points at the
  // SpriteRenderer of the asked card's picture child and not at the object. That card is added
  // after the boxes are wrapped in their parent, so the scale and shift do not touch it.
  Json game = {{"type", "FirstWordPart3"},
               {"id", "pick"},
               {"fields", {{"cardSprite", pictures}, {"cardBoxes", boxes}, {"cardClips", words},
                           {"askedPicture", {{"ref", "#asked"}, {"component", "SpriteRenderer"}}}}}};
  return Package(PartRoot("FirstWordPart3", "pick", game, children, false));
}

}  // namespace letters_package
