#pragma once
// Memorize_ShapeGame_Kharchang_Kharchang: one crab of the crab jigsaw. It carries a bubble (a sprite renderer)
// with one piece on top; its animator's bool "Run" plays the walk. Designer field: KharchangWordDragHobab.

#include "engine/behaviour.h"
#include "engine/transform.h"

class Memorize_ShapeGame_Kharchang_Kharchang : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_ShapeGame_Kharchang_Kharchang, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_ShapeGame_Kharchang_Kharchang>& t) {
    t.Field("KharchangWordDragHobab", &Memorize_ShapeGame_Kharchang_Kharchang::KharchangWordDragHobab);
  }

  engine::Ref<engine::Transform> KharchangWordDragHobab;
};
