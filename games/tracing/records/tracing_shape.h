#pragma once
// TracingShape: one input set of a tracing level: the dragonfly steps (one template per screen) or the letters of
// the letter journey and river games (catalogue records, one per screen, in order). A plain record.
#include <vector>

#include "engine/fields.h"
#include "games/tracing/model/shapes_manager.h"

struct TracingShape {
  std::vector<engine::Prefab> shapes;
  std::vector<ShapesManager::Shape> nativShapes;

  static void Describe(engine::RecordBuilder<TracingShape>& r) {
    r.Field("shapes", &TracingShape::shapes).Field("nativShapes", &TracingShape::nativShapes);
  }
};
