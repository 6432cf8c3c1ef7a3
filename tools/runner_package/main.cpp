// kidlearn-runner-package DIR: writes the runners' packages (tools/runner_package/runner_packages.h) into DIR,
// normally content/levels/arcade/runner. The test runner_package_generated writes them into the build folder and
// compares them with the checked-in ones.
#include "tools/art/particle_pictures.h"
#include "tools/art/world_backdrop.h"
#include "tools/runner_package/runner_packages.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kidlearn-runner-package DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string prefix = runner_package::kPrefix;
  for (const auto& [key, document] : runner_package::AllPackages()) {
    std::ofstream out(dir / (key.substr(prefix.size()) + ".package.json"), std::ios::binary | std::ios::trunc);
    // The gift runner's two scenery tiles start at the view's middle, so a meadow stands behind the left edge of
    // a screen wider than 16:9 until they scroll over it.
    const bool gifts = key.find("/gift-runner-") != std::string::npos;
    out << art::WithParticlePictures(gifts ? art::InWorld(document, "meadow") : document).dump(1) << "\n";
    if (!out) {
      std::cerr << "kidlearn-runner-package: cannot write into " << dir.string() << "\n";
      return 1;
    }
  }
  return 0;
}
