#pragma once
// Which game package a catalogue level plays: the level names of the name tables that have a game, per term.
// A game's packages are keyed "levels/<game stem>-<term>" (one package per game and kind of item). A game may
// alternate between two packages: its odd-numbered items (`item`, the level name) play the second one. Levels whose
// name has no game here, or whose term has no package of that game, play the sample packages.

#include <optional>
#include <string>
#include <string_view>

namespace games_scene {

// The term part of package keys: "letters", "words" (Literature), "numbers", "sums", "shapes" (Mathematics).
std::optional<std::string> GamePackageFor(std::string_view levelName, std::string_view term, int item = 0);

}  // namespace games_scene
