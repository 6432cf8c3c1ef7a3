// kidlearn-games-scene FILE: writes the "Games" scene (tools/games_scene/games_scene.h) to FILE, laid out for
// reading (json_layout.h), its download manager's shipped levels read from the start scene of the content folder
// (content/scenes/start.scene.json). content/scenes/games.scene.json is its output; the games_scene_generated test
// checks that the checked-in file is what the program writes. Exit 0 on success, 1 when the start scene cannot be
// read or the file cannot be written, 2 for a usage error.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/levels_data.h"
#include "tools/games_scene/games_scene.h"
#include "tools/games_scene/json_layout.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kidlearn-games-scene FILE\n";
    return 2;
  }
  const std::string startScene = std::string(KIDLEARN_CONTENT_DIR) + "/scenes/start.scene.json";
  std::ifstream in(startScene, std::ios::binary);
  std::ostringstream startText;
  startText << in.rdbuf();
  std::vector<std::string> shipped;
  std::string error;
  if (!in || !games_scene::ShippedLevels(startText.str(), shipped, error)) {
    std::cerr << "kidlearn-games-scene: " << startScene << ": " << (in ? error : "cannot be read") << "\n";
    return 1;
  }
  const std::string text = games_scene::LayOut(games_scene::GamesScene(LevelsData(), shipped));
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "kidlearn-games-scene: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
