#pragma once
// The letter painting game's packages (content/levels/tracing/paint-letters.package.json and paint-numbers): one
// template per item of the term (letters, or numbers in the number mode with its larger card scale), the clip of
// each item, the spray can, the painting area and the cards. Layout in docs/tracing-games.md.
#include <string>
#include <vector>

#include "tools/games_scene/scene_json.h"

namespace tracing_levels {

inline constexpr const char* kPaintLettersKey = "levels/tracing/paint-letters";
inline constexpr const char* kPaintNumbersKey = "levels/tracing/paint-numbers";

// `prefix` goes before each item name in the template names ("" for letters, "Number" for numbers).
games_scene::Json PaintingPackage(const std::vector<std::string>& itemNames, const std::string& prefix, bool isAlphabet);

}  // namespace tracing_levels
