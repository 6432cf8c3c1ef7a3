#include "tools/games_scene/game_packages.h"

#include <array>
#include <initializer_list>

namespace games_scene {

namespace {

struct GameRow {
  std::string_view levelName;
  std::string_view stem;                       // the key without its term
  std::initializer_list<std::string_view> terms;  // the terms that have a package
};

const std::array kGames{
    GameRow{"FeedTheMonster", "levels/shapes/feed-the-aliens", {"words", "numbers", "shapes"}},
    GameRow{"ShapePuzzle", "levels/shapes/shape-jigsaw", {"shapes"}},
    GameRow{"BalloonsShape", "levels/shapes/shape-bubbles", {"shapes"}},
};

}  // namespace

std::optional<std::string> GamePackageFor(std::string_view levelName, std::string_view term) {
  for (const GameRow& game : kGames) {
    if (game.levelName != levelName) continue;
    for (std::string_view t : game.terms) {
      if (t == term) return std::string(game.stem) + "-" + std::string(term);
    }
  }
  return std::nullopt;
}

}  // namespace games_scene
