/*
 * Plays one dragonfly's animation and flies it out below the screen. MoveToDownScreen only raises
 * a flag; the first Update after it fixes start, goal and time, and the following ones interpolate
 * until the object destroys itself.
 */
#include "games/tracing/dragonfly/sanjaghak.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"

void Sanjaghak::Describe(engine::TypeBuilder<Sanjaghak>& t) {
  t.Field("moveToDownScreen", &Sanjaghak::moveToDownScreen);
  t.Field("target", &Sanjaghak::target);
  t.Field("From", &Sanjaghak::From);
  t.Field("StartTime", &Sanjaghak::StartTime);
  t.Field("TotalTime", &Sanjaghak::TotalTime);
  t.Field("animator", &Sanjaghak::animator);
  t.Method("Play_Animation", &Sanjaghak::Play_Animation);
  t.Method("Stop_Animation", &Sanjaghak::Stop_Animation);
  t.Method("MoveToDownScreen", &Sanjaghak::MoveToDownScreen);
}

// Looked up on first use, so the animation methods also work before Start has run.
engine::Animator* Sanjaghak::TheAnimator() {
  if (animator.Get() == nullptr) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  return animator.Get();
}

// A random flight time makes dragonflies released together leave at different speeds.
void Sanjaghak::Start() { TotalTime = engine::Random::Range(2.0f, 4.0f); }

void Sanjaghak::Play_Animation() {
  if (engine::Animator* own = TheAnimator()) own->SetBool("Play", true);
}

void Sanjaghak::Stop_Animation() {
  if (engine::Animator* own = TheAnimator()) own->SetBool("Play", false);
}

void Sanjaghak::MoveToDownScreen() {
  moveToDownScreen = true;
  // An object without children is removed at once instead of flying.
  if (transform().childCount() == 0) DestroyImmediate(&gameObject());
}

void Sanjaghak::Update() {
  if (!moveToDownScreen) return;
  // An all-zero target means the flight has not been set up yet, so this block runs once, from
  // wherever the dragonfly is at that moment.
  if (target.x == 0.0f && target.y == 0.0f && target.z == 0.0f) {
    const engine::Camera* camera = engine::Camera::main();
    engine::Vector3 bottom = camera != nullptr ? camera->ViewportToWorldPoint({0.5f, 0.0f, 0.0f}) : engine::Vector3{};
    // Three units under the bottom middle of the view: a lower edge at y -5 gives -8.
    target = {bottom.x, bottom.y - 3.0f, 0.0f};
    StartTime = engine::Time::time();
    From = transform().position();
  }
  // With a flight time of 3 s, 1.5 s gives a share of 0.5. A time of zero or less counts as
  // finished, which also avoids the division.
  const float share = TotalTime > 0.0f ? std::clamp((engine::Time::time() - StartTime) / TotalTime, 0.0f, 1.0f) : 1.0f;
  transform().SetPosition(engine::Vector3::Slerp(From, target, share));
  const engine::Vector3 at = transform().position();
  // Depth is left out of the distance. Destruction has to stay the last statement, since the
  // object is gone afterwards.
  if (engine::Vector2{at.x - target.x, at.y - target.y}.magnitude() <= 0.1f) DestroyImmediate(&gameObject());
}
