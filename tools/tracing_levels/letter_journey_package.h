#pragma once
// The letter journey game's package for the letters term (content/levels/tracing/letter-journey-letters.package.json):
// one letter set per letter of LevelsData's item names, set i tracing letter i and then the letter after it (the
// last letter's set ends on the first letter), so every set crosses one screen change. Placeholder art: sprites are
// sizes only, clips stand-in lengths. The layout and what each object carries are in docs/tracing-games.md.
#include <string>
#include <vector>

#include "tools/games_scene/scene_json.h"

namespace tracing_levels {

inline constexpr const char* kLetterJourneyLettersKey = "levels/tracing/letter-journey-letters";

games_scene::Json LetterJourneyPackage(const std::vector<std::string>& letterNames);

}  // namespace tracing_levels
