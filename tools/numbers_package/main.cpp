// kidlearn-numbers-package DIR: writes the number games' packages (numerals.package.json,
// endless-number.package.json, endless-number-part2.package.json) into DIR, normally content/levels/numbers.
// The test numbers_package_generated writes them into the build folder and compares them with the checked-in ones.
#include "tools/art/particle_pictures.h"
#include "tools/art/world_backdrop.h"
#include "tools/numbers_package/numeral_templates.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

bool Write(const std::filesystem::path& file, const numbers_package::Json& document) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << art::WithParticlePictures(document).dump(1) << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kidlearn-numbers-package DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const bool ok = Write(dir / "numerals.package.json", numbers_package::NumeralsPackage()) &&
                  Write(dir / "endless-number.package.json",
                        art::InWorld(numbers_package::SkipCountPackage(), "garden")) &&
                  // The bond part carries the same garden: played after the run it lies over the run's own, and
                  // opened alone it still stands in its world.
                  Write(dir / "endless-number-part2.package.json",
                        art::InWorld(numbers_package::NumberBondPackage(), "garden"));
  if (!ok) {
    std::cerr << "kidlearn-numbers-package: cannot write into " << dir.string() << "\n";
    return 1;
  }
  return 0;
}
