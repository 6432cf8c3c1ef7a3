#pragma once
// Writes JSON for people to read and for diffs to stay small: a value that fits in the line width stays on one
// line ({"a": 1, "b": [1, 2]}), anything longer is broken into one member or element per line, indented by two
// spaces. Text is written as UTF-8. The same value always gives the same text, ending with a line break.

#include <string>

#include "tools/games_scene/scene_json.h"

namespace games_scene {

inline constexpr int kLineWidth = 118;

std::string LayOut(const Json& value, int lineWidth = kLineWidth);

}  // namespace games_scene
