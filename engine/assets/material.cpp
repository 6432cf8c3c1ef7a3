/*
 * Builds a material from one JSON object: unknown members are refused before the asset kind is
 * checked, and an optional member left out keeps the default set in the class, so an absent
 * texture stays "".
 */
#include "engine/assets/material.h"

#include "engine/assets/json_values.h"
#include "engine/assets/package_path.h"

namespace engine {

Material ReadMaterial(const content::JsonNode& node) {
  node.AllowOnly({"kind", "name", "texture", "textureOffset", "textureScale", "color"});
  CheckAssetKind(node, "material");
  Material material;
  material.name = ReadName(node["name"]);
  if (auto texture = node.Find("texture")) material.texture = ReadPackagePath(*texture);
  if (auto offset = node.Find("textureOffset")) material.textureOffset = ReadVector2(*offset);
  if (auto scale = node.Find("textureScale")) material.textureScale = ReadVector2(*scale);
  if (auto color = node.Find("color")) material.color = ReadColor(*color);
  return material;
}

}  // namespace engine
