#pragma once
// A sprite: a picture of `width` x `height` pixels drawn at `pixelsPerUnit` pixels per world unit around its
// pivot. Shared immutable data (SpriteRef); the image itself is optional (headless builds never decode it).
//
// JSON (see docs/content-format.md):
//   {"name": "hand", "width": 128, "height": 64, "pivot": [0.5, 0], "pixelsPerUnit": 100,
//    "image": "images/hand.png", "outline": [[[0, 0], [128, 0], [64, 64]]]}
// - width, height: pixels, > 0. pivot: normalised within the picture, each coordinate in [0, 1]; default
//   [0.5, 0.5] (the centre); [0, 0] is the bottom-left corner. pixelsPerUnit: > 0, default 100.
// - image: optional file relative to the package folder (see package_path.h). Loaded from a package, it is joined
//   to the package's folder (engine/assets/package_files.h), so it names the file wherever the package lies.
// - outline: optional list of polygons (for a polygon collider shaped after the sprite). In the JSON each point is
//   [x, y] in pixels from the picture's bottom-left corner, y up, inside the picture; each polygon has at least 3
//   points and a non-zero area. Loaded, `outline` holds the same points in local units relative to the pivot,
//   ready for a collider: (pixel - pivot * size) / pixelsPerUnit.
// - stretch: optional, default false: the picture is meant to be drawn into a box of another shape (a strip, a
//   bar that grows); only the content check reads it.
// - border: optional [left, bottom, right, top], pixels of the picture kept whole at each side when a sliced image
//   draws it (its corners at their own size, its edges stretched along and its middle both ways); each >= 0, left
//   plus right at most the width, bottom plus top at most the height. Default none (0 each): a sliced image then
//   stretches the whole picture.

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/content/json_node.h"
#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

// The pixels a sliced picture keeps at each side (see above).
struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  bool any() const { return left > 0.0f || bottom > 0.0f || right > 0.0f || top > 0.0f; }
};

class Sprite : public Asset {
 public:
  AssetKind kind() const override { return AssetKind::Sprite; }

  float width = 1.0f;   // pixels
  float height = 1.0f;  // pixels
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  std::string image;                         // "" = none
  bool stretch = false;
  SpriteBorder border;
  std::vector<std::vector<Vector2>> outline;  // local units, relative to the pivot; empty = none

  // The picture's area in pixels: (0, 0, width, height).
  Rect rect() const { return {0.0f, 0.0f, width, height}; }
  // The pivot in pixels from the bottom-left corner.
  Vector2 pivotPixels() const { return {pivot.x * width, pivot.y * height}; }
  // The picture in local units around the pivot (z extent 0); what a renderer's bounds start from.
  Bounds bounds() const;
};

using SpriteRef = AssetRef<const Sprite>;

// Reads one sprite object; throws content::ContentError at the bad member.
Sprite ReadSprite(const content::JsonNode& node);

}  // namespace engine
