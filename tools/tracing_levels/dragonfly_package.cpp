#include "tools/tracing_levels/dragonfly_package.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "tools/art/picture_names.h"
#include "tools/art/shape_outline.h"
#include "tools/tracing_levels/package_parts.h"

namespace tracing_levels {

namespace {

// The picture of a shape of the shapes term.
std::string ShapePicture(const std::string& name) {
  static const std::map<std::string, std::string> table{
      {"Moraba", "square"},   {"Mostatil", "rectangle"}, {"Mosalas", "triangle"}, {"Dayere", "circle"},
      {"Lozi", "rhombus"},    {"5Zelei", "pentagon"},    {"6Zelei", "hexagon"},   {"Star", "star"},
      {"Ghalb", "heart"},     {"NimDayere", "semicircle"}};
  const auto it = table.find(name);
  return it != table.end() ? it->second : "";
}

constexpr double kRiverY = -36.0;
// The shape's picture fills this square at the middle of its step; its five dragonflies stand on its outline,
// evenly along it from its top, turning left: the first three are group 0, the other two group 1.
constexpr double kPictureSize = 5.0;
constexpr int kGroupSize[2] = {3, 2};

// The dragonflies of a shape's step, in drawing order, in the step's units (none when its picture cannot be read).
std::vector<art::Point> DragonflyPlaces(const std::string& picture) {
  std::ifstream file(std::string(KIDLEARN_ART_DIR) + "/shapes/" + picture + ".svg");
  const std::string svg{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string error;
  const std::optional<art::ShapeOutline> outline = art::ReadShapeOutline(svg, &error);
  if (!outline || outline->polygons.empty() || outline->width <= 0 || outline->height <= 0) return {};
  std::vector<art::Point> places = art::PointsAlong(outline->polygons.front(), kGroupSize[0] + kGroupSize[1]);
  // The picture is drawn to fit its square, keeping its aspect, centred.
  const double scale = kPictureSize / std::max(outline->width, outline->height);
  for (art::Point& p : places) {
    p = {std::round((p.x - outline->width / 2) * scale * 1000) / 1000, std::round((outline->height / 2 - p.y) * scale * 1000) / 1000};
  }
  return places;
}
// The drawn line keeps a point only this far from the last one: below the dragonflies' spacing (2.5 or more), so every
// reached dragonfly joins the line.
constexpr double kLinePointSpacing = 0.5;

// The drawn line: a deep indigo, dark against the shape's white face and grey rim and against the sky (at least 3:1
// to each), so the finger's path shows where it went.
const Json kDrawnLine{{"colorKeys", Json::array({Json{{"color", Json::array({0.15, 0.15, 0.7, 1})}, {"time", 0}},
                                                  Json{{"color", Json::array({0.15, 0.15, 0.7, 1})}, {"time", 1}}})}};

// A dragonfly is a target the finger must reach (a picture of play). It sits on its marker, a disc round it that the
// game colours (white in a dark slate rim, so every colour shows, also on the shape's dark rim), and on its grass
// (child 3), which it keeps while it waits: a reached dragonfly's grass goes, a reset grows it back.
constexpr double kMarkerSize = 0.75;  // units across
constexpr double kGrassBelow = 0.3;

Json Dragonfly(const std::string& name, art::Point at) {
  auto child = [](const std::string& childName, const std::string& sprite, int order) {
    return Json{{"name", childName},
                {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", sprite}}}, {"sortingOrder", order}})})}};
  };
  Json grass = Object("Grass", Vec(0, -kGrassBelow),
                      Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "grass"}}}, {"sortingOrder", 4}}),
                                   Component("Animator", {{"runtimeAnimatorController", {{"asset", "grassMotion"}}}})}));
  return Json{{"name", name},
              {"transform", {{"position", Vec(at.x, at.y)}}},
              {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "dragonfly"}}}, {"sortingOrder", 5}}),
                                          Component("BoxCollider2D", {{"size", Vec(0.8, 0.8)}}),
                                          Component("Animator", {{"runtimeAnimatorController", {{"asset", "dragonflyMotion"}}}}),
                                          Component("Sanjaghak"), Component("PlayPicture")})},
              {"children", Json::array({child("Body", "dragonfly", 0), child("Wings", "wings", 0), child("Marker", "marker", 3), grass})}};
}

Json StepTemplate(const std::string& shape, const std::string& picture, const std::string& id) {
  const std::string root = "/" + shape;
  const std::vector<art::Point> places = DragonflyPlaces(picture);
  Json groups = Json::array();
  Json groupRefs = Json::array();
  Json disable = Json::array({PathComponent(root, "BlockContainer")});
  for (int g = 0; g < 2; ++g) {
    const std::string group = "Group" + std::to_string(g);
    Json flies = Json::array();
    Json flyRefs = Json::array();
    Json grassRefs = Json::array();
    Json children = Json::array();
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (int d = 0; d < kGroupSize[g]; ++d) {
      const std::string fly = "Sanjaghak" + std::to_string(d);
      const std::size_t index = static_cast<std::size_t>(g * kGroupSize[0] + d);
      const art::Point at = index < places.size() ? places[index] : art::Point{};
      left = std::min(left, at.x), right = std::max(right, at.x), bottom = std::min(bottom, at.y), top = std::max(top, at.y);
      children.push_back(Dragonfly(fly, at));
      flyRefs.push_back(PathRef(root + "/" + group + "/" + fly));
      grassRefs.push_back(PathRef(root + "/" + group + "/" + fly + "/Grass"));
    }
    // The way: the box round the group's dragonflies, 0.7 wider each side.
    children.push_back(Object("Way", Vec((left + right) / 2, (bottom + top) / 2),
                              Json::array({Component("BoxCollider2D", {{"size", Vec(right - left + 1.4, top - bottom + 1.4)}})})));
    groups.push_back(Json{{"name", group},
                          {"components", Json::array({Component("Container", {{"sanjaGhaks", flyRefs},
                                                                              {"grasses", grassRefs},
                                                                              {"mistakeCollider", PathComponent(root + "/" + group + "/Way", "BoxCollider2D")}})})},
                          {"children", children}});
    groupRefs.push_back(PathComponent(root + "/" + group, "Container"));
    disable.push_back(PathComponent(root + "/" + group, "Container"));
  }
  Json children = Json::array({SpriteAt("Picture", Json::array({0, 0, 1}), "shape-" + id)});
  for (Json& g : groups) children.push_back(std::move(g));
  return Json{{"name", shape},
              {"id", id},
              {"components", Json::array({Component("BlockContainer", {{"containers", groupRefs},
                                                                       {"particle", {{"prefab", "#burst"}}},
                                                                       {"linePrefab", {{"prefab", "#line"}}}}),
                                          Component("disableBehaviours", {{"shouldDisable", disable}})})},
              {"children", children}};
}

}  // namespace

Json DragonflyPackage(const std::vector<std::string>& shapeNames) {
  // What a child follows with the finger stands out from the sky and the shape: the dragonflies, their grass and
  // the burst on a reached one in a dark rim, the markers white (coloured by the game) in a dark slate rim.
  Json assets = Json::array({Sprite("hand", 96, 96), Picture("dragonfly", 70, 50, "dragonfly-fly"), Sprite("wings", 70, 30),
                             Picture("marker", static_cast<int>(kMarkerSize * 100), static_cast<int>(kMarkerSize * 100), "circle-rimmed"), Picture("grass", 90, 60, "dragonfly-grass"),
                             Picture("burst", 80, 80, "dragonfly-burst"), Sprite("character", 120, 160),
                             Sprite("water", kWaterWidth, kWaterHeight), Badge()});
  for (Json& sprite : QuizSprites()) assets.push_back(std::move(sprite));
  for (Json& sprite : DescentBackdropSprites(kRiverY)) assets.push_back(std::move(sprite));
  for (std::size_t i = 0; i < shapeNames.size(); ++i) {
    Json shape = Sprite("shape-s" + std::to_string(i), static_cast<int>(kPictureSize * 100), static_cast<int>(kPictureSize * 100));
    // The shape in its dark slate rim: its white face and rim stand out from the light sky.
    shape["image"] = art::PictureFile(ShapePicture(shapeNames[i]) + "-rimmed");
    assets.push_back(shape);
  }
  for (const char* clip : {"intro-a", "intro-b", "sound-right", "sound-a", "sound-b", "win", "praise-a", "wrong", "step-a", "step-b"}) {
    assets.push_back(Clip(clip, 1.0));
  }
  assets.push_back(Container("praise", {"praise-a"}));
  assets.push_back(Container("wins", {"win"}));
  assets.push_back(Container("errors", {"wrong"}));
  for (Json& controller : DescentControllers()) assets.push_back(std::move(controller));
  assets.push_back(Controller("dragonflyMotion", "Play", "bool", 1.0));
  assets.push_back(Controller("grassMotion", "Spawn", "trigger", 1.0));
  assets.push_back(Controller("lineMotion", "Play", "trigger", 1.0));

  const std::size_t count = shapeNames.size();
  Json prefabs = Json::array(
      {BadgeTemplate(),
       Json{{"name", "Burst"}, {"id", "burst"}, {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "burst"}}}, {"sortingOrder", 7}})})}},
       // The line the finger drew, which a child follows to see where it went (a picture of play).
       Json{{"name", "Line"},
            {"id", "line"},
            {"components", Json::array({Component("LineRenderer", {{"colorGradient", kDrawnLine}}), Component("Line", {{"width", 0.2}, {"offsetBetweenPoints", kLinePointSpacing}}),
                                        Component("Animator", {{"runtimeAnimatorController", {{"asset", "lineMotion"}}}}), Component("PlayPicture")})}}});
  for (int s = 0; s < 3; ++s) {
    prefabs.push_back(Json{{"name", "Screen" + std::to_string(s)},
                           {"id", "screen" + std::to_string(s)},
                           {"transform", {{"position", Json::array({0, -kScreenHeight * s, 5})}}},
                           {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "screen"}}}})})}});
  }
  Json sets = Json::array();
  for (std::size_t i = 0; i < count; ++i) {
    auto step = [](std::size_t shape) { return Json{{"prefab", "#s" + std::to_string(shape)}}; };
    sets.push_back(Json{{"shapes", Json::array({step(i), step((i + 1) % count)})}});
    prefabs.push_back(StepTemplate("Step" + shapeNames[i], ShapePicture(shapeNames[i]), "s" + std::to_string(i)));
  }
  const std::string part = "/Dragonfly/Part";
  Json stands = Json::array();
  Json standObjects = Json::array();
  for (int k = 0; k < 2; ++k) {
    standObjects.push_back(Object("Stand" + std::to_string(k), Vec(0, -kScreenHeight * k), Json::array()));
    stands.push_back(PathRef(part + "/Stands/Stand" + std::to_string(k)));
  }
  Json ways = Json::array({Object("Way0", Vec(0, 0), Json::array(),
                                  Json::array({Object("W0", Vec(-3.6, -4), Json::array()), Object("W1", Vec(-3.6, -10.5), Json::array())}))});
  Json entry = Component("Instancer", {{"inputs", sets},
                                       {"points", stands},
                                       {"shapeContainer", PathRef(part + "/Steps")},
                                       {"Screens", Json::array({Json{{"prefab", "#screen0"}}, Json{{"prefab", "#screen1"}}, Json{{"prefab", "#screen2"}}})},
                                       {"ScreenParent", PathRef(part + "/Screens")},
                                       {"gameCanvas", PathComponent(part + "/GameCanvas", "Canvas")},
                                       {"allAudioClips", Json::array({Json{{"asset", "sound-a"}}, Json{{"asset", "sound-b"}}})},
                                       {"initAudioClip", Json::array({Json{{"asset", "intro-a"}}, Json{{"asset", "intro-b"}}})},
                                       {"tashvighs", {{"asset", "praise"}}},
                                       {"wins", {{"asset", "wins"}}},
                                       {"Eshtebahs", {{"asset", "errors"}}}});
  entry["id"] = "entry";
  Json partObject{
      {"name", "Part"},
      {"id", "part"},
      {"active", false},
      {"components", Json::array({Component("PartialLevel", {{"mono", games_scene::Ref("entry")}}), entry,
                                  Component("CorrectAudioClip", {{"correctAudio", {{"asset", "sound-right"}}}})})},
      {"children",
       Json::array({Json{{"name", "Screens"}}, Json{{"name", "Steps"}}, Json{{"name", "Stands"}, {"children", standObjects}},
                    Json{{"name", "Ways"}, {"children", ways}}, Json{{"name", "Waters"}, {"children", WaterContainers(kScreenHeight)}},
                    // The steps only ever hide "Hand" (at a mistake and when a step ends): it starts hidden, so no
                    // idle hand stands in the corner before the first mistake.
                    Object("Hand", Json::array({3.6, -2.6, -1}), Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "hand"}}}, {"enabled", false}})})),
                    // The idle hint (a picture of play) glides over the dragonflies, their markers and the bursts.
                    Object("HelpingHand", Json::array({0, 0, -1}),
                           Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "hand"}}}, {"sortingOrder", 8}}),
                                        Component("PlayPicture")})),
                    Object("Character", Vec(-3.6, -1.5),
                           Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "character"}}}, {"sortingOrder", 10}}),
                                        Component("Animator", {{"runtimeAnimatorController", {{"asset", "riverCharacter"}}}})})),
                    Json{{"name", "GameCanvas"}, {"components", Json::array({Component("Canvas")})}},
                    Object("Mover", Vec(0, 0),
                           Json::array({Component("CameraMovement", {{"points", stands},
                                                                     {"character", PathRef(part + "/Character")},
                                                                     {"ways", PathRef(part + "/Ways")},
                                                                     {"RuningSound", {{"asset", "step-a"}}},
                                                                     {"RuningSound1", {{"asset", "step-b"}}}})})),
                    Object("RiverCentre", Vec(0, -40.5), Json::array({Component("CenterPoint")})),
                    Json{{"name", "River"}, {"children", RiverObjects(kRiverY, -37.0)}},
                    QuizMenu(-33.5),
                    Oars(part, -39.5)})}};
  Json root{{"name", "Dragonfly"},
            {"components", Json::array({Component("Levels", {{"partReferences", Json::array()}, {"firstObj", games_scene::Ref("part")}})})},
            {"children", Json::array({partObject})}};
  return Json{{"format", 1}, {"assets", assets}, {"objects", Json::array({root})}, {"prefabs", prefabs}};
}

}  // namespace tracing_levels
