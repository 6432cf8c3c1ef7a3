#pragma once
// A game's world drawn behind its play: a picture of content/art/scenery/ (picture key "scene-<world>") on a
// sprite 20.2 x 9.1 units, a little more than the Games scene's camera shows at 20:9 (9 units high, 20 wide), so
// it covers every screen from 4:3 to 20:9 without bars; the scenery's SVG cuts its sides rather than stretch. The
// package's root takes it as its last child (the game's own children keep their places), at the root's origin;
// its sorting order draws it under every other sprite.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace art {

// The package's asset table, made (empty, before its objects) when it has none.
inline nlohmann::ordered_json& AssetTableOf(nlohmann::ordered_json& package) {
  if (!package.contains("assets")) {
    nlohmann::ordered_json ordered;
    for (auto& [key, value] : package.items()) {
      if (key == "objects") ordered["assets"] = nlohmann::ordered_json::array();
      ordered[key] = value;
    }
    if (!ordered.contains("assets")) ordered["assets"] = nlohmann::ordered_json::array();
    package = ordered;
  }
  return package["assets"];
}

// The package with the world's sprite in its own asset table (before its objects) and the backdrop object as its
// first root's last child.
inline nlohmann::ordered_json InWorld(nlohmann::ordered_json package, std::string_view world) {
  using Json = nlohmann::ordered_json;
  const Json sprite = {{"kind", "sprite"},     {"name", "worldBackdrop"},
                       {"width", 2020},        {"height", 910},
                       {"pixelsPerUnit", 100}, {"image", "art/scene-" + std::string(world) + ".png"}};
  const Json backdrop = {
      {"name", "Backdrop"},
      {"components", Json::array({{{"type", "SpriteRenderer"},
                                   {"fields", {{"sprite", {{"asset", "worldBackdrop"}}}, {"sortingOrder", -100}}}}})}};
  Json& root = package.at("objects").at(0);
  if (!root.contains("children")) root["children"] = Json::array();
  root["children"].push_back(backdrop);
  AssetTableOf(package).push_back(sprite);
  return package;
}

}  // namespace art
