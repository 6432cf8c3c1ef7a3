/*
 * Turns letter specs into the JSON text of a level package, so that a tracing test can describe
 * its letters in a few values. ShapeTemplate and CompoundTemplate build one letter tree each
 * through ShapeTree and Stroke, and LevelPackage gathers such trees as prefabs beside the scene
 * objects of the level. References inside a tree are absolute paths written in advance, so the
 * parentPath given to a template must be the place where its copy will stand. The id set on a
 * template is what LevelPackage uses to point a shape record at its prefab.
 */
#include "games/tracing/support/letter_json.h"

namespace {

using nlohmann::json;

json Vec(engine::Vector3 v) { return json::array({v.x, v.y, v.z}); }
json Vec2(engine::Vector2 v) { return json::array({v.x, v.y}); }
// Names an object only; where a particular component is meant, the callers below add a "component"
// key themselves.
json Ref(const std::string& path) { return json{{"ref", path}}; }

json Label(const std::string& name) {
  return json{{"name", name},
              {"rectTransform", json::object()},
              {"components", json::array({json{{"type", "Image"}, {"fields", json::object()}}})}};
}

// Builds the stroke object with its fill image, curve, optional area and number labels. With
// shapePath "/Level/ShapeParent/Be" and the name "Path-1-2", the first marker is referred to as
// "/Level/ShapeParent/Be/Path-1-2/Curve/P0".
json Stroke(const std::string& shapePath, const StrokeSpec& s) {
  const std::string path = shapePath + "/" + s.name;
  json markers = json::array();
  json pointRefs = json::array();
  for (std::size_t i = 0; i < s.markers.size(); ++i) {
    const std::string marker = "P" + std::to_string(i);
    markers.push_back(json{{"name", marker},
                           {"tag", "Point"},
                           {"transform", {{"position", Vec(s.markers[i])}}},
                           {"components", json::array({json{{"type", "CircleCollider2D"},
                                                            {"fields", {{"radius", s.markerRadius}}}}})}});
    // The reference is added in the same pass as its marker, so the curve's points keep the order
    // of s.markers. The path must match the nesting below: the stroke, then Curve, then the
    // marker.
    pointRefs.push_back(Ref(path + "/Curve/" + marker));
  }
  json children = json::array();
  // The image's fill settings are separate from the stroke's own fillMethod, which goes to
  // TracingPath further down, so a spec can set the two differently.
  children.push_back(json{{"name", "Fill"},
                          {"tag", "Fill"},
                          {"rectTransform", json::object()},
                          {"components", json::array({json{{"type", "Image"},
                                                           {"fields",
                                                            {{"type", "Filled"},
                                                             {"fillMethod", s.imageFill},
                                                             {"fillOrigin", s.imageOrigin},
                                                             {"fillClockwise", s.clockwise}}}}})}});
  children.push_back(json{{"name", "Curve"},
                          {"components", json::array({json{{"type", "Curve"}, {"fields", {{"points", pointRefs}}}}})},
                          {"children", markers}});
  // A size of zero or less on either side means the stroke gets no Area object at all, rather than
  // an empty collider.
  if (s.areaSize.x > 0 && s.areaSize.y > 0) {
    children.push_back(json{{"name", "Area"},
                            {"tag", "Collider"},
                            {"transform", {{"position", Vec2(s.areaCentre)}}},
                            {"components", json::array({json{{"type", "BoxCollider2D"},
                                                             {"fields", {{"size", Vec2(s.areaSize)}}}}})}});
  }
  children.push_back(Label("Number1"));
  json fields = {{"fillMethod", s.fillMethod}, {"firstNumber", Ref(path + "/Number1")}};
  // The label and the reference to it are added together, so secondNumber never points at an
  // object that was not made.
  if (s.secondNumber) {
    children.push_back(Label("Number2"));
    fields["secondNumber"] = Ref(path + "/Number2");
  }
  return json{{"name", s.name},
              {"components", json::array({json{{"type", "TracingPath"}, {"fields", fields}}})},
              {"children", children}};
}

json ShapeTree(const std::string& parentPath, const ShapeSpec& shape) {
  const std::string path = parentPath + "/" + shape.name;
  json strokes = json::array();
  json refs = json::array();
  // Content is a child of the shape but not a stroke, so it gets no entry in refs: a shape with
  // two strokes has three children and two tracingPaths.
  strokes.push_back(json{{"name", "Content"},
                         {"rectTransform", json::object()},
                         {"components", json::array({json{{"type", "Image"}, {"fields", json::object()}}})}});
  for (const StrokeSpec& s : shape.strokes) {
    strokes.push_back(Stroke(path, s));
    refs.push_back(json{{"ref", path + "/" + s.name}, {"component", "TracingPath"}});
  }
  return json{{"name", shape.name},
              {"components", json::array({json{{"type", "Shape"},
                                               {"fields",
                                                {{"tracingPaths", refs},
                                                 {"enablePriorityOrder", shape.enablePriorityOrder}}}},
                                          json{{"type", "disableBehaviours"}, {"fields", json::object()}}})},
              {"children", strokes}};
}

}  // namespace

nlohmann::json ShapeTemplate(const ShapeSpec& shape, const std::string& parentPath) {
  json tree = ShapeTree(parentPath, shape);
  // Only the root of a template gets an id. ShapeTree leaves it out, so the shapes nested in a
  // compound carry none.
  tree["id"] = shape.name;
  return tree;
}

nlohmann::json CompoundTemplate(const std::string& name, const std::vector<ShapeSpec>& shapes,
                                const std::string& parentPath) {
  json children = json::array();
  json refs = json::array();
  for (const ShapeSpec& shape : shapes) {
    // The compound's own name becomes part of the path: parentPath "/Level/ShapeParent", name
    // "Pair" and shape "Be" give "/Level/ShapeParent/Pair/Be", the same path the reference below
    // uses.
    children.push_back(ShapeTree(parentPath + "/" + name, shape));
    refs.push_back(json{{"ref", parentPath + "/" + name + "/" + shape.name}, {"component", "Shape"}});
  }
  return json{{"name", name},
              {"id", name},
              {"components", json::array({json{{"type", "CompoundShape"}, {"fields", {{"shapes", refs}}}},
                                          json{{"type", "disableBehaviours"}, {"fields", json::object()}}})},
              {"children", children}};
}

// Puts everything under one root object named Level, which is why the references written here
// begin with "/Level/".
std::string LevelPackage(const LevelSpec& level) {
  json records = json::array();
  json prefabs = json::array();
  for (const json& tree : level.templates) {
    // A null template keeps its place in the records but adds no prefab, so record indices still
    // match level.templates: a letter, a null and a letter give three records and two prefabs.
    if (tree.is_null()) {
      records.push_back(json{{"prefab", nullptr}});
      continue;
    }
    // Every template that is not null must carry a string id, as ShapeTemplate and
    // CompoundTemplate set it; the "#" form refers to the prefab of that id in this same package.
    records.push_back(json{{"prefab", json{{"prefab", "#" + tree["id"].get<std::string>()}}}});
    prefabs.push_back(tree);
  }
  json children = json::array();
  children.push_back(json{{"name", level.managerName},
                          {"components", json::array({json{{"type", "ShapesManager"},
                                                           {"fields",
                                                            {{"shapes", records},
                                                             {"enableTracingLimit", level.enableTracingLimit}}}}})}});
  children.push_back(json{{"name", "ReferenceTracing"},
                          {"components", json::array({json{{"type", "ReferenceTracing"}, {"fields", {{"width", 0.5}}}}})}});
  children.push_back(json{{"name", "TracingHand"},
                          {"rectTransform", json::object()},
                          {"components", json::array({json{{"type", "Image"}, {"fields", json::object()}},
                                                      json{{"type", "TransformScale"},
                                                           {"fields", {{"scaleX", true}, {"scaleY", true},
                                                                       {"loop", true}, {"targetScale", json::array({0.8, 0.8, 1})}}}},
                                                      json{{"type", "PathObjectMove"}, {"fields", json::object()}}})}});
  children.push_back(json{{"name", "Hand"},
                          {"components", json::array({json{{"type", "SpriteRenderer"}, {"fields", json::object()}}})}});
  children.push_back(json{{"name", "ShapeParent"}});
  // Taken by value, because the id is erased from the copy while the caller's spec stays as it
  // was.
  for (json extra : level.extraObjects) {
    extra.erase("id");  // the same tree may also be a template
    children.push_back(extra);
  }
  // Without a controller name the level has no Game object, and controllerFields is not used.
  if (!level.controller.empty()) {
    json fields = level.controllerFields;
    // These two references replace any values the caller gave for the same keys, since they must
    // name the objects made above. PencilColor is different: the caller's value is kept, and a
    // single blue is filled in only when there is none.
    fields["hand"] = Ref("/Level/Hand");
    fields["shapeParent"] = Ref("/Level/ShapeParent");
    if (!fields.contains("PencilColor")) fields["PencilColor"] = json::array({json::array({0, 0, 1, 1})});
    children.push_back(json{{"name", "Game"},
                            {"components", json::array({json{{"type", level.controller}, {"fields", fields}}})}});
  }
  json package = {{"format", 1},
                  {"objects", json::array({json{{"name", "Level"}, {"children", children}}})},
                  {"prefabs", prefabs}};
  return package.dump();
}
