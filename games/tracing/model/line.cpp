/*
 * Collects a stroke's raw points and shows them on a LineRenderer. Init looks up the renderer and
 * has to run before AddPoint accepts anything. The setters remember their value even without a
 * renderer, but Init passes on only the material and width. Smoothed points live in their own
 * list, so smoothing starts from the raw points each time.
 */
#include "games/tracing/model/line.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

#include <memory>

void Line::Describe(engine::TypeBuilder<Line>& t) {
  t.Field("lineRenderer", &Line::lineRenderer);
  t.Field("material", &Line::material);
  t.Field("color", &Line::color);
  t.Field("width", &Line::width);
  t.Field("offsetBetweenPoints", &Line::offsetBetweenPoints);
  t.Field("pointZPosition", &Line::pointZPosition);
  t.Field("sortingOrder", &Line::sortingOrder);
  t.Field("points", &Line::points);
  t.Field("bezierDrawingPoints", &Line::bezierDrawingPoints);
  t.Method("SetWidth", &Line::SetWidth);
  t.Method("SetSortingOrder", &Line::SetSortingOrder);
  t.Method("Reset", &Line::Reset);
}

Bezier& Line::SharedBezier() {
  static Bezier bezier;
  return bezier;
}

void Line::Init() {
  // Called only so that the shared builder is constructed now and not during the first smoothing.
  SharedBezier();
  if (!material) material = std::make_shared<engine::Material>();
  points.clear();
  lineRenderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
  // The cast yields null for a plain Transform, whose position is then left alone.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) rect->SetAnchoredPosition3D({0, 0, 0});
  if (engine::LineRenderer* renderer = lineRenderer.Get()) {
    renderer->SetMaterial(material);
    renderer->SetWidthMultiplier(width);
  }
}

void Line::AddPoint(engine::Vector3 point) {
  engine::LineRenderer* renderer = lineRenderer.Get();
  if (renderer == nullptr) return;
  // Flattened before the distance test, so the incoming depth does not count towards the spacing.
  point.z = pointZPosition;
  // With an offset of 6 and the last point at (0, 0), a point at (3, 4) is 5 away and dropped,
  // while (6, 0) is kept because the comparison is strict.
  if (points.size() >= 2 && engine::Vector3::Distance(point, points.back()) < offsetBetweenPoints) return;
  points.push_back(point);
  // The count grows first so that the new last index exists; earlier positions are not sent again.
  renderer->SetPositionCount(static_cast<int>(points.size()));
  renderer->SetPosition(static_cast<int>(points.size()) - 1, point);
}

void Line::SetMaterial(engine::MaterialRef value) {
  material = std::move(value);
  if (engine::LineRenderer* renderer = lineRenderer.Get()) renderer->SetMaterial(material);
}

void Line::SetWidth(float value) {
  width = value;
  if (engine::LineRenderer* renderer = lineRenderer.Get()) renderer->SetWidthMultiplier(width);
}

void Line::SetColor(engine::Gradient gradient) {
  color = std::move(gradient);
  if (engine::LineRenderer* renderer = lineRenderer.Get()) renderer->SetColorGradient(color);
}

void Line::SetSortingOrder(int order) {
  sortingOrder = order;
  if (engine::LineRenderer* renderer = lineRenderer.Get()) renderer->SetSortingOrder(order);
}

void Line::BezierInterpolate(float somothness) {
  if (points.size() < 2) return;
  Bezier& bezier = SharedBezier();
  bezier.Interpolate(points, somothness);
  bezier.GetDrawingPoints2(bezierDrawingPoints);
  if (engine::LineRenderer* renderer = lineRenderer.Get()) {
    // The smoothed path usually has a different number of points from the raw list, so the count
    // is set anew.
    renderer->SetPositionCount(static_cast<int>(bezierDrawingPoints.size()));
    renderer->SetPositions(bezierDrawingPoints);
  }
}

// Material, width, colour and sorting order stay for the next stroke; bezierDrawingPoints also
// keeps the last smoothed path.
void Line::Reset() {
  if (engine::LineRenderer* renderer = lineRenderer.Get()) renderer->SetPositionCount(0);
  points.clear();
}
