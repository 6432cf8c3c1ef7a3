#pragma once
// Content for the tracing tests, written as the designers' packages are: letter templates (a Shape with its
// strokes, each stroke with a Fill image, a Curve of "Point" markers, an area collider tagged "Collider" and
// number labels) and a level with the manager "SShapesManager", the ReferenceTracing, the demonstration hand
// "TracingHand", the touch hand and a controller component.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

struct StrokeSpec {
  std::string name;                 // "Path-1-2"
  std::string fillMethod = "Linear";  // TracingPath::FillMethod
  std::vector<engine::Vector3> markers;
  std::string imageFill = "Horizontal";  // the Fill image's fill method
  int imageOrigin = 0;
  bool clockwise = true;
  engine::Vector2 areaCentre{0, 0};
  engine::Vector2 areaSize{0, 0};  // no area collider when 0
  bool secondNumber = true;
  float markerRadius = 0.3f;
};

struct ShapeSpec {
  std::string name = "Letter";
  std::vector<StrokeSpec> strokes;
  bool enablePriorityOrder = true;
};

// A template tree (id = the shape's name): a Shape root with the strokes. With a parent path ("/Level") the tree
// is written to be placed there as a live object instead (LevelSpec::extraObjects).
nlohmann::json ShapeTemplate(const ShapeSpec& shape, const std::string& parentPath = "");
// A template tree: a CompoundShape root holding the shapes as children.
nlohmann::json CompoundTemplate(const std::string& name, const std::vector<ShapeSpec>& shapes,
                                const std::string& parentPath = "");

struct LevelSpec {
  std::vector<nlohmann::json> templates;  // the records' templates, in record order (null: a record without one)
  std::string controller;                 // a component type on "Game", or "" for none
  nlohmann::json controllerFields = nlohmann::json::object();
  bool enableTracingLimit = true;
  std::string managerName = "SShapesManager";
  std::vector<nlohmann::json> extraObjects;  // more children of the level root
};

// The whole package text; the root is "Level".
std::string LevelPackage(const LevelSpec& level);
