#pragma once
// LineMesh: a line renderer's triangles in world space, ready to be projected and drawn.
//
// - One quad per segment (`loop` adds the closing one), as wide as GetWidthAt and coloured by the gradient at
//   each end, times the material's colour. t runs over the points by index (point i of n segments: i / n).
// - Texture (`textured`: the material names a picture that loaded): u along the line by the texture mode, then
//   times textureScale.x plus textureOffset.x; v 0..1 across the width (the line's left side is the picture's
//   top). Stretch: u 0..1 by length over the whole line; Tile: one picture per world unit of length;
//   DistributePerSegment: 0..1 over the whole line, an equal share per segment; RepeatPerSegment: 0..1 on each
//   segment. The renderer cannot wrap a picture, so a quad is cut where u crosses a whole number and each piece
//   takes its own part of the picture (at most kMaxPiecesPerSegment pieces; a longer run is stretched).
// - numCapVertices > 0 (an open line): a half-disc fan at each end, that many arc points between the two sides.
//   numCornerVertices > 0: at each joint a fan on the outer side of the turn closes the gap between the two
//   quads. Fans take the colour at their point and the picture's middle row at that point's u.

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine

namespace backend {

struct LineVertex {
  engine::Vector3 position;
  engine::Color colour;
  engine::Vector2 uv;  // v down, as the picture's rows
};

struct LineMesh {
  static constexpr int kMaxPiecesPerSegment = 256;
  std::vector<LineVertex> vertices;
  std::vector<int> indices;
  std::vector<engine::Vector3> points;  // scratch: the line's points in world space
  std::vector<float> along;             // scratch: u at each point
};

// Fills `mesh` (cleared first) for `line`; `material` may be null (white, no picture).
void BuildLineMesh(const engine::LineRenderer& line, const engine::Material* material, bool textured,
                   LineMesh& mesh);

}  // namespace backend
