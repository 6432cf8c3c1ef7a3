#pragma once
// Memorize_Bingo_Word_Bisim_Click: the button of the word-bingo prototype. BtnCLick (bound to a UI button) starts a
// round when none runs (TargetSpr empty): `Spr` is shuffled (forward, j in [i, count)), the target becomes one of
// its first four pictures (index drawn from [0, 4)), and every card under `PlaceObjects` (child i) shows Spr[i],
// plays "Show" and is switched on. The cards (Memrize_Bingo_Word_On_Obj_Click) end the round. The target is
// neither shown nor spoken, nothing is counted and no level part is involved: the prototype stops there.
//
// Designer data that cannot make a round (no PlaceObjects, fewer than four cards, fewer pictures than cards, an
// empty picture) is logged once (at the first press) and starts nothing.
//
// Fields: Spr, PlaceObjects (designer data), TargetSpr. Entry points: BtnCLick.

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

class Memorize_Bingo_Word_Bisim_Click : public engine::Behaviour {
  ENGINE_COMPONENT(Memorize_Bingo_Word_Bisim_Click, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memorize_Bingo_Word_Bisim_Click>& t);

  // The target is one of this many first pictures of the shuffled list.
  static constexpr int kTargetChoices = 4;

  void BtnCLick();

  std::vector<engine::SpriteRef> Spr;
  engine::Ref<engine::GameObject> PlaceObjects;
  engine::SpriteRef TargetSpr;

 private:
  bool CanDeal();

  bool warned_ = false;
};
