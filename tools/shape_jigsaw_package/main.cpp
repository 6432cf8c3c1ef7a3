// kidlearn-shape_jigsaw-package DIR [--pieces]: writes the shape jigsaws' templates shape-0 .. shape-9 into DIR,
// normally content/levels/shapes/jigsaw-shapes, cut from the shapes of the content's art folder; with --pieces
// also the strips' SVG pictures into content/art/shapes/pieces. The test shape_jigsaw_package_generated writes the
// templates into the build folder and compares; test_tools_shape_jigsaw holds the pictures to the checked-in ones.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/shape_jigsaw_package/shape_jigsaw_packages.h"

int main(int argc, char** argv) {
  using namespace shape_jigsaw_package;
  const bool writePieces = argc == 3 && std::string(argv[2]) == "--pieces";
  if (argc != 2 && !writePieces) {
    std::cerr << "usage: kidlearn-shape_jigsaw-package DIR [--pieces]\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1], art = std::filesystem::path(KIDLEARN_CONTENT_DIR) / "art";
  try {
    std::filesystem::create_directories(dir);
    for (int shape = 0; shape < kShapeCount; ++shape) {
      const ShapeJigsaw made = MakeShapeJigsaw(shape, art);
      std::ofstream(dir / ("shape-" + std::to_string(shape) + ".package.json"), std::ios::binary)
          << made.package.dump(1) << "\n";
      for (const PieceSvg& piece : made.pieces) {
        if (writePieces) std::ofstream(art / kPiecesFolder / (piece.key + ".svg"), std::ios::binary) << piece.text;
      }
    }
  } catch (const std::exception& error) {
    std::cerr << "kidlearn-shape_jigsaw-package: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
