#pragma once
// Small builders for the scene file format (docs/content-format.md): objects with their transform or rect
// transform, components with designer fields, and the reference, asset, key and event values fields take.
// They only make JSON; the strict loaders check it (kidlearn-content check).

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace games_scene {

using Json = nlohmann::ordered_json;

// {"ref": "#id"}: an object, transform or component of the same file by its id.
Json Ref(const std::string& id);
// {"ref": "#id", "component": type}: the object's first component of that type.
Json ComponentRef(const std::string& objectId, const std::string& type);
// {"asset": name}: an asset of the file's table.
Json Asset(const std::string& name);
// {"key": key}: a content reference (a catalogue key).
Json Key(const std::string& key);
// One persistent call of an event: target (a component id), entry point and its argument when it takes one.
Json Call(const std::string& targetComponentId, const std::string& method, std::optional<int> argument = {});
// A sprite of the asset table: a placeholder without a picture file, `size` pixels square, pivot at its centre.
Json PlaceholderSprite(const std::string& name, int size = 128);
// The same sprite with its picture (docs/assets.md), e.g. image "art/lock.png".
Json PictureSprite(const std::string& name, const std::string& image, int size = 128);
// A picture sprite of `width` x `height` pixels (a backdrop).
Json PictureSprite(const std::string& name, const std::string& image, int width, int height);

// The placement of a UI element in its parent's rect (a RectTransform's designer fields).
struct RectSpec {
  std::vector<double> anchorMin{0.5, 0.5};
  std::vector<double> anchorMax{0.5, 0.5};
  std::vector<double> pivot{0.5, 0.5};
  std::vector<double> size{100, 100};      // sizeDelta
  std::vector<double> position{0, 0};      // anchoredPosition
};
// Centred on the parent's centre, `width` x `height`, moved by (x, y).
RectSpec Centered(double width, double height, double x = 0, double y = 0);
// In the parent's top-left corner, `width` x `height`, `inX` and `inY` in from its left and top edges.
RectSpec TopLeft(double width, double height, double inX, double inY);
// Covering the parent's rect exactly.
RectSpec Stretched();

// One object of the file. Components and children keep the order they are added in.
class ObjectJson {
 public:
  explicit ObjectJson(std::string name);

  ObjectJson& Id(std::string id);
  ObjectJson& Tag(std::string tag);
  ObjectJson& Inactive();
  ObjectJson& Position(double x, double y, double z = 0);  // a plain transform's local position
  ObjectJson& Scale(double x, double y, double z = 1);
  ObjectJson& Rect(const RectSpec& rect);                   // makes the transform a rect transform
  // A component of a registered type; `id` (optional) lets fields and events refer to it.
  ObjectJson& Add(const std::string& type, Json fields = Json::object(), const std::string& id = "");
  ObjectJson& Child(ObjectJson child);

  Json Build() const;

 private:
  std::string name_, id_, tag_;
  bool active_ = true;
  std::optional<std::vector<double>> position_, scale_;
  std::optional<RectSpec> rect_;
  Json components_ = Json::array();
  std::vector<ObjectJson> children_;
};

}  // namespace games_scene
