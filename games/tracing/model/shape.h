#pragma once
// Shape: one letter or plane shape once instantiated; its strokes (TracingPath) in tracing order.
//
// Awake: `content` defaults to the child named "Content" (the picture), `animator` to the object's own Animator.
// ShowPathNumbers(index): stroke `index` shows its number labels selected and its curve (its point markers can be
// touched); every other stroke shows its labels unselected, and its curve is hidden when the shape keeps priority
// order or the stroke is completed. -1 unselects every label.
// IsCurrentPath(path): true without priority order; false for no path; true for a foreign path or the first
// stroke; otherwise true exactly when every earlier stroke is completed.
//
// Designer fields: tracingPaths, completed, enablePriorityOrder, animator, content, ID.
#include <vector>

#include "engine/behaviour.h"
#include "engine/rendering/animator.h"
#include "engine/transform.h"
#include "games/tracing/model/shapes_manager.h"

class TracingPath;

class Shape : public engine::Behaviour {
  ENGINE_COMPONENT(Shape, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Shape>& t);

  void ShowPathNumbers(int index);
  // The first stroke that is not completed, or -1.
  int GetCurrentPathIndex() const;
  bool IsCurrentPath(const TracingPath* path) const;
  // The stroke's index, or -1 for none or a foreign one.
  int GetPathIndex(const TracingPath* path) const;
  // The current manager's record number ID, or nullptr.
  ShapesManager::Shape* GetShapeFromShapesManager() const;

  std::vector<engine::Ref<TracingPath>> tracingPaths;
  bool completed = false;
  bool enablePriorityOrder = true;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> content;
  int ID = 0;

 protected:
  void Awake() override;
};
