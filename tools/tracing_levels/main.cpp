// kidlearn-tracing-levels FOLDER: writes the tracing games' generated packages into FOLDER (content/levels/tracing/),
// laid out for reading. The tracing_levels_generated test checks that the checked-in files are what it writes.
// Exit 0 on success, 1 when a file cannot be written, 2 for a usage error.
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "levels/levels_data.h"
#include "tools/art/particle_pictures.h"
#include "tools/art/world_backdrop.h"
#include "tools/games_scene/json_layout.h"
#include "tools/tracing_levels/dragonfly_package.h"
#include "tools/tracing_levels/letter_journey_package.h"
#include "tools/tracing_levels/painting_package.h"
#include "tools/tracing_levels/river_package.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kidlearn-tracing-levels FOLDER\n";
    return 2;
  }
  const LevelsData names;
  const std::pair<const char*, games_scene::Json> packages[] = {
      {"letter-journey-letters", tracing_levels::LetterJourneyPackage(names.itemNamesLiterature)},
      {"river-letters", tracing_levels::RiverPackage(names.itemNamesLiterature)},
      {"dragonfly-shapes", tracing_levels::DragonflyPackage(names.itemNamesMathematics_Shapes)},
      {"paint-letters", art::InWorld(tracing_levels::PaintingPackage(names.itemNamesLiterature, "", true), "art-room")},
      {"paint-numbers",
       art::InWorld(tracing_levels::PaintingPackage(names.itemNamesMathematics_numbers, "Number", false), "art-room")},
  };
  for (const auto& [name, package] : packages) {
    const std::string file = std::string(argv[1]) + "/" + name + ".package.json";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << games_scene::LayOut(art::WithParticlePictures(package));
    out.close();
    if (!out) {
      std::cerr << "kidlearn-tracing-levels: cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
