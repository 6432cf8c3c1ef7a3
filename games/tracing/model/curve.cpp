/*
 * Turns a stroke's markers into a polyline and switches the markers on and off. Showing markers
 * and placing labels is independent of building the polyline, which Init does from the markers'
 * world positions at that moment. Both work on `points`, and the build compacts that list, so a
 * marker index taken before it may mean another marker afterwards.
 */
#include "games/tracing/model/curve.h"

#include "engine/game_object.h"
#include "games/tracing/maths/fill_rules.h"
#include "games/tracing/model/tracing_path.h"

#include <cstddef>

void Curve::Describe(engine::TypeBuilder<Curve>& t) {
  t.Field("points", &Curve::points);
  t.Field("bezierPoints", &Curve::bezierPoints);
  t.Field("smoothness", &Curve::smoothness);
  t.Field("pointColliderRadius", &Curve::pointColliderRadius);
  t.Field("centroid", &Curve::centroid);
  t.Field("initialized", &Curve::initialized);
  t.Method("Init", &Curve::Init);
  t.Method("InitPoints", &Curve::InitPoints);
  t.Method("DisablePoints", &Curve::DisablePoints);
}

// Each interpolation reuses this one builder, so a curve must copy its result out before another
// curve interpolates.
Bezier& Curve::SharedBezier() {
  static Bezier bezier;
  return bezier;
}

void Curve::InitPoints() {
  for (std::size_t i = 0; i < points.size(); ++i) SetPointActiveValue(i == 0, static_cast<int>(i));
  TracingPath* path = GetComponentInParent<TracingPath>(true);
  if (path == nullptr) return;
  const engine::Transform* first = GetFirstPoint();
  if (engine::Transform* label = path->firstNumber.Get(); label != nullptr && first != nullptr) {
    label->SetPosition(first->position());
  }
  // A single marker leaves the second label where it was instead of stacking both labels on one
  // spot.
  if (points.size() >= 2) {
    const engine::Transform* last = GetLastPoint();
    if (engine::Transform* label = path->secondNumber.Get(); label != nullptr && last != nullptr) {
      label->SetPosition(last->position());
    }
  }
}

void Curve::Init() {
  // The flag is also a described field, so a curve that arrives with it set keeps its stored
  // polyline. Calling CalculateBezierPoints directly rebuilds regardless.
  if (initialized) return;
  CalculateBezierPoints();
  initialized = true;
}

void Curve::CalculateBezierPoints() {
  bezierPoints.clear();
  std::vector<engine::Ref<engine::Transform>> alive;
  alive.reserve(points.size());
  for (const auto& point : points) {
    if (point.Get() != nullptr) alive.push_back(point);
  }
  // Missing markers are gone from here on, which is why the next loop can dereference without a
  // check.
  points = std::move(alive);
  for (const auto& point : points) bezierPoints.push_back(point.Get()->position());
  // Two markers give just their two positions. From three on, the vector first supplies the raw
  // positions and then receives the path, so its size need not match the marker count.
  if (bezierPoints.size() >= 3) {
    Bezier& bezier = SharedBezier();
    bezier.Interpolate(bezierPoints, smoothness);
    bezier.GetDrawingPoints2(bezierPoints);
  }
  centroid = tracing::Centroid(bezierPoints);
}

engine::Transform* Curve::GetFirstPoint() const { return points.empty() ? nullptr : points.front().Get(); }
engine::Transform* Curve::GetLastPoint() const { return points.empty() ? nullptr : points.back().Get(); }

void Curve::SetPointActiveValue(bool value, int pointIndex) {
  // The check is made on the signed value, so -1 is rejected before the cast could turn it into a
  // huge index.
  if (pointIndex < 0 || pointIndex >= static_cast<int>(points.size())) return;
  if (engine::Transform* point = points[static_cast<std::size_t>(pointIndex)].Get()) {
    point->gameObject().SetActive(value);
  }
}

void Curve::DisablePoints() {
  for (const auto& point : points) {
    if (engine::Transform* p = point.Get()) p->gameObject().SetActive(false);
  }
}
