#pragma once
// RightPlace: the target slots of one piece of a drag game. Any slot of the list will do; the list order is the
// test order, and a slot stands at most once in one list. selectedRightPlace is the index of the slot taken, -1 while
// the piece is not placed. Designer-set, or made by the game.

#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/ref.h"

#include <vector>

struct RightPlace {
  std::vector<engine::Ref<engine::GameObject>> rightPlace;
  int selectedRightPlace = -1;

  // The number of slots.
  int GetIndex() const { return static_cast<int>(rightPlace.size()); }

  static void Describe(engine::RecordBuilder<RightPlace>& r) {
    r.Field("rightPlace", &RightPlace::rightPlace).Field("selectedRightPlace", &RightPlace::selectedRightPlace);
  }
};
