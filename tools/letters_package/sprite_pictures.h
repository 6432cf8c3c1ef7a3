#pragma once
// What the letters packages' shared sprites show, by their names (docs/assets.md): the picture key of
// content/art/pictures.json for a sprite, or "" for a sprite that names its own picture.

#include <string>

namespace letters_package {

std::string PictureOfSprite(const std::string& sprite);

}  // namespace letters_package
