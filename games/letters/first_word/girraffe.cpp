/*
 * Turns a press into an animation trigger; with no animator set, the press does nothing.
 */
#include "games/letters/first_word/girraffe.h"

void Girraffe::Describe(engine::TypeBuilder<Girraffe>& t) { t.Field("girraffeAnime", &Girraffe::girraffeAnime); }

void Girraffe::OnMouseDown() {
  if (engine::Animator* animator = girraffeAnime.Get()) animator->SetTrigger("Right");
}
