#include "tools/tracing_levels/river_package.h"

#include <cstddef>
#include <utility>

#include "tools/tracing_levels/package_parts.h"

namespace tracing_levels {

namespace {

constexpr double kRiverY = -37.9;  // the camera's target at the end, whatever the screens' layout
// The letters are compounds scaled by scaleFactor x the camera's aspect (16:9 on the default screen): 0.5625 keeps
// them at their drawn size there. A tall letter grows past the top and bottom of a wider screen at that factor, so
// each letter takes the largest factor up to it at which it stays whole from 4:3 to 20:9 at the tracing zoom.
constexpr double kLetterScale = 0.5625;
constexpr double kTracingZoom = 3.25;  // the camera's orthographic size while a letter is traced
constexpr double kLetterX = 0.5;       // where the letters stand, beside the character's way down

}  // namespace

Json RiverPackage(const std::vector<std::string>& letterNames) {
  Json assets = Json::array({Sprite("hand", 96, 96), Sprite("number", 60, 60),
                             Sprite("balloon", 60, 90), Sprite("character", 120, 160),
                             Sprite("water", kWaterWidth, kWaterHeight), Badge()});
  for (Json& sprite : QuizSprites()) assets.push_back(std::move(sprite));
  for (Json& sprite : DescentBackdropSprites(kRiverY)) assets.push_back(std::move(sprite));
  for (std::size_t i = 0; i < letterNames.size(); ++i) {
    for (Json& sprite : LetterSprites(letterNames[i], "r" + std::to_string(i))) assets.push_back(std::move(sprite));
  }
  for (const char* clip : {"music", "sound-right", "sound-a", "sound-b", "win"}) {
    assets.push_back(Clip(clip, std::string(clip) == "music" ? 30.0 : 1.0));
  }
  assets.push_back(Container("wins", {"win"}));
  for (Json& controller : DescentControllers()) assets.push_back(std::move(controller));

  const std::size_t count = letterNames.size();
  Json sets = Json::array();
  Json prefabs = Json::array({BadgeTemplate()});
  for (int s = 0; s < 3; ++s) {
    prefabs.push_back(Json{{"name", "Screen" + std::to_string(s)},
                           {"id", "screen" + std::to_string(s)},
                           {"transform", {{"position", Json::array({0, -kScreenHeight * s, 5})}}},
                           {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "screen"}}}})})}});
  }
  for (std::size_t i = 0; i < count; ++i) {
    auto record = [](std::size_t letter) { return Json{{"prefab", {{"prefab", "#r" + std::to_string(letter)}}}}; };
    sets.push_back(Json{{"nativShapes", Json::array({record(i), record((i + 1) % count)})}});
    prefabs.push_back(LetterTemplate(letterNames[i], "r" + std::to_string(i),
                                     AspectScaledLetterFit(letterNames[i], kLetterX, kTracingZoom, kLetterScale)));
  }

  const std::string part = "/River/Part";
  Json stands = Json::array();
  Json stops = Json::array();
  Json standObjects = Json::array();
  Json stopObjects = Json::array();
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k);
    standObjects.push_back(Object("Stand" + n, Vec(kLetterX, -kScreenHeight * k), Json::array()));
    stands.push_back(PathRef(part + "/Stands/Stand" + n));
  }
  for (int k = 0; k < 2; ++k) {
    stopObjects.push_back(Object("Stop" + std::to_string(k), Vec(0, -kScreenHeight * k), Json::array()));
    stops.push_back(PathRef(part + "/Stops/Stop" + std::to_string(k)));
  }
  // One way per screen change: down the left side to the next screen's ground.
  Json ways = Json::array({Object("Way0", Vec(0, 0), Json::array(),
                                  Json::array({Object("W0", Vec(-3.6, -4), Json::array()), Object("W1", Vec(-3.6, -10.5), Json::array())}))});
  // The pen: a deep blue, dark against the pale letter and the sky (at least 3:1 to each).
  Json game = Component("TraceScript3", {{"PencilColor", Json::array({Json::array({0.05, 0.3, 0.85, 1})})},
                                         {"shapeParent", PathRef(part + "/Letters")},
                                         {"hand", PathRef(part + "/TouchHand")},
                                         {"shapeContainer", PathRef(part + "/Letters")},
                                         {"inputs", sets},
                                         {"pass", PathComponent(part + "/Mover", "MoveController")},
                                         {"points", stands},
                                         {"screens", Json::array({Json{{"prefab", "#screen0"}}, Json{{"prefab", "#screen1"}},
                                                                  Json{{"prefab", "#screen2"}}})},
                                         {"screensParent", PathRef(part + "/Screens")},
                                         {"allAudioClips", Json::array({Json{{"asset", "sound-right"}}, Json{{"asset", "sound-a"}},
                                                                        Json{{"asset", "sound-b"}}})},
                                         {"wins", {{"asset", "wins"}}},
                                         {"BackGroundMusic", {{"asset", "music"}}}});
  game["id"] = "river";
  Json partObject{
      {"name", "Part"},
      {"id", "part"},
      {"active", false},
      {"components", Json::array({Component("PartialLevel", {{"mono", games_scene::Ref("river")}}), game,
                                  Component("CorrectAudioClip", {{"correctAudio", {{"asset", "sound-right"}}}})})},
      {"children",
       Json::array(
           {Json{{"name", "Screens"}}, Json{{"name", "Letters"}},
            Json{{"name", "Stands"}, {"children", standObjects}}, Json{{"name", "Stops"}, {"children", stopObjects}},
            Json{{"name", "Ways"}, {"children", ways}}, Json{{"name", "Waters"}, {"children", WaterContainers(kScreenHeight)}},
            Object("Character", Vec(-3.6, -1.5),
                   Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "character"}}}, {"sortingOrder", 10}}),
                                Component("Animator", {{"runtimeAnimatorController", {{"asset", "riverCharacter"}}}})})),
            Json{{"name", "GameCanvas"}, {"components", Json::array({Component("Canvas")})}},
            Object("Mover", Vec(0, 0),
                   Json::array({Component("MoveController", {{"points", stops},
                                                             {"character", PathRef(part + "/Character")},
                                                             {"ways", PathRef(part + "/Ways")},
                                                             {"pass", games_scene::Ref("river")},
                                                             {"gameCanvas", PathComponent(part + "/GameCanvas", "Canvas")}})})),
            // The boat floats 1 below the camera's centre at the end (as the dragonfly game's does), so the
            // character in it stays clear of the trophy at the top of the view. The third screen's place holds no
            // letter (two letters a level), so the clouds of the way down begin there.
            Json{{"name", "River"}, {"children", RiverObjects(kRiverY, kRiverY - 1.0, -kScreenHeight * 1.5 - 1.5)}},
            QuizMenu(-34.5),
            Oars(part, -41.0)})}};
  Json controllerObjects = TracingControllerObjects("River", part);
  partObject["children"].insert(partObject["children"].begin(), controllerObjects.begin(), controllerObjects.end());
  Json root{{"name", "River"},
            {"components", Json::array({Component("Levels", {{"partReferences", Json::array()}, {"firstObj", games_scene::Ref("part")}})})},
            {"children", Json::array({partObject})}};
  return Json{{"format", 1}, {"assets", assets}, {"objects", Json::array({root})}, {"prefabs", prefabs}};
}

}  // namespace tracing_levels
