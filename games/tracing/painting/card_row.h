#pragma once
// CardRow: lays the children of its object out in one row, centred on the object: child i (of n that take part:
// active and not being destroyed) at local x = ((n - 1) / 2 - i) x spacing, y 0, its z kept, so the first card
// stands on the right, where a Persian reader starts. It acts in LateUpdate, every frame, so a card made or
// removed during the frame (a stage's cards come as the old ones go) is in its place before the frame is drawn,
// and a letter flying into a card follows the card's place.
//
// Designer fields: spacing (local units between neighbouring middles). Main thread only.

#include "engine/behaviour.h"
#include "engine/fields.h"

class CardRow : public engine::Behaviour {
  ENGINE_COMPONENT(CardRow, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<CardRow>& t);

  float spacing = 1.0f;

 protected:
  void LateUpdate() override;
};
