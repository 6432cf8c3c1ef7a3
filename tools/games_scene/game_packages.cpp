/*
 * Maps a level name, a term and an item number to the key of a game package by searching a fixed
 * table from the top. A row either has one package for every term, a second one for odd items, or
 * a package per listed term whose key ends in that term. An empty result tells the caller that no
 * game fits, and the catalogue then falls back to a sample.
 */
#include "tools/games_scene/game_packages.h"

#include <array>
#include <initializer_list>

namespace games_scene {

namespace {

struct GameRow {
  std::string_view levelName;
  std::string_view key;                           // the package key; with per-term packages, the key without "-<term>"
  std::initializer_list<std::string_view> terms;  // the terms with a package of their own; empty: one for every term
  std::string_view oddItemsKey = {};              // when set, the package of the odd-numbered items instead
};

// Names are matched exactly, so "PaintPuzzel" and "PaintPuzzle" are separate rows that share a key
// stem but list different terms.
const std::array kGames{
    GameRow{"EndlessNumber", "levels/numbers/endless-number", {}},
    GameRow{"EndlessReaderLettersInSentences", "levels/letters/word-in-story", {}},
    GameRow{"EndlessReaderPuzzle", "levels/letters/endless-reader-puzzle", {}},
    GameRow{"AlphabetPuzzle", "levels/letters/build-letter", {}, "levels/letters/build-letter-crab"},
    GameRow{"WordBloob", "levels/letters/balloon", {}},
    GameRow{"AlphabetTracing", "levels/tracing/letter-journey", {"letters"}},
    GameRow{"IndexTracing", "levels/tracing/river", {"letters"}},
    GameRow{"ShapeTracing", "levels/tracing/dragonfly", {"shapes"}},
    GameRow{"PaintFind", "levels/tracing/paint", {"letters", "numbers"}},
    GameRow{"FeedTheMonster", "levels/shapes/feed-the-aliens", {"words", "numbers", "shapes"}},
    GameRow{"ShapePuzzle", "levels/shapes/shape-jigsaw", {"shapes"}},
    GameRow{"BalloonsShape", "levels/shapes/shape-bubbles", {"shapes"}},
    GameRow{"PaintPuzzel", "levels/shapes/colour-picture", {"words"}},
    GameRow{"PaintPuzzle", "levels/shapes/colour-picture", {"sums", "shapes"}},
    GameRow{"Factory", "levels/shapes/hear-and-tap", {"letters", "shapes"}},
    GameRow{"MemoryCart", "levels/arcade/memory-cards", {"letters", "numbers", "shapes"}},
    GameRow{"Daberna", "levels/arcade/picture-bingo", {"words", "sums", "shapes"}},
    GameRow{"AlphabetParty", "levels/arcade/alphabet-party", {}},
    GameRow{"AlphabetParty1", "levels/arcade/alphabet-party-1", {}},
    GameRow{"TreeParty", "levels/arcade/tree-party", {}},
    GameRow{"InfiniteRunner", "levels/arcade/runner/infinite-runner", {"letters", "numbers", "shapes"}},
    GameRow{"SpaceCleaner", "levels/shapes/laser-ship", {"letters", "numbers", "shapes"}},
};

}  // namespace

std::optional<std::string> GamePackageFor(std::string_view levelName, std::string_view term, int item) {
  for (const GameRow& game : kGames) {
    if (game.levelName != levelName) continue;
    // Tested before the terms, so the second package applies whatever the term: "AlphabetPuzzle"
    // gives "levels/letters/build-letter-crab" for item 3 and "levels/letters/build-letter" for
    // item 2.
    if (!game.oddItemsKey.empty() && item % 2 == 1) return std::string(game.oddItemsKey);
    if (game.terms.size() == 0) return std::string(game.key);
    for (std::string_view t : game.terms) {
      // "Factory" with "shapes" gives "levels/shapes/hear-and-tap-shapes"; with "sums", which its
      // row does not list, the search runs on and ends without a package.
      if (t == term) return std::string(game.key) + "-" + std::string(term);
    }
  }
  return std::nullopt;
}

}  // namespace games_scene
