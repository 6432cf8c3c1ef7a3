#pragma once
// A sprite in Simple mode is drawn by stretching its picture file into its box (`width` x `height` pixels, times
// the scales of the renderer's object and the objects above it). The asset step makes a file at the largest box
// any sprite naming it asks for, so a sprite of a file that another sprite asks for at another shape, or a file
// kept in the content folder at another shape, is drawn squeezed: an aspect ratio more than 3% away from the
// picture file's is a fault, at the sprite's entry in the asset table (its own box) or at a renderer's `sprite`
// field (a scale of other x and y). Passed over: sprites that a sliced or tiled renderer of the file draws (over
// `size`), sprites marked `"stretch": true`, renderers that leave the sprite to code, pictures that are not there
// or not PNG (the file check reports those). An Image drawn sliced keeps its sprite's border whole
// (engine/ui/image.h): a sliced Image whose sprite has no border stretches the whole picture, a fault at its `type`.

#include <functional>
#include <optional>
#include <string>

#include "engine/assets/sprite.h"
#include "tools/content_check/object_trees.h"

namespace content_check {

// The asset a component's {"asset": NAME} names (this package's table or "dependencyKey/name"), or nullptr.
using AssetLookup = std::function<const engine::Asset*(const std::string& name)>;
// The same for a sprite: nullptr for another kind of asset too.
using SpriteLookup = std::function<const engine::Sprite*(const std::string& name)>;

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The pixel size a PNG file's header gives, or nothing for another or a broken file.
std::optional<PictureSize> ReadPictureSize(const std::string& file);

// The sprites of the package's own asset table.
void CheckSpriteAssets(const nlohmann::json& document, const SpriteLookup& findSprite,
                       const std::function<void(const std::string& path, const std::string& what)>& fault);

// The sprite renderers of one object, drawn at another scale on x than on y, and its sliced Images.
void CheckSpriteBoxes(const TreeObject& object, const SpriteLookup& findSprite,
                      const std::function<void(const std::string& path, const std::string& what)>& fault);

}  // namespace content_check
