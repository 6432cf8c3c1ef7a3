#include "tools/tracing_levels/package_parts.h"

namespace tracing_levels {


Json Vec(double x, double y) { return Json::array({x, y}); }

Json Sprite(const std::string& name, int width, int height) {
  return Json{{"kind", "sprite"}, {"name", name}, {"width", width}, {"height", height}, {"pixelsPerUnit", 100}};
}

Json Clip(const std::string& name, double length) { return Json{{"kind", "audioClip"}, {"name", name}, {"length", length}}; }

Json Container(const std::string& name, const std::vector<std::string>& clips) {
  Json inputs = Json::array();
  for (const std::string& clip : clips) inputs.push_back(Json{{"asset", clip}});
  return Json{{"kind", "data"}, {"type", "AudioClipContainer"}, {"name", name}, {"fields", {{"inputs", inputs}}}};
}

Json Component(const std::string& type, Json fields) {
  return Json{{"type", type}, {"fields", std::move(fields)}};
}

Json PathRef(const std::string& path) { return Json{{"ref", path}}; }
Json PathComponent(const std::string& path, const std::string& type) { return Json{{"ref", path}, {"component", type}}; }

// One letter: a compound of one part with one right-to-left stroke of four markers, the balloon on the part.
Json LetterTemplate(const std::string& letter, const std::string& id, double scaleFactor) {
  const std::string root = "/" + letter;
  const std::string way = root + "/Way1";
  const std::string stroke = way + "/Path-1-2";
  Json points = Json::array();
  Json pointRefs = Json::array();
  for (int i = 0; i < 4; ++i) {
    const std::string name = "P" + std::to_string(i);
    points.push_back(Json{{"name", name},
                          {"tag", "Point"},
                          {"transform", {{"position", Vec(2.25 - 1.5 * i, 0)}}},
                          {"components", Json::array({Component("CircleCollider2D", {{"radius", 0.4}})})}});
    pointRefs.push_back(PathRef(stroke + "/Curve/" + name));
  }
  auto label = [](const std::string& name, double x) {
    return Json{{"name", name},
                {"rectTransform", {{"position", Vec(x, 0)}, {"sizeDelta", Vec(0.6, 0.6)}}},
                {"components", Json::array({Component("Image", {{"sprite", {{"asset", "number"}}}})})}};
  };
  Json strokeObject{
      {"name", "Path-1-2"},
      {"components",
       Json::array({Component("TracingPath", {{"fillMethod", "Linear"},
                                              {"firstNumber", PathRef(stroke + "/Number1")},
                                              {"secondNumber", PathRef(stroke + "/Number2")}})})},
      {"children",
       Json::array({Json{{"name", "Fill"},
                         {"tag", "Fill"},
                         {"rectTransform", {{"sizeDelta", Vec(5, 2)}}},
                         {"components", Json::array({Component("Image", {{"sprite", {{"asset", "fill"}}},
                                                                         {"type", "Filled"},
                                                                         {"fillAmount", 0},
                                                                         {"fillMethod", "Horizontal"},
                                                                         {"fillOrigin", 1}})})}},
                    Json{{"name", "Curve"},
                         {"components", Json::array({Component("Curve", {{"points", pointRefs}})})},
                         {"children", points}},
                    Json{{"name", "Area"},
                         {"tag", "Collider"},
                         {"components", Json::array({Component("BoxCollider2D", {{"size", Vec(5.4, 1.4)}})})}},
                    label("Number1", 2.25), label("Number2", -2.25)})}};
  Json wayObject{
      {"name", "Way1"},
      {"components", Json::array({Component("Shape", {{"tracingPaths", Json::array({PathComponent(stroke, "TracingPath")})}})})},
      {"children",
       Json::array({Json{{"name", "Content"},
                         {"rectTransform", {{"sizeDelta", Vec(5, 3)}}},
                         {"components", Json::array({Component("Image", {{"sprite", {{"asset", "letter-" + id}}},
                                                                         {"color", Json::array({1, 1, 1, 0.25})}})})}},
                    strokeObject,
                    // Where a stroke ends: an anchor for the driver's drags (the markers show one at a time).
                    Json{{"name", "StrokeEnd"}, {"transform", {{"position", Vec(-2.6, 0)}}}},
                    Json{{"name", "Badkonak"},
                         {"transform", {{"position", Vec(-2.25, 1.5)}}},
                         {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "balloon"}}}})})}}})}};
  return Json{{"name", letter},
              {"id", id},
              {"components",
               Json::array({Component("CompoundShape", {{"scaleFactor", scaleFactor}, {"shapes", Json::array({PathComponent(way, "Shape")})}}),
                            Component("TraceInfos", {{"isBegin", true}, {"startPointWay1", PathRef(stroke + "/Curve/P0")}}),
                            Component("disableBehaviours",
                                      {{"shouldDisable", Json::array({PathComponent(root, "CompoundShape"),
                                                                      PathComponent(way, "Shape"),
                                                                      PathComponent(stroke, "TracingPath")})}})})},
              {"children", Json::array({wayObject})}};
}

Json Object(const std::string& name, Json position, Json components, Json children) {
  Json o{{"name", name}, {"transform", {{"position", std::move(position)}}}, {"components", std::move(components)}};
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

Json SpriteAt(const std::string& name, Json position, const std::string& sprite) {
  return Object(name, std::move(position), Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", sprite}}}})}));
}

Json Controller(const std::string& name, const std::string& parameter, const std::string& type, double length) {
  Json parameters = Json::array();
  if (!parameter.empty()) parameters.push_back(Json{{"name", parameter}, {"type", type}});
  return Json{{"kind", "animatorController"},
              {"name", name},
              {"parameters", parameters},
              {"states", Json::array({Json{{"name", "Idle"}, {"clips", Json::array({Json{{"name", "idle"}, {"length", length}}})}}})}};
}

Json CharacterMotion() {
  auto state = [](const std::string& name, Json transitions) {
    return Json{{"name", name}, {"clips", Json::array({Json{{"name", name}, {"length", 1.0}}})}, {"transitions", std::move(transitions)}};
  };
  auto when = [](const std::string& to, const std::string& parameter, const std::string& mode) {
    return Json{{"to", to}, {"conditions", Json::array({Json{{"parameter", parameter}, {"mode", mode}}})}};
  };
  return Json{{"kind", "animatorController"},
              {"name", "riverCharacter"},
              {"parameters", Json::array({Json{{"name", "Moving"}, {"type", "bool"}}, Json{{"name", "Dancing"}, {"type", "bool"}},
                                          Json{{"name", "Jump"}, {"type", "bool"}}})},
              {"defaultState", "Idle"},
              {"states", Json::array({state("Idle", Json::array({when("Dance", "Dancing", "true"), when("Walk", "Moving", "true"),
                                                                 when("Jump", "Jump", "true")})),
                                      state("Dance", Json::array({when("Idle", "Dancing", "false")})),
                                      state("Walk", Json::array({when("Idle", "Moving", "false")})),
                                      state("Jump", Json::array({when("Idle", "Jump", "false")}))})}};
}


Json WaterContainers(double screenHeight) {
  Json waters = Json::array();
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k);
    waters.push_back(Json{{"name", k == 0 ? std::string("FillingWaterContainer") : "FillingWaterContainer" + n},
                          {"active", false},
                          {"transform", {{"position", Vec(5.5, -2.0 - screenHeight * k)}}},
                          {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "water"}}}})})},
                          {"children", Json::array({Object("Water", Vec(0, 0), Json::array({Component("Animator", {{"runtimeAnimatorController", {{"asset", "waterMotion"}}}})}))})}});
  }
  return waters;
}

Json RiverObjects(double riverY, double boatY) {
  return Json::array(
      {SpriteAt("Water", Json::array({0, riverY, 5}), "river"),
       Object("Ghayegh", Vec(0, boatY),
              Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "boat"}}}}),
                           Component("Animator", {{"runtimeAnimatorController", {{"asset", "boatMotion"}}}})}),
              Json::array({Json{{"name", "BoatOar"},
                                {"active", false},
                                {"transform", {{"position", Vec(0, 0)}}},
                                {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "oar"}}}})})}}}))});
}

Json Oars(const std::string& part, double y) {
  Json oars = Json::array();
  for (int k = 0; k < 3; ++k) {
    const std::string name = "Paru" + std::to_string(k);
    oars.push_back(Json{{"name", name},
                        {"rectTransform", {{"position", Vec(-5.0 + 5.0 * k, y)}, {"sizeDelta", Vec(0.8, 2.0)}}},
                        {"components", Json::array({Component("Image", {{"sprite", {{"asset", "oar"}}}}),
                                                    Component("BoxCollider2D", {{"size", Vec(1.0, 2.0)}}),
                                                    Component("Animator", {{"runtimeAnimatorController", {{"asset", "oarMotion"}}}}),
                                                    Component("Paru", {{"objectCollider", PathComponent(part + "/Oars/" + name, "BoxCollider2D")},
                                                                       {"finalParoo", PathRef(part + "/River/Ghayegh/BoatOar")},
                                                                       {"ghayegh", PathComponent(part + "/River/Ghayegh", "Animator")},
                                                                       {"tashvigh", {{"prefab", "#tashvigh"}}}})})}});
  }
  return oars;
}

std::vector<Json> DescentControllers() {
  return {CharacterMotion(), Controller("waterMotion", "", "", 4.5), Controller("oarMotion", "Clicked", "trigger", 1.0),
          Controller("boatMotion", "StartAnim", "trigger", 1.0), Controller("menuMotion", "Start", "trigger", 1.0)};
}

Json TracingControllerObjects(const std::string& shapePrefix) {
  return Json::array(
      {Json{{"name", "SShapesManager"}, {"components", Json::array({Component("ShapesManager", {{"shapePrefix", shapePrefix}})})}},
            Json{{"name", "ReferenceTracing"}, {"components", Json::array({Component("ReferenceTracing", {{"width", 0.5}})})}},
            Json{{"name", "TracingHand"},
                 {"rectTransform", {{"sizeDelta", Vec(0.9, 0.9)}}},
                 {"components", Json::array({Component("Image", {{"sprite", {{"asset", "hand"}}}}),
                                             Component("TransformScale", {{"scaleX", true}, {"scaleY", true}, {"loop", true},
                                                                          {"targetScale", Json::array({0.8, 0.8, 1})}}),
                                             Component("PathObjectMove", {{"speed", 3}})})}},
            Json{{"name", "TouchHand"},
                 {"transform", {{"position", Json::array({0, 0, -1})}}},
                 {"components", Json::array({Component("SpriteRenderer", {{"sprite", {{"asset", "hand"}}}, {"sortingOrder", 20}})})}}});
}

}  // namespace tracing_levels
