#pragma once
// CompoundShape: several shapes traced one after another (the passes of a letter). IsCompleted is true when every
// sub-shape is completed (also for an empty list); missing entries count as completed.
//
// Designer fields: scaleFactor, shapes, text.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "games/tracing/model/shape.h"

class CompoundShape : public engine::Behaviour {
  ENGINE_COMPONENT(CompoundShape, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<CompoundShape>& t);

  // The first sub-shape that is not completed, or -1.
  int GetCurrentShapeIndex() const;
  // The index of the sub-shape with that instance id, or -1.
  int GetShapeIndexByInstanceID(int ID) const;
  bool IsCompleted() const;

  float scaleFactor = 0.3f;
  std::vector<engine::Ref<Shape>> shapes;
  std::string text;
};
