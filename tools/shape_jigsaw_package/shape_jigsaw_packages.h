#pragma once
// The shape jigsaws' templates (docs/shapes.md): one package per shape, its pieces vertical strips cut from the
// shape's SVG outline (tools/art/shape_outline.h), each with the strip's outline as its collider, and the SVG
// picture of each strip.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace shape_jigsaw_package {

using Json = nlohmann::ordered_json;

inline constexpr int kShapeCount = 10;
// Every shape stands this many units high in its template.
inline constexpr double kShapeHeight = 2.2;
// The narrowest a piece's drawn part may be, in units: 41 pixels on an 800 x 600 screen (67 pixels a unit), over
// the 40 a child's finger needs.
inline constexpr double kNarrowestPiece = 0.62;
// Shape n is cut into 2 + n mod 3 strips, fewer (not under 2) while the shape's part in its narrowest strip would be
// under kNarrowestPiece wide.
int PieceCountOf(int shape, const std::filesystem::path& artFolder);

struct PieceSvg {
  std::string key;   // the picture key, "<shape>-piece-<i>-of-<k>"
  std::string text;  // the SVG file's text
};

struct ShapeJigsaw {
  Json package;                 // levels/shapes/jigsaw-shapes/shape-<n>
  std::vector<PieceSvg> pieces;  // the strips' pictures, drawn as content/art/pieces_folder/<key>.svg
};

// Shape n's template and its strips' pictures, from the shape's SVG named by content/art/pictures.json under
// `artFolder`. Throws std::runtime_error when the table or the SVG cannot be read.
ShapeJigsaw MakeShapeJigsaw(int shape, const std::filesystem::path& artFolder);

// Where the strips' SVG files lie under content/art/.
inline constexpr const char* kPiecesFolder = "shapes/pieces";

}  // namespace shape_jigsaw_package
