/*
 * Compares the shape of the box a sprite is drawn into with the shape of its PNG file, and reports
 * differences a viewer would see as squeezing. CheckSpriteAssets judges each sprite of the asset
 * table at its own size, while CheckSpriteBoxes looks at one object's renderers and judges again
 * where the accumulated scale is uneven. Both pass through BoxFault, which reads the picture's
 * size from its header and returns an empty string when there is nothing to report. Sliced Images
 * get a separate test of the sprite's border.
 */
#include "tools/content_check/sprite_box_rule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>

#include "engine/assets/package_files.h"

namespace content_check {
namespace {

// A relative difference of aspect ratios: a 102x100 box for a square picture is 0.02 away and
// passes, a 110x100 box is 0.10 away and is a fault.
constexpr double kMostAspectDifference = 0.03;

// The object's own scale on x and y ([x, y] or [x, y, z] of its transform or rect transform; 1 when left out).
void MultiplyScale(const nlohmann::json& object, double& x, double& y) {
  // Multiplies into x and y instead of setting them, so calls for an object and its ancestors
  // build up one total. The absolute value is taken because a negative scale mirrors the picture
  // without changing its shape.
  for (const char* member : {"transform", "rectTransform"}) {
    auto transform = object.find(member);
    if (transform == object.end() || !transform->is_object()) continue;
    auto scale = transform->find("scale");
    if (scale == transform->end() || !scale->is_array() || scale->size() < 2) continue;
    if ((*scale)[0].is_number()) x *= std::fabs((*scale)[0].get<double>());
    if ((*scale)[1].is_number()) y *= std::fabs((*scale)[1].get<double>());
  }
}

bool DrawsOverSize(const nlohmann::json& fields) {
  auto mode = fields.find("drawMode");
  if (mode == fields.end()) return false;
  // The mode may be written as a name or as a number; a missing mode, "Simple" and 0 all mean the
  // plain stretched drawing that this rule judges.
  return (mode->is_string() && *mode != "Simple") || (mode->is_number_integer() && *mode != 0);
}

// An Image's fields ask for the sliced type.
bool IsSliced(const nlohmann::json& fields) {
  auto type = fields.find("type");
  if (type == fields.end()) return false;
  return (type->is_string() && *type == "Sliced") || (type->is_number_integer() && *type == 1);
}

// The {"asset": NAME} a sprite renderer's fields name, or "".
std::string NamedSprite(const nlohmann::json& fields) {
  auto named = fields.find("sprite");
  if (named == fields.end() || !named->is_object()) return "";
  auto asset = named->find("asset");
  return asset != named->end() && asset->is_string() ? asset->get<std::string>() : "";
}

// Rounds to two decimals and drops trailing zeros for the message: 1.5 goes from "1.500000" to
// "1.5", and 200 from "200.000000" to "200." and then "200". The point stops the stripping before
// it reaches the zeros of the whole part.
std::string Number(double value) {
  std::string text = std::to_string(std::round(value * 100.0) / 100.0);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// The fault of a sprite drawn into its box times (scaleX, scaleY), or "" when the shapes agree.
std::string BoxFault(const engine::Sprite& sprite, double scaleX, double scaleY) {
  if (sprite.stretch || sprite.image.empty()) return "";
  const std::string file = engine::FindPackageFile(sprite.image);
  const std::optional<PictureSize> picture = file.empty() ? std::nullopt : ReadPictureSize(file);
  const double boxWidth = sprite.width * scaleX, boxHeight = sprite.height * scaleY;
  // Written as "not greater than zero" so that NaN is turned away together with zero and negative
  // sizes, before the divisions below.
  if (!picture || !(boxWidth > 0.0) || !(boxHeight > 0.0)) return "";
  const double boxAspect = boxWidth / boxHeight;
  const double pictureAspect = static_cast<double>(picture->width) / picture->height;
  // The larger ratio is divided by the smaller, so too wide and too tall count alike: a 200x100
  // box and a 100x200 box for a square picture both give 1.0, reported as 100%.
  const double difference = std::max(boxAspect, pictureAspect) / std::min(boxAspect, pictureAspect) - 1.0;
  if (difference <= kMostAspectDifference) return "";
  return "'" + sprite.name + "' is drawn into a " + Number(boxWidth) + "x" + Number(boxHeight) + " box from a " +
         std::to_string(picture->width) + "x" + std::to_string(picture->height) + " picture: its shape differs by " +
         std::to_string(static_cast<int>(std::lround(difference * 100.0))) + "%";
}

}  // namespace

// Reads just the first 24 bytes: the 8-byte signature, the length and name of the IHDR chunk, then
// width and height at offsets 16 and 20. A file that cannot be opened or is too short fails the
// byte count and gives nothing.
std::optional<PictureSize> ReadPictureSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (in.gcount() != sizeof head || !std::equal(std::begin(kSignature), std::end(kSignature), head)) {
    return std::nullopt;
  }
  auto word = [&](int at) {
    // PNG stores numbers with the highest byte first: bytes 0, 0, 2, 0 give 512. Masking the top
    // bit keeps the result from turning negative as an int.
    return static_cast<int>((std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
                             std::uint32_t{head[at + 2]} << 8 | head[at + 3]) & 0x7FFFFFFFu);
  };
  PictureSize size{word(16), word(20)};
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  return size;
}

void CheckSpriteAssets(const nlohmann::json& document, const SpriteLookup& findSprite,
                       const std::function<void(const std::string& path, const std::string& what)>& fault) {
  auto assets = document.find("assets");
  if (!document.is_object() || assets == document.end() || !assets->is_array()) return;
  std::set<std::string> drawnOverSize;  // sliced and tiled renderers draw over their own size
  // The whole document is walked before any asset is judged, because one sliced or tiled renderer
  // anywhere in it exempts the sprite it names.
  ForEachObject(document, [&](const TreeObject& object) {
    for (const nlohmann::json& component : Components(object.object)) {
      const nlohmann::json* fields = Fields(component);
      if (fields != nullptr && ComponentIsA(component, "SpriteRenderer") && DrawsOverSize(*fields)) {
        drawnOverSize.insert(NamedSprite(*fields));
      }
    }
  });
  for (std::size_t i = 0; i < assets->size(); ++i) {
    const nlohmann::json& asset = (*assets)[i];
    if (!asset.is_object() || asset.value("kind", "") != "sprite" || !asset.contains("name") ||
        !asset["name"].is_string() || drawnOverSize.count(asset["name"].get<std::string>()) != 0) {
      continue;
    }
    const engine::Sprite* sprite = findSprite(asset["name"].get<std::string>());
    const std::string what = sprite != nullptr ? BoxFault(*sprite, 1.0, 1.0) : "";
    if (!what.empty()) fault("$.assets[" + std::to_string(i) + "]", what);
  }
}

void CheckSpriteBoxes(const TreeObject& object, const SpriteLookup& findSprite,
                      const std::function<void(const std::string& path, const std::string& what)>& fault) {
  const nlohmann::json& components = Components(object.object);
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (ComponentIsA(components[i], "Image")) {
      const nlohmann::json* fields = Fields(components[i]);
      // An Image that is not sliced leaves the pointer null and passes, just as one whose sprite
      // is not found does.
      const engine::Sprite* sprite = fields != nullptr && IsSliced(*fields) ? findSprite(NamedSprite(*fields)) : nullptr;
      if (sprite != nullptr && !sprite->border.any()) {
        fault(object.path + ".components[" + std::to_string(i) + "].fields.type",
              "an Image drawn sliced from '" + sprite->name +
                  "', which has no border (its `border`): the whole picture is stretched, its corners with it");
      }
      continue;
    }
    if (!ComponentIsA(components[i], "SpriteRenderer")) continue;
    const nlohmann::json* fields = Fields(components[i]);
    if (fields == nullptr || DrawsOverSize(*fields)) continue;
    const engine::Sprite* sprite = findSprite(NamedSprite(*fields));
    if (sprite == nullptr) continue;
    double scaleX = 1.0, scaleY = 1.0;
    // The sprite's final size depends on the scales of the objects above as well as its own, so
    // they are multiplied together; the order does not matter.
    for (const nlohmann::json* up : object.above) MultiplyScale(*up, scaleX, scaleY);
    MultiplyScale(object.object, scaleX, scaleY);
    // Equal scales keep the sprite's shape, so CheckSpriteAssets already covers it and a second
    // fault would repeat the first. The tolerance is relative because products of scales pick up
    // rounding errors.
    if (std::fabs(scaleX - scaleY) <= 1e-6 * std::max(scaleX, scaleY)) continue;  // the sprite's own check holds
    // A 100x100 sprite at scale 2 by 1 becomes a 200x100 box, which is 100% away from a square
    // picture.
    const std::string what = BoxFault(*sprite, scaleX, scaleY);
    if (!what.empty()) fault(object.path + ".components[" + std::to_string(i) + "].fields.sprite", what);
  }
}

}  // namespace content_check
