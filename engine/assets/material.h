#pragma once
// A material: what a renderer draws its texture with. Mutable (MaterialRef = AssetRef<Material>): games scroll
// `textureOffset` at run time, and every renderer that holds the same material sees it.
//
// JSON: {"name": "river", "texture": "images/river.png", "textureOffset": [0, 0], "textureScale": [1, 1],
//        "color": [1, 1, 1, 1]}
// - texture: optional file relative to the package folder (joined to it when loaded from a package, as a
//   sprite's image). textureOffset: default [0, 0]. textureScale: default
//   [1, 1]. color: see json_values.h, default opaque white.

#include <string>

#include "engine/assets/asset.h"
#include "engine/content/json_node.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Material : public Asset {
 public:
  AssetKind kind() const override { return AssetKind::Material; }

  std::string texture;  // "" = none
  Vector2 textureOffset{0.0f, 0.0f};
  Vector2 textureScale{1.0f, 1.0f};
  Color color = Color::white;
};

using MaterialRef = AssetRef<Material>;

// Reads one material object; throws content::ContentError at the bad member.
Material ReadMaterial(const content::JsonNode& node);

}  // namespace engine
