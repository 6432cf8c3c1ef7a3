#pragma once
// The dragonfly game's package for the shapes term (content/levels/tracing/dragonfly-shapes.package.json): one step
// set per shape of LevelsData's item names, set i drawing shape i's step and then shape i + 1's, each step two
// groups of dragonflies along a way (three and two), then the oar quiz. Layout in docs/tracing-games.md.
#include <string>
#include <vector>

#include "tools/games_scene/scene_json.h"

namespace tracing_levels {

inline constexpr const char* kDragonflyShapesKey = "levels/tracing/dragonfly-shapes";

games_scene::Json DragonflyPackage(const std::vector<std::string>& shapeNames);

}  // namespace tracing_levels
