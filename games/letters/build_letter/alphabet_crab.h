#pragma once
// Memorize_AlphabetGame_Kharchang_Kharchang: one crab of the crab build-the-letter game. KharchangWordDragHobab:
// the bubble on its back that carries a part. The crab's animator has the bool "Run" (walking).

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/transform.h"

class Memorize_AlphabetGame_Kharchang_Kharchang : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_AlphabetGame_Kharchang_Kharchang, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_AlphabetGame_Kharchang_Kharchang>& t) {
    t.Field("KharchangWordDragHobab", &Memorize_AlphabetGame_Kharchang_Kharchang::KharchangWordDragHobab);
  }

  engine::Ref<engine::Transform> KharchangWordDragHobab;
};
