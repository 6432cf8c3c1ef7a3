#pragma once
// Curve: the point markers of a stroke (objects with a 2D collider tagged "Point", in tracing order) and the
// smoothed polyline through them that the hands and characters follow.
//
// Awake hides every marker. Start (InitPoints) shows marker 0 only and moves the owning stroke's first number label
// onto marker 0 and, with two or more markers, its second label onto the last marker. Init builds the polyline
// once: the markers still alive (missing ones are dropped from `points` for good), their world positions, and with
// three or more of them the shared Bezier path of those positions at `smoothness`; centroid = mean x, y (z 0; the
// origin for no points). Later calls do nothing, so moving markers afterwards does not change the polyline.
//
// Designer fields: points, bezierPoints, smoothness, pointColliderRadius, centroid, initialized.
#include <vector>

#include "engine/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/transform.h"
#include "games/tracing/maths/bezier.h"

class Curve : public engine::Behaviour {
  ENGINE_COMPONENT(Curve, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Curve>& t);

  void InitPoints();
  void Init();
  void CalculateBezierPoints();
  const std::vector<engine::Vector3>& GetBezierPoints() const { return bezierPoints; }
  int GetBezierPointsCount() const { return static_cast<int>(bezierPoints.size()); }
  engine::Transform* GetFirstPoint() const;
  engine::Transform* GetLastPoint() const;
  // Activates or deactivates marker pointIndex; an index outside the list is ignored.
  void SetPointActiveValue(bool value, int pointIndex);
  void DisablePoints();
  int PointCount() const { return static_cast<int>(points.size()); }

  // The path builder all curves share (main thread only).
  static Bezier& SharedBezier();

  std::vector<engine::Ref<engine::Transform>> points;
  std::vector<engine::Vector3> bezierPoints;
  float smoothness = 0.3f;
  float pointColliderRadius = 1.0f;
  engine::Vector3 centroid;
  bool initialized = false;

 protected:
  void Awake() override { DisablePoints(); }
  void Start() override { InitPoints(); }
};
