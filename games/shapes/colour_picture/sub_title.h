#pragma once
// SubTitle: the record of one pencil of the colour-the-picture game (ShapesColorGamePart1::titles): its colour
// (carried, applied to nothing), the symbol sprite that marks the colour on the pencil and on its pieces, its
// position in `titles`, the pencil object and the pencil's animator (bool "Selected"). Plain data; the play
// component builds one per colour at the start of play.

#include <utility>

#include "engine/assets/sprite.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/math/color.h"
#include "engine/ref.h"
#include "engine/rendering/animator.h"

struct SubTitle {
  engine::Color color;
  engine::SpriteRef title;
  int index = 0;
  engine::Ref<engine::GameObject> pencil;
  engine::Ref<engine::Animator> animator;

  SubTitle() = default;
  // The animator is the pencil's, when a pencil is given (none when the pencil has none).
  SubTitle(engine::Color colorInp, engine::SpriteRef titleInp, int indexInp, engine::GameObject* pencilInp)
      : color(colorInp), title(std::move(titleInp)), index(indexInp), pencil(pencilInp) {
    if (pencilInp != nullptr) animator = engine::Ref<engine::Animator>(pencilInp->GetComponent<engine::Animator>());
  }

  static void Describe(engine::RecordBuilder<SubTitle>& r) {
    r.Name("SubTitle")
        .Field("color", &SubTitle::color)
        .Field("title", &SubTitle::title)
        .Field("index", &SubTitle::index)
        .Field("pencil", &SubTitle::pencil)
        .Field("animator", &SubTitle::animator);
  }
};
