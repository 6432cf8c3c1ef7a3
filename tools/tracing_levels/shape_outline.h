#pragma once
// The outline of a shape's picture, read from its SVG file under content/art/ (the simple forms the shapes are
// drawn with: rect, circle, polygon, and a path of absolute M, L, C, A and Z), so the dragonflies can stand on it.
#include <string>
#include <vector>

namespace tracing_levels {

struct OutlinePoint {
  double x = 0;
  double y = 0;
};

struct ShapeOutline {
  double width = 0;  // the SVG's view box
  double height = 0;
  std::vector<OutlinePoint> points;  // the closed outline as a dense polyline, in view-box units (y down)
};

// The first shape element of the file; no points when it cannot be read.
ShapeOutline ReadShapeOutline(const std::string& svgFile);

// `count` points spread evenly along the outline's length, from its topmost point, turning left first (as the
// picture is seen).
std::vector<OutlinePoint> PointsAlong(const ShapeOutline& outline, int count);

}  // namespace tracing_levels
