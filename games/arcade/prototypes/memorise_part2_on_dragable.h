#pragma once
// Memorise_Part2_OnDragable: on each draggable object of the drag-onto-place prototype. When it starts it records
// its object's position as a 2D point (StartPosition); nothing reads it yet.
//
// Fields: StartPosition.

#include "engine/behaviour.h"
#include "engine/math/vector2.h"

class Memorise_Part2_OnDragable : public engine::Behaviour {
  ENGINE_COMPONENT(Memorise_Part2_OnDragable, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorise_Part2_OnDragable>& t) {
    t.Field("StartPosition", &Memorise_Part2_OnDragable::StartPosition);
  }

  engine::Vector2 StartPosition;

 protected:
  void Start() override;
};
