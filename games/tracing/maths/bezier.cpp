/*
 * Builds a smooth curve through given points and flattens it into a polyline. Interpolate must
 * come first, since it fills controlPoints and curveCount, which the sampling reads. Neighbouring
 * segments share a control point, so segment c starts at index 3c. Sampling walks the segments in
 * order and lets Subdivide add points recursively between the two ends of each.
 */
#include "games/tracing/maths/bezier.h"

#include <cmath>
#include <cstddef>

namespace {
constexpr float kMinimumSqrDistance = 0.01f;
constexpr float kDivisionThreshold = -0.99f;
}  // namespace

void Bezier::Interpolate(const std::vector<engine::Vector3>& segmentPoints, float scale) {
  using engine::Vector3;
  // Cleared before the size check, so a list that is too short leaves an empty curve and not the
  // previous one.
  controlPoints.clear();
  curveCount = 0;
  const std::size_t n = segmentPoints.size();
  if (n < 2) return;
  // The two end points give two control points each and an inner point gives three: 2 + 2 + 3(n -
  // 2) = 3n - 2. For n = 3 that is 7 points and (7 - 1) / 3 = 2 segments.
  controlPoints.reserve(3 * n - 2);
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 p = segmentPoints[i];
    if (i == 0) {
      controlPoints.push_back(p);
      controlPoints.push_back(p + (segmentPoints[1] - p) * scale);
    } else if (i == n - 1) {
      controlPoints.push_back(p - (p - segmentPoints[i - 1]) * scale);
      controlPoints.push_back(p);
    } else {
      const Vector3 previous = segmentPoints[i - 1];
      const Vector3 next = segmentPoints[i + 1];
      const Vector3 tangent = (next - previous).normalized();
      // Both handles of an inner point lie on one line through it, so the curve passes without a
      // corner. Their lengths follow the distance to the neighbour on their own side, which keeps
      // a short segment from getting the long handle of a long one.
      controlPoints.push_back(p - tangent * (scale * (p - previous).magnitude()));
      controlPoints.push_back(p);
      controlPoints.push_back(p + tangent * (scale * (next - p).magnitude()));
    }
  }
  curveCount = static_cast<int>((controlPoints.size() - 1) / 3);
}

engine::Vector3 Bezier::CalculateBezierPoint(int curveIndex, float t) const {
  const std::size_t first = static_cast<std::size_t>(curveIndex) * 3;
  // A negative index wraps to a huge value in the cast above, but the sign test rejects it before
  // first is used. With 4 control points only segment 0 passes, as 0 + 3 < 4.
  if (curveIndex < 0 || first + 3 >= controlPoints.size()) return {};
  const float u = 1.0f - t;
  const float tt = t * t;
  const float uu = u * u;
  return controlPoints[first] * (uu * u) + controlPoints[first + 1] * (3.0f * uu * t) +
         controlPoints[first + 2] * (3.0f * u * tt) + controlPoints[first + 3] * (tt * t);
}

std::vector<engine::Vector3> Bezier::GetDrawingPoints2() const {
  std::vector<engine::Vector3> out;
  GetDrawingPoints2(out);
  return out;
}

void Bezier::GetDrawingPoints2(std::vector<engine::Vector3>& out) const {
  out.clear();
  std::vector<engine::Vector3> segment;
  for (int c = 0; c < curveCount; ++c) {
    segment.clear();
    segment.push_back(CalculateBezierPoint(c, 0.0f));
    segment.push_back(CalculateBezierPoint(c, 1.0f));
    Subdivide(c, 0.0f, 1.0f, segment, 1);
    // The first point of a later segment equals the last of the one before; skipping it avoids a
    // zero-length step in the polyline.
    out.insert(out.end(), segment.begin() + (c == 0 ? 0 : 1), segment.end());
  }
}

// Inserts the points between t0 and t1 in curve order and returns how many it added;
// insertionIndex is the position of the first one. The caller needs the count to shift its own
// position: if the left half adds 2 points from index 1, the middle goes in at 3 and the right
// half starts at 4.
int Bezier::Subdivide(int curveIndex, float t0, float t1, std::vector<engine::Vector3>& points,
                      int insertionIndex) const {
  using engine::Vector3;
  const Vector3 left = CalculateBezierPoint(curveIndex, t0);
  const Vector3 right = CalculateBezierPoint(curveIndex, t1);
  // Compares squared lengths, so 0.01 means a distance of 0.1. This also ends the recursion once
  // the pieces get short.
  if (Vector3::SqrDistance(left, right) < kMinimumSqrDistance) return 0;
  const float mid = (t0 + t1) * 0.5f;
  const Vector3 middle = CalculateBezierPoint(curveIndex, mid);
  // On a straight piece the two unit vectors point in opposite directions and the dot is about -1;
  // a bend raises it above the threshold. The test on mid forces a split at the first level, where
  // a symmetric S-shape could look straight from its middle.
  const float dot = Vector3::Dot((left - middle).normalized(), (right - middle).normalized());
  if (dot > kDivisionThreshold || std::fabs(mid - 0.5f) < 0.0001f) {
    int added = Subdivide(curveIndex, t0, mid, points, insertionIndex);
    points.insert(points.begin() + insertionIndex + added, middle);
    ++added;
    added += Subdivide(curveIndex, mid, t1, points, insertionIndex + added);
    return added;
  }
  return 0;
}
