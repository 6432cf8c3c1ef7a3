/*
 * Walks the sub-shapes in list order to find the first unfinished one or the one with a given
 * instance id; completion is worked out from that walk on each call, not stored.
 */
#include "games/tracing/model/compound_shape.h"

#include <cstddef>

void CompoundShape::Describe(engine::TypeBuilder<CompoundShape>& t) {
  t.Field("scaleFactor", &CompoundShape::scaleFactor);
  t.Field("shapes", &CompoundShape::shapes);
  t.Field("text", &CompoundShape::text);
}

int CompoundShape::GetCurrentShapeIndex() const {
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    // Missing entries are skipped but still counted: with entry 0 missing and entry 1 unfinished
    // the result is 1, which indexes `shapes` directly.
    const Shape* shape = shapes[i].Get();
    if (shape != nullptr && !shape->completed) return static_cast<int>(i);
  }
  return -1;
}

int CompoundShape::GetShapeIndexByInstanceID(int ID) const {
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Shape* shape = shapes[i].Get();
    if (shape != nullptr && shape->GetInstanceID() == ID) return static_cast<int>(i);
  }
  return -1;
}

bool CompoundShape::IsCompleted() const { return GetCurrentShapeIndex() == -1; }
