#pragma once
// The closing rainbow's picture, as a package's sprite entry: 8 x 4 units of the `praise-rainbow` picture, its
// pivot the top centre, so it hangs whole from the point the games put their rainbow at (the top centre of the
// view). One shape for every package that draws it: the content check refuses one picture at two shapes.

#include <nlohmann/json.hpp>

#include <string>

#include "tools/art/picture_names.h"

namespace art {

inline nlohmann::ordered_json RainbowSpriteEntry(const std::string& name = "rainbow") {
  return {{"kind", "sprite"}, {"name", name},           {"width", 800},
          {"height", 400},    {"pixelsPerUnit", 100},   {"image", PictureFile("praise-rainbow")},
          {"pivot", {0.5, 1}}};
}

}  // namespace art
