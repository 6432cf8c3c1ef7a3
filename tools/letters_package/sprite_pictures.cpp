#include "tools/letters_package/sprite_pictures.h"

#include <map>

namespace letters_package {

std::string PictureOfSprite(const std::string& sprite) {
  static const std::map<std::string, std::string> table{
      // The balloon game.
      {"balloon", "balloon-pale"}, {"string", "string"}, {"letter", "letter-tile"}, {"word", "word-tile"},
      {"frame", "picture-frame"}, {"board", "board"}, {"animal", "monkey-badge"}, {"arrow", "arrow-shot"},
      {"picture-0", "framed-picture"}, {"picture-1", "framed-picture"}, {"picture-2", "framed-picture"},
      // The reading games.
      {"reader-letter", "reader-letter-tile"}, {"letter-halo", "reader-letter-halo"}, {"reader-word", "reader-loose-word-tile"},
      {"reader-main-word", "reader-word-tile"}, {"gap", "reader-gap"}, {"underline", "underline"},
      {"win-stars", "stars-row"},
      // Build-the-letter on the tray and with the crab.
      {"outline-piece", "panel-place"}, {"part", "card-front"}, {"slot", "slot-rimmed"}, {"tray", "tray"},
      {"theme-0", "scene-meadow"}, {"theme-1", "scene-beach"}, {"theme-2", "scene-space"},
      {"theme-3", "scene-sunset-hills"}, {"theme-4", "scene-snow"}, {"beach", "scene-beach"}, {"crab", "crab-rimmed"},
      {"bubble", "bubble"},
      // Every game's hint hand.
      {"hand", "hand"},
      // The drag demonstration's finger up and finger pressed.
      {"hand-up", "hand"}, {"hand-down", "hand-press"}};
  const auto found = table.find(sprite);
  return found != table.end() ? found->second : "";
}

}  // namespace letters_package
