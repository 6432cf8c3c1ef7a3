#pragma once
// Memrize_Bingo_Word_On_Obj_Click: one card of the word-bingo prototype (a sprite renderer, a 2D collider and an
// animation with the clips "Show" and "Hide"). When a press on the card is released (OnMouseUp): a card that shows
// the round's target ends the round (the button's TargetSpr emptied) and every active card under `PlaceObjects`
// plays "Hide"; any other card plays "Hide" alone. HideObjects switches the card off; the card calls it itself on
// the frame after its "Hide" clip has ended (at once without an animation or a "Hide" clip), since the clips here
// carry no events.
//
// Without BtnScript a release hides the card only.
//
// Fields: BtnScript, PlaceObjects (designer data). Entry points: HideObjects.

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

class Memorize_Bingo_Word_Bisim_Click;

class Memrize_Bingo_Word_On_Obj_Click : public engine::Behaviour {
  ENGINE_COMPONENT(Memrize_Bingo_Word_On_Obj_Click, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memrize_Bingo_Word_On_Obj_Click>& t);

  void HideObjects();

  engine::Ref<Memorize_Bingo_Word_Bisim_Click> BtnScript;
  engine::Ref<engine::GameObject> PlaceObjects;

 protected:
  void OnMouseUp() override;
  void Update() override;
  void OnDisable() override;

 private:
  void PlayHide();

  bool hiding_ = false;
};
