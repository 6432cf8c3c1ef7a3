/*
 * Drives one hole's item through its animator and keeps isOut in step with the "Spawn" flag.
 * Assign raises the item, and either Get_Down or Correct_Choose ends its turn. For the flight,
 * Correct_Choose takes `hobab` over from the animator, then hands it back and starts the game's
 * MakeAllGetDown.
 */
#include "games/shapes/laser_ship/hole.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/time.h"
#include "games/shapes/laser_ship/space_trace.h"

void Hole::Describe(engine::TypeBuilder<Hole>& t) {
  t.Field("pass", &Hole::pass);
  t.Field("isCorrectOne", &Hole::isCorrectOne);
  t.Field("isOut", &Hole::isOut);
  t.Field("spriteRenderer", &Hole::spriteRenderer);
  t.Field("animator", &Hole::animator);
  t.Field("hobab", &Hole::hobab);
  t.Method("Get_Out", &Hole::Get_Out);
  t.Method("Get_Down", &Hole::Get_Down);
}

void Hole::Awake() { Game(); }

SpaceTrace* Hole::Game() {
  if (pass.Get() == nullptr) pass = engine::Ref<SpaceTrace>(engine::Object::FindObjectOfType<SpaceTrace>());
  return pass.Get();
}

void Hole::Assign(engine::SpriteRef inp, engine::Vector3 inp1) {
  if (engine::SpriteRenderer* picture = spriteRenderer.Get()) {
    picture->SetSprite(std::move(inp));
    if (inp1 != engine::Vector3::zero) picture->transform().SetLocalScale(inp1);
  }
  Get_Out();
}

void Hole::Get_Out() {
  if (engine::Animator* a = animator.Get()) a->SetBool("Spawn", true);
  isOut = true;
}

void Hole::Get_Down() {
  if (engine::Animator* a = animator.Get()) {
    a->SetTrigger("NotCorrect");
    a->SetBool("Spawn", false);
  }
  isOut = false;
}

engine::Routine Hole::Correct_Choose(engine::Vector3 inp) {
  engine::Animator* a = animator.Get();
  if (a != nullptr) a->SetBool("Spawn", false);
  isOut = false;
  const float startTime = engine::Time::time();
  engine::Transform* flying = hobab.Get();
  if (flying != nullptr) {
    const engine::Vector3 startPosition = flying->position();
    const engine::Vector3 startScale = flying->localScale();
    // The hole's states animate the position and scale of `hobab`, so an enabled animator would
    // compete with the values written in the loop.
    if (a != nullptr) a->SetEnabled(false);
    while (true) {
      co_await engine::WaitForEndOfFrame{};
      // Fetched again after each wait, since the object may be destroyed while the routine is
      // suspended. Leaving by break still reaches the animator's restart below.
      flying = hobab.Get();
      if (flying == nullptr) break;
      // Elapsed seconds serve directly as the share because the flight lasts one second: after
      // 0.25 s `hobab` is a quarter of the way along and at three quarters of its starting scale.
      const float share = std::min(1.0f, engine::Time::time() - startTime);
      flying->SetPosition(engine::Vector3::Lerp(startPosition, inp, share));
      flying->SetLocalScale(engine::Vector3::Lerp(startScale, engine::Vector3::zero, share));
      if (flying->position() == inp && flying->localScale() == engine::Vector3::zero) break;
    }
  }
  if (engine::Animator* again = animator.Get()) {
    again->SetEnabled(true);
    again->Rebind();
  }
  // Started on the game object's component, so the routine belongs to the game and not to this
  // hole.
  if (SpaceTrace* game = Game()) game->StartCoroutine(game->MakeAllGetDown());
}
