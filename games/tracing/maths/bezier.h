#pragma once
// Bezier: the smoothed-path builder of the tracing strokes and lines. Interpolate turns a point list into cubic
// segments through every point (three control points per segment plus one); GetDrawingPoints2 samples them,
// adding points only where a segment bends.
//
// Interpolate(P, s), n = |P|: nothing for n < 2. Point 0 gives P0 and P0 + s(P1 - P0); the last point gives
// Pn-1 - s(Pn-1 - Pn-2) and Pn-1; an inner point i gives P[i] - s t |P[i] - P[i-1]|, P[i], P[i] + s t |P[i+1] - P[i]|
// with t the unit direction from P[i-1] to P[i+1]. curveCount = (control points - 1) / 3 = n - 1.
//
// Drawing points of a segment: its two ends, and the subdivision of (0, 1): the midpoint M of (t0, t1) goes in when
// the ends are at least 0.1 apart and the path bends at M (dot of the unit vectors from M to both ends above
// -0.99), or always at the middle of the segment (t = 0.5); then both halves are subdivided the same way. So a
// straight segment longer than 0.1 gives its ends and its midpoint. Segments after the first drop their first
// point (the previous segment's last).
#include <vector>

#include "engine/math/vector3.h"

class Bezier {
 public:
  void Interpolate(const std::vector<engine::Vector3>& segmentPoints, float scale);
  // A new list: the drawing points of every segment in order.
  std::vector<engine::Vector3> GetDrawingPoints2() const;
  // The same, written into `out` (cleared first; keeps its capacity).
  void GetDrawingPoints2(std::vector<engine::Vector3>& out) const;
  // B(curveIndex, t) over the control points (the origin for a segment that does not exist).
  engine::Vector3 CalculateBezierPoint(int curveIndex, float t) const;

  std::vector<engine::Vector3> controlPoints;
  int curveCount = 0;

 private:
  int Subdivide(int curveIndex, float t0, float t1, std::vector<engine::Vector3>& points, int insertionIndex) const;
};
