#pragma once
// TracingPath: one stroke of a shape. Its object is named "<word>-<from>-<to>"; it has a direct child tagged
// "Fill" with the filled Image that grows as the child traces, a Curve of point markers below it, a first (and
// maybe a second) number label, and in line mode a Line.
//
// Awake: `from` / `to` from the object's name (a name that does not carry two decimal numbers gives 0 for the
// missing ones and one warning), `shape` the nearest Shape above, `curve` the first Curve below, `fillImage` the
// image of the direct child tagged "Fill"; fill 0, tracedPoints 0.
// Start: the line template of the registered ReferenceTracing, CreateNewLine (line mode only), and the second and
// then the first number label move to the stroke's parent (world pose kept) as its last children.
//
// Fill routines (a stroke runs at most one; the controller stops them when the finger touches the stroke):
// AutoFill adds 0.02 every 0.001 s until the fill is 1 (nothing when it is already about 1); the release fill
// that Reset starts takes 0.02 off every 0.005 s until it is 0.
// Reset: line cleared, tracedPoints 0, only marker 0 active, labels shown, not completed, labels selected when the
// shape has no priority order, then the release fill. OnComplete: labels hidden; in line mode the line is redrawn
// through the markers (a one-marker Point stroke gives two equal points) and smoothed with the curve's smoothness.
//
// Designer fields: completed, linePrefab, fillMethod, completeOffset, firstNumber, secondNumber, shape, curve,
// fillImage, tracedPoints, line, from, to.
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "games/tracing/model/curve.h"
#include "games/tracing/model/line.h"

class Shape;

class TracingPath : public engine::Behaviour {
  ENGINE_COMPONENT(TracingPath, engine::Behaviour)

 public:
  enum class FillMethod { Radial = 0, Linear = 1, Point = 2 };
  ENGINE_ENUM_NAMES_IN_CLASS(FillMethod, {FillMethod::Radial, "Radial"}, {FillMethod::Linear, "Linear"},
                             {FillMethod::Point, "Point"})

  static void Describe(engine::TypeBuilder<TracingPath>& t);

  void CreateNewLine();
  void SetUpLineWidth();
  void AutoFill();
  void Reset();
  void OnComplete();
  void DisableCurrentPoint();
  void EnableCurrentPoint();
  void SetNumbersStatus(bool status);
  void SetNumbersVisibility(bool visible);

  // The fill image's amount (0 without an image).
  float FillAmount() const;
  void SetFillAmount(float amount);
  int MarkerCount() const;

  bool completed = false;
  engine::Prefab linePrefab;
  FillMethod fillMethod = FillMethod::Radial;
  float completeOffset = 0.85f;
  engine::Ref<engine::Transform> firstNumber;
  engine::Ref<engine::Transform> secondNumber;
  engine::Ref<Shape> shape;
  engine::Ref<Curve> curve;
  engine::Ref<engine::Image> fillImage;
  int tracedPoints = 0;
  engine::Ref<Line> line;
  int from = 0;
  int to = 0;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine AutoFillRoutine();
  engine::Routine ReleaseFillRoutine();
  bool PriorityOrder() const;
};
