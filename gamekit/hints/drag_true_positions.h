#pragma once
// One drag demonstration of the idle-hint hand (Memorize_HandHelper_OnHandler::DragTruePositions): the hand
// presses at `from` and glides to `to`. When either is missing (never set, or its object destroyed) that
// demonstration skips. `isOnIt` is kept for the games and the data; no behaviour of the hand depends on it.
// Designer fields: from, to, isOnIt.

#include "engine/fields.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace hints {

struct DragTruePositions {
  engine::Ref<engine::Transform> from;
  engine::Ref<engine::Transform> to;
  bool isOnIt = false;

  static void Describe(engine::RecordBuilder<DragTruePositions>& r) {
    r.Name("DragTruePositions")
        .Field("from", &DragTruePositions::from)
        .Field("to", &DragTruePositions::to)
        .Field("isOnIt", &DragTruePositions::isOnIt);
  }
};

}  // namespace hints
