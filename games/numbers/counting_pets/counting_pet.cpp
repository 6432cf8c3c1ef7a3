/*
 * Turns the first press on a sleeping pet into an animation change and one addition to the game's
 * count; the game places the pet and later reads isWakeUp to see whether the floor is done.
 */
#include "games/numbers/counting_pets/counting_pet.h"

#include "engine/rendering/animator.h"

void Memrize_NumbersLoop_Pet::Describe(engine::TypeBuilder<Memrize_NumbersLoop_Pet>& t) {
  t.Field("NumberInsidePet", &Memrize_NumbersLoop_Pet::NumberInsidePet);
  t.Field("OnHandler", &Memrize_NumbersLoop_Pet::OnHandler);
  t.Field("isWakeUp", &Memrize_NumbersLoop_Pet::isWakeUp);
}

void Memrize_NumbersLoop_Pet::SetAnimatorBool(const char* name, bool value) const {
  if (auto* animator = GetComponentInChildren<engine::Animator>()) animator->SetBool(name, value);
}

void Memrize_NumbersLoop_Pet::OnMouseDown() { WakeUp(); }

void Memrize_NumbersLoop_Pet::WakeUp() {
  Memrize_NumbersLoop_OnHandler* game = OnHandler.Get();
  if (game == nullptr || isWakeUp || game->Loopig) return;
  for (const char* sleep : {"Sleep1", "Sleep2", "Sleep3", "Sleep4"}) SetAnimatorBool(sleep, false);
  if (auto* animator = GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Jump");
  // Set before PlaySoundNum, which checks the floor at once when a count has no clip: the last pet
  // would still look asleep there and the floor would not end.
  isWakeUp = true;
  game->PlaySoundNum(NumberInsidePet);
}
