#pragma once
// Which game package a catalogue level plays, by its term and level name (the table in docs/games-scene.md). A
// level whose game has no package yet plays a sample package (course_catalogue.h).
#include <optional>
#include <string>
#include <string_view>

namespace games_scene {

// The terms of the catalogue as the table names them.
inline constexpr const char* kTermLetters = "letters";
inline constexpr const char* kTermWords = "words";
inline constexpr const char* kTermNumbers = "numbers";
inline constexpr const char* kTermSums = "sums";
inline constexpr const char* kTermShapes = "shapes";

// The package key of the game that level `levelName` of term `term` plays, or nothing.
std::optional<std::string> GamePackageFor(std::string_view term, std::string_view levelName);

}  // namespace games_scene
