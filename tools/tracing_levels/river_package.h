#pragma once
// The river game's package for the letters term (content/levels/tracing/river-letters.package.json): one letter set
// per letter of LevelsData's item names, set i tracing letter i and then the letter after it (two screens, so the
// third screen is made at the end), then the oar quiz. Layout in docs/tracing-games.md.
#include <string>
#include <vector>

#include "tools/games_scene/scene_json.h"

namespace tracing_levels {

inline constexpr const char* kRiverLettersKey = "levels/tracing/river-letters";

games_scene::Json RiverPackage(const std::vector<std::string>& letterNames);

}  // namespace tracing_levels
