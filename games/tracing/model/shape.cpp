/*
 * Works out which stroke of a shape may be traced and shows labels and markers to match. Progress
 * is read from each stroke's `completed` flag at every query; nothing here sets that flag or the
 * shape's own. The ID ties the shape to its record in the current manager.
 */
#include "games/tracing/model/shape.h"

#include "engine/game_object.h"
#include "games/tracing/model/compound_shape.h"
#include "games/tracing/model/curve.h"
#include "games/tracing/model/tracing_path.h"

#include <cstddef>

void Shape::Describe(engine::TypeBuilder<Shape>& t) {
  t.Field("tracingPaths", &Shape::tracingPaths);
  t.Field("completed", &Shape::completed);
  t.Field("enablePriorityOrder", &Shape::enablePriorityOrder);
  t.Field("animator", &Shape::animator);
  t.Field("content", &Shape::content);
  t.Field("ID", &Shape::ID);
  t.Method("ShowPathNumbers", &Shape::ShowPathNumbers);
}

void Shape::Awake() {
  // A reference assigned in the content wins; the lookup only fills an empty one.
  if (content.Get() == nullptr) content = engine::Ref<engine::Transform>(transform().Find("Content"));
  if (animator.Get() == nullptr) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void Shape::ShowPathNumbers(int index) {
  for (std::size_t i = 0; i < tracingPaths.size(); ++i) {
    TracingPath* path = tracingPaths[i].Get();
    if (path == nullptr) continue;
    Curve* curve = path->curve.Get();
    if (static_cast<int>(i) == index) {
      path->SetNumbersStatus(true);
      if (curve != nullptr) curve->gameObject().SetActive(true);
    } else {
      path->SetNumbersStatus(false);
      // Without priority order an unfinished stroke can be started at any time, so its curve is
      // left in its present state, neither hidden nor activated.
      if (curve != nullptr && (enablePriorityOrder || path->completed)) curve->gameObject().SetActive(false);
    }
  }
}

int Shape::GetCurrentPathIndex() const {
  for (std::size_t i = 0; i < tracingPaths.size(); ++i) {
    const TracingPath* path = tracingPaths[i].Get();
    if (path != nullptr && !path->completed) return static_cast<int>(i);
  }
  return -1;
}

bool Shape::IsCurrentPath(const TracingPath* path) const {
  if (!enablePriorityOrder) return true;
  if (path == nullptr) return false;
  const int index = GetPathIndex(path);
  // Covers 0 and the -1 of a foreign stroke, neither of which has earlier strokes to wait for.
  if (index <= 0) return true;
  for (int i = 0; i < index; ++i) {
    const TracingPath* earlier = tracingPaths[static_cast<std::size_t>(i)].Get();
    // With stroke 0 completed and stroke 1 not, asking about stroke 2 stops here at i = 1. A
    // missing stroke does not block later ones.
    if (earlier != nullptr && !earlier->completed) return false;
  }
  return true;
}

int Shape::GetPathIndex(const TracingPath* path) const {
  // Without this check a null path would match the first missing entry, since both compare as
  // null.
  if (path == nullptr) return -1;
  for (std::size_t i = 0; i < tracingPaths.size(); ++i) {
    if (tracingPaths[i].Get() == path) return static_cast<int>(i);
  }
  return -1;
}

ShapesManager::Shape* Shape::GetShapeFromShapesManager() const {
  ShapesManager* manager = ShapesManager::GetCurrentShapesManager();
  if (manager == nullptr || ID < 0 || ID >= static_cast<int>(manager->shapes.size())) return nullptr;
  // Points into the manager's vector, so it must not be kept across a change to that list.
  return &manager->shapes[static_cast<std::size_t>(ID)];
}
