/*
 * Takes one item from tap to drop. OnMouseDown starts the glide, SetWordToCenterScreen ends it by
 * setting CanDrag, Update then follows the pointer and judges the release, and NewLoop celebrates
 * and calls the game's SetNextGift. IsInCenter blocks further taps and CanDrag opens dragging;
 * SetNextGift clears IsInCenter when it reuses the item. The game object supplies camera, clips
 * and hand helper, so OnHandler must be set first.
 */
#include "games/arcade/gift_runner/memorize_runner_loop_word_handler.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics/physics2d.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "gamekit/audio_manager.h"
#include "games/arcade/gift_runner/gift_runner_rules.h"
#include "games/arcade/gift_runner/memorize_runner_loop_on_handler.h"

namespace {

constexpr int kHandWait = 7;

// Leaves z out because the glide's target lies on the camera's near plane, at another depth than
// the item.
float SqrDistance2D(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

void PlayEffect(const engine::AudioClipRef& clip) {
  if (auto* audio = Game::Asset::AudioManager::Instance(); audio != nullptr && clip) audio->PlaySFXClip(clip, true);
}

void Speak(const engine::AudioClipRef& clip) {
  if (auto* audio = Game::Asset::AudioManager::Instance(); audio != nullptr && clip) {
    audio->PlayDialogue(clip, false, false);
  }
}

engine::Animator* PetAnimator(const engine::Ref<engine::Transform>& pet) {
  return pet ? pet->gameObject().GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void Memorize_RunnerLoop_WordHandler::Describe(engine::TypeBuilder<Memorize_RunnerLoop_WordHandler>& t) {
  using W = Memorize_RunnerLoop_WordHandler;
  t.Field("OnHandler", &W::OnHandler);
  t.Field("JanivarTransform", &W::JanivarTransform);
  t.Field("SatlTransform", &W::SatlTransform);
  t.Field("CenterPosition", &W::CenterPosition);
  t.Field("boxCollider2D", &W::boxCollider2D);
  t.Field("IsTrueOne", &W::IsTrueOne);
  t.Field("CanDrag", &W::CanDrag);
  t.Field("IsInCenter", &W::IsInCenter);
  t.Field("DragStart", &W::DragStart);
  t.Field("mousePos", &W::mousePos);
  t.Field("touchPos", &W::touchPos);
}

// The level item belongs to the pet, the wrong one to the current bin. A null target makes Update
// refuse the drop.
engine::Transform* Memorize_RunnerLoop_WordHandler::Target() const {
  return IsTrueOne ? JanivarTransform.Get() : SatlTransform.Get();
}

void Memorize_RunnerLoop_WordHandler::OnMouseDown() {
  Memorize_RunnerLoop_OnHandler* game = OnHandler.Get();
  if (IsInCenter || game == nullptr) return;
  if (engine::Transform* slot = transform().parent()) {
    if (auto* effect = slot->gameObject().GetComponentInChildren<engine::ParticleSystem>()) {
      effect->gameObject().SetActive(false);
    }
  }
  StartCoroutine(SetWordToCenterScreen());
  // Set at the tap, not only at the glide's end, so that a second tap cannot start a second glide.
  IsInCenter = true;
  Speak(game->ItemName(IsTrueOne));
}

engine::Routine Memorize_RunnerLoop_WordHandler::SetWordToCenterScreen() {
  Memorize_RunnerLoop_OnHandler* game = OnHandler.Get();
  const engine::Camera* camera = game != nullptr ? game->cam.Get() : nullptr;
  if (camera == nullptr) co_return;
  PlayEffect(game->Accending);
  const engine::Vector3 target = camera->ViewportToWorldPoint({0.5f, 0.5f, camera->nearClipPlane()});
  float measured = SqrDistance2D(transform().position(), target);
  while (measured > gift_runner::kGlideSqrDistance) {
    const engine::Vector3 at = transform().position();
    measured = SqrDistance2D(at, target);
    // Each frame covers a share of the remaining way: at 0.02 s the share is 0.05, so 10 units
    // away the item moves 0.5. It slows down as it nears and stops short of the exact centre;
    // CenterPosition keeps that resting place for refused drops.
    const float share = gift_runner::kGlideRate * engine::Time::deltaTime();
    transform().SetPosition({at.x + (target.x - at.x) * share, at.y + (target.y - at.y) * share, 0.0f});
    co_await nullptr;
  }
  CanDrag = true;
  IsInCenter = true;
  CenterPosition = transform().position();
  // Fetched again because the game object may have gone during the awaited frames.
  game = OnHandler.Get();
  if (Memorize_HandHelper_OnHandler* hand = game != nullptr ? game->Hand_Helper.Get() : nullptr) {
    hand->DisableHandHelper();
    engine::Transform* to = Target();
    hand->dragTruePositions.assign(1, {engine::Ref<engine::Transform>(&transform()), engine::Ref<engine::Transform>(to), false});
    hand->scriptType = hints::ScriptType::Drag;
    hand->EnableHandHelper();
    hand->RestartHandTouch(kHandWait);
  }
}

void Memorize_RunnerLoop_WordHandler::Update() {
  if (!CanDrag) return;
  Memorize_RunnerLoop_OnHandler* game = OnHandler.Get();
  const engine::Camera* camera = game != nullptr ? game->cam.Get() : nullptr;
  if (camera == nullptr) return;
  mousePos = engine::Input::mousePosition();
  touchPos = camera->ScreenToWorldPoint(mousePos);
  // The collider itself is tested too, since a press that hits nothing would otherwise equal a
  // null boxCollider2D.
  if (engine::Input::GetMouseButtonDown(0) &&
      engine::Physics2D::OverlapPoint({touchPos.x, touchPos.y}) == boxCollider2D.Get() && boxCollider2D) {
    DragStart = true;
  }
  if (DragStart) transform().SetPosition({touchPos.x, touchPos.y, transform().position().z});
  if (!engine::Input::GetMouseButtonUp(0)) return;
  DragStart = false;
  const engine::Transform* target = Target();
  // The limit of 1.5 is squared, about 1.22 units. An offset of (1, 0.7) gives 1.49 and is
  // accepted; (1, 0.8) gives 1.64 and is refused.
  const bool accepted =
      target != nullptr && SqrDistance2D(transform().position(), target->position()) < gift_runner::kAcceptSqrDistance;
  Memorize_HandHelper_OnHandler* hand = game->Hand_Helper.Get();
  if (accepted) {
    // Closes Update for this item, so another release during NewLoop's wait cannot start a second
    // round change.
    CanDrag = false;
    StartCoroutine(NewLoop());
    if (hand != nullptr) hand->DisableHandHelper();
    return;
  }
  // CanDrag stays set, so the child can try again from the resting place.
  transform().SetPosition(CenterPosition);
  PlayEffect(game->Deccending);
  if (engine::Animator* pet = PetAnimator(JanivarTransform)) pet->SetTrigger("Sad");
  if (hand != nullptr) {
    hand->EnableHandHelper();
    hand->RestartHandTouch(kHandWait);
  }
}

engine::Routine Memorize_RunnerLoop_WordHandler::NewLoop() {
  Memorize_RunnerLoop_OnHandler* game = OnHandler.Get();
  if (game == nullptr) co_return;
  engine::Animator* pet = PetAnimator(JanivarTransform);
  if (pet != nullptr) pet->SetTrigger("Dance2");
  PlayEffect(game->Accending);
  Speak(game->ItemName(IsTrueOne));
  if (engine::Transform* star = game->BigStar.Get()) {
    if (const engine::Transform* target = Target()) star->SetPosition(target->position());
    star->gameObject().SetActive(true);
    if (auto* effect = star->gameObject().GetComponent<engine::ParticleSystem>()) effect->Play();
  }
  // Only the sprites are switched off: the object stays active while this routine waits, and
  // SetNextGift enables them again.
  for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetEnabled(false);
  const int clips = pet != nullptr ? pet->GetCurrentAnimatorClipInfoCount(0) : 0;
  // One clip on the pet's layer 0 gives 2 s; without an animator the wait is 1 s.
  co_await engine::WaitForSeconds(static_cast<float>(clips + 1));
  if (Memorize_RunnerLoop_OnHandler* now = OnHandler.Get()) now->SetNextGift();
}
