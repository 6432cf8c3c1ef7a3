// kidlearn-colour_picture-package DIR: writes the colour-the-picture packages (colour-picture-words, -sums and
// -shapes .package.json) into DIR, normally content/levels/shapes. The test colour_picture_package_generated
// writes them into the build folder and compares them with the checked-in ones.
#include "tools/art/world_backdrop.h"
#include "tools/colour_picture_package/colour_picture_packages.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kidlearn-colour_picture-package DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const colour_picture_package::TermPackage& package : colour_picture_package::ColourPicturePackages()) {
    std::ofstream out(dir / package.file, std::ios::binary | std::ios::trunc);
    out << art::InWorld(package.document, "art-room").dump(1) << "\n";
    if (!out) {
      std::cerr << "kidlearn-colour_picture-package: cannot write " << (dir / package.file).string() << "\n";
      return 1;
    }
  }
  return 0;
}
