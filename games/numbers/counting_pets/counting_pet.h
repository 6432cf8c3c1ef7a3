#pragma once
// Memrize_NumbersLoop_Pet: one tappable pet of the counting-pets game (a single pet adds 1, a pack of ten 10).
// A press on its collider, while it sleeps and the building stands still: its animator's "Sleep1" .. "Sleep4" off
// and "Jump" fired, the pet awake, and the game says the new running count (PlaySoundNum(NumberInsidePet)).
// The animator is the pet's own or its first child's.
//
// Fields: NumberInsidePet, OnHandler (set by the game when it places the pet), isWakeUp.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "games/numbers/counting_pets/counting_pets_game.h"

class Memrize_NumbersLoop_Pet : public engine::Behaviour {
  ENGINE_COMPONENT(Memrize_NumbersLoop_Pet, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Memrize_NumbersLoop_Pet>& t);

  // What a press does (OnMouseDown calls it).
  void WakeUp();
  // Sets one animator bool on the pet (no animator: nothing).
  void SetAnimatorBool(const char* name, bool value) const;

  int NumberInsidePet = 1;
  engine::Ref<Memrize_NumbersLoop_OnHandler> OnHandler;
  bool isWakeUp = false;

 protected:
  void OnMouseDown() override;
};
