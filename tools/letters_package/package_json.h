#pragma once
// The JSON pieces every letters package is made of: an asset of a package's asset table, its sprite and clip
// entries, a sprite renderer drawing one of them, a position and an inactive particle effect.

#include "tools/art/picture_names.h"
#include "tools/letters_package/reader_packages.h"
#include "tools/letters_package/sprite_pictures.h"

#include <string>
#include <utility>

namespace letters_package {

inline Json AssetOf(const std::string& assetsKey, const std::string& name) { return {{"asset", assetsKey + "/" + name}}; }
// A sprite entry; a shared sprite the table of sprite_pictures.h knows names its picture.
inline Json SpriteEntry(const std::string& name, int width, int height) {
  Json sprite = {{"kind", "sprite"}, {"name", name}, {"width", width}, {"height", height}, {"pixelsPerUnit", 100}};
  const std::string picture = PictureOfSprite(name);
  if (!picture.empty()) sprite["image"] = "art/" + picture + ".png";
  return sprite;
}
// A clip entry playing the voice, effect or tune `voiceKey` of content/art/voices.json.
inline Json ClipEntry(const std::string& name, double length, const std::string& voiceKey) {
  return {{"kind", "audioClip"}, {"name", name}, {"length", length}, {"file", art::VoiceFile(voiceKey)}};
}
inline Json SpriteRendererOf(const std::string& assetsKey, const std::string& sprite, int order) {
  return {{"type", "SpriteRenderer"}, {"fields", {{"sprite", AssetOf(assetsKey, sprite)}, {"sortingOrder", order}}}};
}
inline Json PositionAt(double x, double y) { return {{"position", {x, y}}}; }
// A short shower of small gold sparks when the game shows and plays it (a star burst, a rainbow's stand-in).
inline Json InactiveParticles(const std::string& name, const std::string& id) {
  const Json look = {{"main", {{"loop", false}, {"duration", 0.5}, {"startColor", {1, 0.85, 0.2, 1}}, {"startLifetime", 1},
                               {"startSpeed", 3}, {"startSize", 0.25}, {"maxParticles", 40}}},
                     {"emission", {{"rateOverTime", 40}}}};
  return {{"name", name}, {"id", id}, {"active", false},
          {"components", Json::array({{{"type", "ParticleSystem"}, {"fields", look}}})}};
}
// A celebration the game shows (its win stars, its rainbow): a picture of play, so the screen checks look at it.
inline Json Celebrating(Json object) {
  object["components"].push_back({{"type", "PlayPicture"}});
  return object;
}
// A closing rainbow: the sparks the game plays burst at its point (the top centre of the view) and the rainbow
// picture (`spriteRenderer`, drawn on top of the game) hangs there at `scale` (at 0.5: 4 x 2 units, its arc about
// 2 units across), its top `below` units lower and its middle `aside` units to the right, so the word or letter
// just finished stays in view; a celebration.
inline Json RainbowCelebration(Json particles, Json spriteRenderer, double scale, double below = 0.0, double aside = 0.0) {
  Json picture = {{"name", "Picture"},
                  {"transform", {{"position", {aside, -below}}, {"scale", {scale, scale}}}},
                  {"components", Json::array({std::move(spriteRenderer), {{"type", "PlayPicture"}}})}};
  particles["children"].push_back(std::move(picture));
  return Celebrating(std::move(particles));
}

}  // namespace letters_package
