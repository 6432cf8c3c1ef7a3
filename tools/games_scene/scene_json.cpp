/*
 * Turns C++ calls into the JSON of a scene file. The free functions return finished values for
 * references, assets, calls and sprites, while an ObjectJson gathers settings through chained
 * setters that each return the same object. Nothing is written until Build, which walks the object
 * and its children recursively. Optional parts that were not set are left out, and keys keep the
 * order in which they are inserted.
 */
#include "tools/games_scene/scene_json.h"

#include <utility>

namespace games_scene {

namespace {

// Whole numbers as JSON integers ([0, 1] rather than [0.0, 1.0]), others as they are.
Json Numbers(const std::vector<double>& values) {
  // A value counts as whole when it survives the round trip through long long: 344.0 becomes 344,
  // while 0.5 truncates to 0, differs, and stays 0.5. Negative zero compares equal to 0, so it is
  // written as plain 0. Values must fit in long long.
  Json array = Json::array();
  for (double v : values) {
    const auto whole = static_cast<long long>(v);
    if (static_cast<double>(whole) == v) {
      array.push_back(whole);
    } else {
      array.push_back(v);
    }
  }
  return array;
}

}  // namespace

// The "#" is added here, so callers pass the bare id.
Json Ref(const std::string& id) { return Json{{"ref", "#" + id}}; }

Json ComponentRef(const std::string& objectId, const std::string& type) {
  return Json{{"ref", "#" + objectId}, {"component", type}};
}

Json Asset(const std::string& name) { return Json{{"asset", name}}; }

Json Key(const std::string& key) { return Json{{"key", key}}; }

Json Call(const std::string& targetComponentId, const std::string& method, std::optional<int> argument) {
  Json call{{"target", Ref(targetComponentId)}, {"method", method}};
  // Tests presence, not value, so an argument of 0 is still written.
  if (argument) call["argument"] = *argument;
  return call;
}

Json PlaceholderSprite(const std::string& name, int size) {
  return Json{{"kind", "sprite"}, {"name", name}, {"width", size}, {"height", size}};
}

Json PictureSprite(const std::string& name, const std::string& image, int size) {
  return PictureSprite(name, image, size, size);
}

Json PictureSprite(const std::string& name, const std::string& image, int width, int height) {
  Json sprite{{"kind", "sprite"}, {"name", name}, {"width", width}, {"height", height}};
  sprite["image"] = image;
  return sprite;
}

RectSpec Centered(double width, double height, double x, double y) {
  RectSpec rect;
  rect.size = {width, height};
  rect.position = {x, y};
  return rect;
}

RectSpec TopLeft(double width, double height, double inX, double inY) {
  RectSpec rect;
  rect.anchorMin = {0, 1};
  rect.anchorMax = {0, 1};
  rect.pivot = {0, 1};
  rect.size = {width, height};
  // Positive y points up, so the inset from the top is negated: insets 10 and 20 give position
  // (10, -20).
  rect.position = {inX, -inY};
  return rect;
}

RectSpec Stretched() {
  RectSpec rect;
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  // The size is added to the span of the anchors, so it must be zero here; the default 100 would
  // overhang each edge by 50.
  rect.size = {0, 0};
  return rect;
}

ObjectJson::ObjectJson(std::string name) : name_(std::move(name)) {}

ObjectJson& ObjectJson::Id(std::string id) {
  id_ = std::move(id);
  return *this;
}

ObjectJson& ObjectJson::Tag(std::string tag) {
  tag_ = std::move(tag);
  return *this;
}

ObjectJson& ObjectJson::Inactive() {
  active_ = false;
  return *this;
}

ObjectJson& ObjectJson::Position(double x, double y, double z) {
  position_ = std::vector<double>{x, y, z};
  return *this;
}

ObjectJson& ObjectJson::Scale(double x, double y, double z) {
  scale_ = std::vector<double>{x, y, z};
  return *this;
}

ObjectJson& ObjectJson::Rect(const RectSpec& rect) {
  rect_ = rect;
  return *this;
}

ObjectJson& ObjectJson::Add(const std::string& type, Json fields, const std::string& id) {
  Json component{{"type", type}};
  if (!id.empty()) component["id"] = id;
  // An empty object and a null both count as empty, so neither leaves a "fields" key.
  if (!fields.empty()) component["fields"] = std::move(fields);
  components_.push_back(std::move(component));
  return *this;
}

ObjectJson& ObjectJson::Child(ObjectJson child) {
  children_.push_back(std::move(child));
  return *this;
}

Json ObjectJson::Build() const {
  Json object{{"name", name_}};
  if (!id_.empty()) object["id"] = id_;
  if (!tag_.empty()) object["tag"] = tag_;
  if (!active_) object["active"] = false;
  // A rect takes precedence: once Rect is set, values given to Position or Scale are not written.
  if (rect_) {
    object["rectTransform"] = Json{{"anchorMin", Numbers(rect_->anchorMin)},
                                   {"anchorMax", Numbers(rect_->anchorMax)},
                                   {"pivot", Numbers(rect_->pivot)},
                                   {"sizeDelta", Numbers(rect_->size)},
                                   {"anchoredPosition", Numbers(rect_->position)}};
  } else if (position_ || scale_) {
    Json transform = Json::object();
    if (position_) transform["position"] = Numbers(*position_);
    if (scale_) transform["scale"] = Numbers(*scale_);
    object["transform"] = std::move(transform);
  }
  if (!components_.empty()) object["components"] = components_;
  if (!children_.empty()) {
    Json children = Json::array();
    // Children were stored by value, so changes made to the caller's own copy after Child do not
    // show up here.
    for (const ObjectJson& child : children_) children.push_back(child.Build());
    object["children"] = std::move(children);
  }
  return object;
}

}  // namespace games_scene
