#pragma once
// The JSON pieces every letters package is made of: an asset of a package's asset table, its sprite and clip
// entries, a sprite renderer drawing one of them, a position and an inactive particle effect.

#include "tools/letters_package/reader_packages.h"
#include "tools/letters_package/sprite_pictures.h"

#include <string>

namespace letters_package {

inline Json AssetOf(const std::string& assetsKey, const std::string& name) { return {{"asset", assetsKey + "/" + name}}; }
// A sprite entry; a shared sprite the table of sprite_pictures.h knows names its picture.
inline Json SpriteEntry(const std::string& name, int width, int height) {
  Json sprite = {{"kind", "sprite"}, {"name", name}, {"width", width}, {"height", height}, {"pixelsPerUnit", 100}};
  const std::string picture = PictureOfSprite(name);
  if (!picture.empty()) sprite["image"] = "art/" + picture + ".png";
  return sprite;
}
inline Json ClipEntry(const std::string& name, double length) {
  return {{"kind", "audioClip"}, {"name", name}, {"length", length}};
}
inline Json SpriteRendererOf(const std::string& assetsKey, const std::string& sprite, int order) {
  return {{"type", "SpriteRenderer"}, {"fields", {{"sprite", AssetOf(assetsKey, sprite)}, {"sortingOrder", order}}}};
}
inline Json PositionAt(double x, double y) { return {{"position", {x, y}}}; }
inline Json InactiveParticles(const std::string& name, const std::string& id) {
  return {{"name", name}, {"id", id}, {"active", false}, {"components", Json::array({{{"type", "ParticleSystem"}}})}};
}

}  // namespace letters_package
