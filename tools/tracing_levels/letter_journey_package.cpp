/*
 * Builds the JSON package of a letter tracing game: its assets, its prefabs and one object tree. A
 * letter is known by its index, so "l<i>" ties together its sprites, its prefab and the sets that
 * use it. Parts of the tree find each other through path strings such as
 * "/LetterJourney/Part/Game", or through ids that are set on a component and named by a Ref.
 * Nothing here checks those strings, so a renamed object needs its paths changed too.
 */
#include "tools/tracing_levels/letter_journey_package.h"

#include <cstddef>

#include "tools/tracing_levels/package_parts.h"

namespace tracing_levels {

namespace {

using games_scene::Json;

// The character's state machine. It starts in Idle; Jump holds it in JumpLoop while true, and Fly
// holds it in FlyIdle while true. When Fly turns false it passes through FlyEnd before it is back
// in Idle, so a landing is not cut short by a direct change.
Json CharacterController() {
  // A state plays one clip that carries the state's own name, so renaming a state renames its clip
  // as well.
  auto state = [](const std::string& name, double length, bool loop, Json transitions) {
    Json s{{"name", name}, {"clips", Json::array({Json{{"name", name}, {"length", length}}})}};
    // The loop key is written just for a state that must not repeat; a looping state leaves it
    // out.
    if (!loop) s["loop"] = false;
    s["transitions"] = std::move(transitions);
    return s;
  };
  // A transition with a single condition. The mode is the text "true" or "false", not a JSON
  // boolean.
  auto when = [](const std::string& to, const std::string& parameter, const std::string& mode) {
    return Json{{"to", to}, {"conditions", Json::array({Json{{"parameter", parameter}, {"mode", mode}}})}};
  };
  return Json{{"kind", "animatorController"},
              {"name", "characterMotion"},
              {"parameters", Json::array({Json{{"name", "Fly"}, {"type", "bool"}}, Json{{"name", "Jump"}, {"type", "bool"}},
                                          Json{{"name", "Moving"}, {"type", "bool"}}})},
              {"defaultState", "Idle"},
              {"states", Json::array({state("Idle", 1.0, true,
                                            Json::array({when("JumpLoop", "Jump", "true"), when("FlyIdle", "Fly", "true")})),
                                      state("JumpLoop", 0.6, true, Json::array({when("Idle", "Jump", "false")})),
                                      state("FlyIdle", 0.8, true, Json::array({when("FlyEnd", "Fly", "false")})),
                                      state("FlyEnd", 2.0, false,
                                            Json::array({Json{{"to", "Idle"}, {"exitTime", 1}}}))})}};
}

// The scenery prefab, which the entry component names as "#playSpace". Rocks and Flowers start
// inactive and are handed to PlaySpacePath as objectHolders, while Tree is active from the start
// and offers two sprites to SetRandomSprite.
Json PlaySpaceTemplate() {
  // The rocks, the flowers and the tree are scenery drawings (the world behind play): a child neither plays with
  // them nor needs to see them whole.
  auto holder = [](const std::string& name, double x, const std::string& sprite) {
    // The name is also the last part of the holder's path in objectHolders below, so the two must
    // stay equal.
    return Json{{"name", name},
                {"active", false},
                {"transform", {{"position", Vec(x, -3.5)}}},
                {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", sprite}}}})})}};
  };
  return Json{{"name", "PlaySpace"},
              {"id", "playSpace"},
              {"components", Json::array({Component("PlaySpacePath", {{"objectHolders", Json::array({PathRef("/PlaySpace/Rocks"),
                                                                                                  PathRef("/PlaySpace/Flowers")})}})})},
              {"children",
               Json::array({holder("Rocks", -5, "rocks"), holder("Flowers", 5, "decoration"),
                            Json{{"name", "Tree"},
                                 {"transform", {{"position", Vec(6, 2.5)}}},
                                 {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "tree-a"}}}}),
                                                             Component("SetRandomSprite",
                                                                       {{"sprites", Json::array({Json{{"asset", "tree-a"}},
                                                                                                 Json{{"asset", "tree-b"}}})}})})}}})}};
}

// The character stands on the point it follows (its sprite hangs from its bottom middle), so the stroke's start
// marker under it stays in sight; 1.28 units tall, so it stays whole standing on the highest start of a letter
// (ل's, 0.3 units under the top of a 16:9 view).
Json CharacterSprite() {
  // At 100 pixels to the unit, 128 pixels give the 1.28 units named above; a change of height here
  // moves the character's head nearer to the top of the view.
  Json sprite = Sprite("character", 96, 128);
  sprite["pivot"] = {0.5, 0};
  return sprite;
}

}  // namespace

// The order of letterNames decides the ids and the order of the sets. An empty list gives a
// package without sets or letter prefabs; the remainder by count is taken inside the loop, so it
// never divides by zero.
Json LetterJourneyPackage(const std::vector<std::string>& letterNames) {
  Json assets = Json::array({Sprite("hand", 96, 96), Sprite("number", 60, 60),
                             Sprite("balloon", 60, 90), CharacterSprite(), Sprite("decoration", 200, 100), Sprite("rocks", 200, 100),
                             Sprite("tree-a", 150, 250), Sprite("tree-b", 150, 250), Sprite("tile", 2020, 910),
                             Badge()});
  for (std::size_t i = 0; i < letterNames.size(); ++i) {
    // The key prefix is built from the index, not from the letter's name, and must match the id
    // given to LetterTemplate below.
    for (Json& sprite : LetterSprites(letterNames[i], "l" + std::to_string(i))) assets.push_back(std::move(sprite));
  }
  for (const char* clip : {"music", "intro-a", "intro-b", "praise-a", "praise-b", "win", "wrong-a", "wrong-b"}) {
    // The clip is wrapped in a std::string because == between two char pointers would compare
    // addresses, not text.
    assets.push_back(Clip(clip, std::string(clip) == "music" ? 30.0 : 1.0));
  }
  // The containers name their clips by key, so each name here must also be in the clip list above.
  assets.push_back(Container("praise", {"praise-a", "praise-b"}));
  assets.push_back(Container("wins", {"win"}));
  assets.push_back(Container("errors", {"wrong-a", "wrong-b"}));
  assets.push_back(CharacterController());

  Json sets = Json::array();
  Json prefabs = Json::array({PlaySpaceTemplate(),
                              BadgeTemplate()});
  const std::size_t count = letterNames.size();
  // One set and one prefab per letter. The followers wrap round the end of the list: with five
  // letters, set 4 holds l4, l0 and l1. With two letters, set 1 holds l1, l0 and l1 again.
  for (std::size_t i = 0; i < count; ++i) {
    // The outer "prefab" is the record's own field and the inner one is the form of a prefab
    // reference, so both levels are needed.
    auto record = [](std::size_t letter) { return Json{{"prefab", {{"prefab", "#l" + std::to_string(letter)}}}}; };
    // Three screens, so a letter written in two parts also plays in the middle, where the passes may swap.
    sets.push_back(Json{{"nativShapes", Json::array({record(i), record((i + 1) % count), record((i + 2) % count)})}});
    prefabs.push_back(LetterTemplate(letterNames[i], "l" + std::to_string(i), 1.0));
  }
  Json tiles = Json::array();
  Json tileRefs = Json::array();
  // The four tiles share one position here and differ just in name. TraceScript receives them
  // through backGrounds in this same order.
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Tile" + std::to_string(i);
    // The size matches the sprite at 100 pixels to the unit: 2020 x 910 pixels are 20.2 x 9.1
    // units, so the picture is not stretched.
    tiles.push_back(Json{{"name", name},
                         {"rectTransform", {{"position", Json::array({0, 0, 5})}, {"sizeDelta", Vec(20.2, 9.1)}}},
                         {"components", Json::array({Component("Image", {{"sprite", {{"asset", "tile"}}}})})}});
    // The path repeats the nesting built below: LetterJourney, Part, Backgrounds, then the tile.
    tileRefs.push_back(PathComponent("/LetterJourney/Part/Backgrounds/" + name, "Image"));
  }
  // The tiles are UI images: a world-space canvas under every sprite draws them.
  const Json backgrounds{
      {"name", "Backgrounds"},
      {"rectTransform", {{"sizeDelta", Vec(16, 9)}}},
      {"components", Json::array({Component("Canvas", {{"renderMode", "WorldSpace"}, {"sortingOrder", -100}})})},
      {"children", tiles}};
  // The common start of the paths below; it must follow the names of the root object and of its
  // child.
  const std::string part = "/LetterJourney/Part";
  // The pen: a deep green, dark against the pale letter, the sky and the grass (at least 3:1 to each).
  Json game = Component("TraceScript", {{"PencilColor", Json::array({Json::array({0.02, 0.45, 0.16, 1})})},
                                        {"shapeParent", PathRef(part + "/Game/Shapes")},
                                        {"character", PathRef(part + "/Game/Character")},
                                        {"characterAnimator", PathComponent(part + "/Game/Character", "Animator")},
                                        {"hand", PathRef(part + "/Game/TouchHand")},
                                        {"backGrounds", tileRefs},
                                        {"tashvighs", {{"asset", "praise"}}},
                                        {"wins", {{"asset", "wins"}}},
                                        {"Eshtebahs", {{"asset", "errors"}}},
                                        {"tashvigh", {{"prefab", "#tashvigh"}}},
                                        {"characterBadkonak", PathRef(part + "/Game/Character/Balloon")}});
  // The id lets the character's CustomPathObjectMove point back at this component as its pass. It
  // has to be set before the next statement, which copies game into the object.
  game["id"] = "traceScript";
  Json gameObject{
      {"name", "Game"},
      {"components", Json::array({game})},
      {"children",
       Json::array(
           {Json{{"name", "Shapes"}},
            Json{{"name", "Character"},
                 {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "character"}}}, {"sortingOrder", 10}}),
                                             Component("Animator", {{"runtimeAnimatorController", {{"asset", "characterMotion"}}}}),
                                             Component("CustomPathObjectMove", {{"speed", 6},
                                                                                 {"loop", false},
                                                                                 {"pass", games_scene::Ref("traceScript")},
                                                                                 {"hand", PathComponent(part + "/Game/TouchHand", "SpriteRenderer")}})})},
                 {"children", Json::array({Json{{"name", "Balloon"},
                                                {"active", false},
                                                {"transform", {{"position", Vec(0.65, 0.9)}}},
                                                {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "balloon"}}}})})}}})}}})}};
  Json controllerObjects = TracingControllerObjects("Journey", part + "/Game");
  // The controller objects go in front of Shapes and Character among Game's children. They are
  // kept in a variable because both iterators of an insert must come from the same array.
  gameObject["children"].insert(gameObject["children"].begin(), controllerObjects.begin(), controllerObjects.end());
  // This component ties the level together: the letter sets, the parent for the play spaces and
  // their prefab, the opening clips and the music.
  Json entry = Component("TracingPart1Instancer", {{"inputs", sets},
                                                   {"spacesParent", PathRef(part + "/Spaces")},
                                                   {"playSpacePrefab", {{"prefab", "#playSpace"}}},
                                                   {"myInitAudioClip", Json::array({Json{{"asset", "intro-a"}}, Json{{"asset", "intro-b"}}})},
                                                   {"backgroundMusic", {{"asset", "music"}}}});
  // PartialLevel finds the component by this id, which must be set before entry is copied into
  // partObject.
  entry["id"] = "entry";
  // Part is saved inactive, and the root's Levels component refers to it by its id as firstObj.
  // The references therefore run from Levels to Part, and from Part's PartialLevel to the entry
  // component.
  Json partObject{{"name", "Part"},
                  {"id", "part"},
                  {"active", false},
                  {"components", Json::array({Component("PartialLevel", {{"mono", games_scene::Ref("entry")}}), entry})},
                  {"children", Json::array({backgrounds, Json{{"name", "Spaces"}}, gameObject})}};
  Json root{{"name", "LetterJourney"},
            {"components", Json::array({Component("Levels", {{"partReferences", Json::array()}, {"firstObj", games_scene::Ref("part")}})})},
            {"children", Json::array({partObject})}};
  // The object tree has a single root. Prefabs stand in a list of their own, outside the tree, and
  // are reached by "#" and their id.
  return Json{{"format", 1}, {"assets", assets}, {"objects", Json::array({root})}, {"prefabs", prefabs}};
}

}  // namespace tracing_levels
