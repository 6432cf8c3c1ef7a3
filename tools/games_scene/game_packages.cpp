#include "tools/games_scene/game_packages.h"

#include <array>

namespace games_scene {

namespace {

struct GamePackage {
  const char* term;
  const char* levelName;
  const char* key;
};

constexpr std::array kGamePackages{
    GamePackage{kTermLetters, "AlphabetTracing", "levels/tracing/letter-journey-letters"},
    GamePackage{kTermLetters, "IndexTracing", "levels/tracing/river-letters"},
    GamePackage{kTermShapes, "ShapeTracing", "levels/tracing/dragonfly-shapes"},
    GamePackage{kTermLetters, "PaintFind", "levels/tracing/paint-letters"},
    GamePackage{kTermNumbers, "PaintFind", "levels/tracing/paint-numbers"},
};

}  // namespace

std::optional<std::string> GamePackageFor(std::string_view term, std::string_view levelName) {
  for (const GamePackage& row : kGamePackages) {
    if (term == row.term && levelName == row.levelName) return std::string(row.key);
  }
  return std::nullopt;
}

}  // namespace games_scene
