#pragma once
// One tap target of the idle-hint hand (Memorize_HandHelper_OnHandler::TapTruePositions): the hand shows its tap
// gesture at `pos`. A missing `pos` (never set, or its object destroyed) makes that demonstration skip.
// `isOnIt` is kept for the games and the data; no behaviour of the hand depends on it.
// Designer fields: pos, isOnIt.

#include "engine/fields.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace hints {

struct TapTruePositions {
  engine::Ref<engine::Transform> pos;
  bool isOnIt = false;

  static void Describe(engine::RecordBuilder<TapTruePositions>& r) {
    r.Name("TapTruePositions").Field("pos", &TapTruePositions::pos).Field("isOnIt", &TapTruePositions::isOnIt);
  }
};

}  // namespace hints
