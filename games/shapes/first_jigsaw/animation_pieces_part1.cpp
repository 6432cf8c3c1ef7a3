/*
 * Moves a puzzle piece with two flags that Update reads each frame, one for the hop and one for
 * the glide. The Set methods choose the target and raise a flag, and timed routines then switch
 * from hop to glide or finish the glide. Other code may clear setAnim2 to take the piece over.
 */
#include "games/shapes/first_jigsaw/animation_pieces_part1.h"

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace {
constexpr float kSame = 1e-5f;
}  // namespace

void AnimationPiecesPart1::Describe(engine::TypeBuilder<AnimationPiecesPart1>& t) {
  t.Field("setAnim", &AnimationPiecesPart1::setAnim);
  t.Field("setAnim2", &AnimationPiecesPart1::setAnim2);
  t.Field("speedAnim", &AnimationPiecesPart1::speedAnim);
  t.Field("Destination", &AnimationPiecesPart1::Destination);
  t.Field("anim1Destination", &AnimationPiecesPart1::anim1Destination);
  t.Method("SetAnimEnterScene", &AnimationPiecesPart1::SetAnimEnterScene);
  t.Method("SetAnimExitScene", &AnimationPiecesPart1::SetAnimExitScene);
}

void AnimationPiecesPart1::Update() {
  if (setAnim) {
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), anim1Destination, speedAnim));
    if (engine::Vector3::Distance(transform().position(), anim1Destination) < kSame) setAnim = false;
  }
  if (setAnim2) {
    engine::GameObject* target = Destination.Get();
    // The target can vanish during a glide; the piece then stays where it is.
    if (target == nullptr) {
      setAnim2 = false;
      return;
    }
    const engine::Vector3 to = target->transform().position();
    // Raising the remainder to the frame time makes the steps multiply out evenly: two frames of
    // 0.5 s each leave 0.1 of the way, together 0.01, the same as one frame of 1 s.
    const float share = 1.0f - std::pow(kGlideLeftAfterASecond, engine::Time::deltaTime());
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), to, share));
    if (engine::Vector3::Distance(transform().position(), to) < kSame) setAnim2 = false;
  }
}

void AnimationPiecesPart1::SetAnimEnterScene(engine::GameObject* Des) {
  Destination = engine::Ref<engine::GameObject>(Des);
  setAnim2 = true;
  // Must come before the new routines start, or it would stop them too; it also keeps an older
  // timer from cutting this glide short.
  StopAllCoroutines();
  StartCoroutine(SampleAnim());
  StartCoroutine(enableCollider());
}

void AnimationPiecesPart1::SetAnimExitScene(engine::GameObject* Des) {
  Destination = engine::Ref<engine::GameObject>(Des);
  setAnim = true;
  StopAllCoroutines();
  const engine::Vector3 at = transform().position();
  // At the default speedAnim and 60 frames per second, the 36 frames before NextAnim leave about
  // 0.48 of the way (0.98 to the power 36), so the hop is normally cut off before this point.
  anim1Destination = {at.x - 1.0f, at.y + 3.0f, 0.0f};
  StartCoroutine(NextAnim());
}

// After one second the easing still leaves about 1 percent of the way, which this jump closes.
// With setAnim2 already cleared the piece is not moved, so a dragged piece stays with the finger.
void AnimationPiecesPart1::EndGlide() {
  if (setAnim2 && Destination.Get() != nullptr) transform().SetPosition(Destination->transform().position());
  setAnim2 = false;
}

engine::Routine AnimationPiecesPart1::SampleAnim() {
  co_await engine::WaitForSeconds(1.0f);
  EndGlide();
}

engine::Routine AnimationPiecesPart1::enableCollider() {
  co_await engine::WaitForSeconds(2.0f);
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
}

engine::Routine AnimationPiecesPart1::NextAnim() {
  co_await engine::WaitForSeconds(0.6f);
  setAnim = false;
  setAnim2 = true;
  co_await engine::WaitForSeconds(1.0f);
  EndGlide();
}
