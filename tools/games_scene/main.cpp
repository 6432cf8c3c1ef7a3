// kidlearn-games-scene FILE: writes the "Games" scene (tools/games_scene/games_scene.h) to FILE, laid out for
// reading (json_layout.h). content/scenes/games.scene.json is its output; the games_scene_generated test checks
// that the checked-in file is what the program writes. Exit 0 on success, 1 when the file cannot be written, 2 for
// a usage error.
#include <fstream>
#include <iostream>
#include <string>

#include "levels/levels_data.h"
#include "tools/games_scene/games_scene.h"
#include "tools/games_scene/json_layout.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kidlearn-games-scene FILE\n";
    return 2;
  }
  const std::string text = games_scene::LayOut(games_scene::GamesScene(LevelsData()));
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "kidlearn-games-scene: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
