#pragma once
// Line: a stroke drawn as a polyline on the object's LineRenderer (line mode), smoothed by the same Bezier path
// algorithm as the curves (one shared builder for every line).
//
// Awake (Init): a new material when none is set, no points, the renderer of the object, a RectTransform placed at
// anchored position (0, 0, 0), and the renderer gets the material and the width multiplier `width`.
// AddPoint(p): z becomes pointZPosition; with two or more points a point closer than offsetBetweenPoints to the last
// one is dropped (the first two always stay); otherwise it is appended and shown. Without a renderer nothing
// happens. BezierInterpolate(s): with two or more points the renderer shows the smoothed polyline of the raw points.
//
// Designer fields: lineRenderer, material, color, width, offsetBetweenPoints, pointZPosition, sortingOrder,
// points, bezierDrawingPoints.
#include <vector>

#include "engine/assets/material.h"
#include "engine/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/rendering/gradient.h"
#include "engine/rendering/line_renderer.h"
#include "games/tracing/maths/bezier.h"

class Line : public engine::Behaviour {
  ENGINE_COMPONENT(Line, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Line>& t);

  void Init();
  void AddPoint(engine::Vector3 point);
  void SetMaterial(engine::MaterialRef value);
  void SetWidth(float value);
  void SetColor(engine::Gradient gradient);
  void SetSortingOrder(int order);
  void BezierInterpolate(float somothness);
  int GetPointsCount() const { return static_cast<int>(points.size()); }
  void Reset();

  // The path builder all lines share.
  static Bezier& SharedBezier();

  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::MaterialRef material;
  engine::Gradient color;
  float width = 1.0f;
  float offsetBetweenPoints = 6.0f;
  float pointZPosition = 0.0f;
  int sortingOrder = 0;
  std::vector<engine::Vector3> points;
  std::vector<engine::Vector3> bezierDrawingPoints;

 protected:
  void Awake() override { Init(); }
};
