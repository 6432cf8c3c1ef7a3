#pragma once
// The outline of a shape drawn from an SVG file of content/art/ (docs/assets.md), as polygons a content generator
// turns into colliders (a sprite's "outline", docs/content-format.md), and a shape cut into vertical strips.

#include <optional>
#include <string>
#include <vector>

namespace art {

struct Point {
  double x = 0.0;
  double y = 0.0;
};
using Polygon = std::vector<Point>;

struct ShapeOutline {
  double width = 0.0;  // the SVG's viewBox, whose origin is (0, 0)
  double height = 0.0;
  std::string element;  // the drawn element's text as the file has it ("<polygon points=... />")
  std::vector<Polygon> polygons;  // in the SVG's coordinates, y down
};

// The outline of the SVG's shape: its first <polygon>, <rect>, <circle>, <ellipse> or <path> (M, L, H, V, C, A and
// Z, absolute). Curves are flattened: a cubic Bezier into 10 segments, arcs, circles and ellipses at 7.5 degree
// steps (a circle from angle 0, the direction its y grows). Nothing, with *error, for a file it cannot read.
std::optional<ShapeOutline> ReadShapeOutline(const std::string& svgText, std::string* error);

// The part of the polygon between x0 and x1 (x0 < x1), clipped against x0 first, then x1 (Sutherland-Hodgman: a
// concave polygon whose cut falls apart stays one path joined along the cut line). Empty when nothing lies between.
Polygon ClipToStrip(const Polygon& polygon, double x0, double x1);

// The signed area (positive for counter-clockwise in y-up coordinates, i.e. clockwise in y-down ones).
double SignedArea(const Polygon& polygon);

// `count` points spread evenly along the closed polygon's length (y down, as the SVG's), from its topmost point
// (the rightmost of equals), turning left first as the picture is seen.
Polygon PointsAlong(const Polygon& polygon, int count);

}  // namespace art
