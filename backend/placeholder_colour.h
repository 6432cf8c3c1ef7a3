#pragma once
// The flat colour a sprite without a loadable picture is drawn in: a bright, fairly light hue picked from the
// sprite's name (FNV-1a of its bytes), so the same name always gets the same colour and neighbouring names
// differ. The outline drawn around such a quad is the same hue at half its brightness.

#include <string_view>

#include "engine/math/color.h"

namespace backend {

engine::Color PlaceholderColour(std::string_view spriteName);
engine::Color OutlineColour(engine::Color fill);

}  // namespace backend
