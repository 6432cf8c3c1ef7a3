/*
 * Runs an idle hint as coroutines that re-arm themselves: RestartHandTouch stops whatever runs,
 * hides the hand and starts the tap or drag routine, and each routine leaves by calling
 * RestartHandTouch again. A touch therefore only restarts the wait, and a skipped demonstration
 * takes the same way back. The hand is looked up through Hand() after waits rather than stored,
 * since the child may be gone by the time a routine wakes. HandIsEnable is tested only in
 * RestartHandTouch, so clearing the field by itself stops no routine already under way.
 */
#include "gamekit/hints/memorize_hand_helper.h"

#include <algorithm>
#include <cstddef>

#include "engine/game_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"

namespace {
// The idle wait after a demonstration (and after a skipped one).
constexpr int kWaitAgainSeconds = 7;
constexpr float kSecondsPerTapClip = 3.0f;
}  // namespace

void Memorize_HandHelper_OnHandler::Describe(engine::TypeBuilder<Memorize_HandHelper_OnHandler>& t) {
  t.Field("scriptType", &Memorize_HandHelper_OnHandler::scriptType)
      .Field("tapTruePositions", &Memorize_HandHelper_OnHandler::tapTruePositions)
      .Field("dragTruePositions", &Memorize_HandHelper_OnHandler::dragTruePositions)
      .Field("DragUp", &Memorize_HandHelper_OnHandler::DragUp)
      .Field("DragDown", &Memorize_HandHelper_OnHandler::DragDown)
      .Field("HandIsEnable", &Memorize_HandHelper_OnHandler::HandIsEnable);
  t.Method("RestartHandTouch", &Memorize_HandHelper_OnHandler::RestartHandTouch)
      .Method("DisableHandHelper", &Memorize_HandHelper_OnHandler::DisableHandHelper)
      .Method("EnableHandHelper", &Memorize_HandHelper_OnHandler::EnableHandHelper)
      .Method("RemoveTruePos", &Memorize_HandHelper_OnHandler::RemoveTruePos);
}

// Child 0 is taken by position, so reordering the children changes which object acts as the hand.
// Callers must handle nullptr.
engine::GameObject* Memorize_HandHelper_OnHandler::Hand() {
  engine::Transform* child = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  if (child == nullptr) {
    warnings_.Warn(kNoHand, *this, "the hand (the first child) is missing; no hint is shown");
    return nullptr;
  }
  return &child->gameObject();
}

// Deactivates only the child; this component's own object stays active, so its routines can go on
// waiting.
void Memorize_HandHelper_OnHandler::HideHand() {
  if (engine::GameObject* hand = Hand()) hand->SetActive(false);
}

void Memorize_HandHelper_OnHandler::SetHandSprite(const engine::SpriteRef& sprite) {
  engine::GameObject* hand = Hand();
  if (hand == nullptr) return;
  auto* renderer = hand->GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr) {
    warnings_.Warn(kNoHandRenderer, *this, "the hand has no sprite renderer; its picture stays as it is");
    return;
  }
  // DragUp and DragDown share one warning kind, so when both are unset only the first one met is
  // logged.
  if (sprite == nullptr) {
    warnings_.Warn(kNoDragSprite, *this, "DragUp or DragDown is not set; the hand keeps its picture");
    return;
  }
  renderer->SetSprite(sprite);
}

// Callers rule out an empty list first: with count 0 the upper bound would be -1, below the lower
// one, which std::clamp does not allow. With count 4 the result is 0, 1 or 2.
int Memorize_HandHelper_OnHandler::DrawIndex(int count) {
  return std::clamp(engine::Random::Range(0, count - 1), 0, count - 1);
}

void Memorize_HandHelper_OnHandler::RestartHandTouch(int TimeAfterNoTouch) {
  if (!HandIsEnable) return;
  // Stopping first keeps a single cycle alive; otherwise an earlier routine would wake and move
  // the same hand. The routines restart themselves through here too, so the caller may be among
  // those stopped and does nothing more afterwards.
  StopAllCoroutines();
  HideHand();
  if (scriptType == ScriptType::Tap) {
    StartCoroutine(MoveHandToPosition(TimeAfterNoTouch));
  } else {
    StartCoroutine(DragHandToPosition(TimeAfterNoTouch));
  }
}

void Memorize_HandHelper_OnHandler::DisableHandHelper() {
  StopAllCoroutines();
  HideHand();
  HandIsEnable = false;
}

// Leaves the hand's active state alone; after DisableHandHelper it is already hidden.
void Memorize_HandHelper_OnHandler::EnableHandHelper() {
  StopAllCoroutines();
  HandIsEnable = true;
}

void Memorize_HandHelper_OnHandler::RemoveTruePos(engine::Transform* trans_to_remove) {
  if (trans_to_remove == nullptr) return;
  const engine::Ref<engine::Transform> wanted(trans_to_remove);
  // One entry goes per call, so a target listed twice needs two calls. A tap already being shown
  // is unaffected, because its routine is done with the list before it waits.
  const auto found = std::find_if(tapTruePositions.begin(), tapTruePositions.end(),
                                  [&wanted](const TapTruePositions& target) { return target.pos == wanted; });
  if (found != tapTruePositions.end()) tapTruePositions.erase(found);
}

engine::Routine Memorize_HandHelper_OnHandler::MoveHandToPosition(int TimeAfterNoTouch) {
  co_await engine::WaitForSeconds(static_cast<float>(TimeAfterNoTouch));
  if (tapTruePositions.empty()) {
    warnings_.Warn(kNoTapTargets, *this, "tap mode without tap targets; the demonstration is skipped");
    RestartHandTouch(kWaitAgainSeconds);
    co_return;
  }
  const int k = DrawIndex(static_cast<int>(tapTruePositions.size()));
  // This raw pointer, like the hand's, is used only up to the next wait, since either object may
  // be destroyed while the routine sleeps.
  engine::Transform* target = tapTruePositions[static_cast<std::size_t>(k)].pos.Get();
  engine::GameObject* hand = Hand();
  if (target == nullptr || hand == nullptr) {
    // Only the target is reported here, because Hand() has already logged a missing hand.
    if (target == nullptr) warnings_.Warn(kMissingTapTarget, *this, "a tap target is missing; it is skipped");
    RestartHandTouch(kWaitAgainSeconds);
    co_return;
  }
  auto* animator = hand->GetComponent<engine::Animator>();
  // Undoes the switch-off that an earlier drag demonstration leaves on the same animator.
  if (animator != nullptr) animator->SetEnabled(true);
  hand->transform().SetPosition(target->position());
  hand->SetActive(true);
  int clips = 1;  // without an animator the hand shows for one gesture's time
  if (animator != nullptr) {
    clips = animator->GetCurrentAnimatorClipInfoCount(0);
  } else {
    warnings_.Warn(kNoAnimator, *this, "the hand has no animator; it shows without its tap gesture");
  }
  // Two clips give 3 x 2 = 6 seconds; zero clips give a wait of 0 seconds.
  co_await engine::WaitForSeconds(kSecondsPerTapClip * static_cast<float>(clips));
  RestartHandTouch(kWaitAgainSeconds);
}

engine::Routine Memorize_HandHelper_OnHandler::DragHandToPosition(int TimeAfterNoTouch) {
  co_await engine::WaitForSeconds(static_cast<float>(TimeAfterNoTouch));
  if (dragTruePositions.empty()) {
    warnings_.Warn(kNoDragPairs, *this, "drag mode without drag pairs; the demonstration is skipped");
    RestartHandTouch(kWaitAgainSeconds);
    co_return;
  }
  // A copy: the game may change the list while the demonstration runs.
  const DragTruePositions pair = dragTruePositions[static_cast<std::size_t>(
      DrawIndex(static_cast<int>(dragTruePositions.size())))];
  // Asked again after waits, as the points or the hand may have been destroyed meanwhile. It
  // refers to pair, which lives in the routine's frame and so outlasts each wait.
  auto ready = [this, &pair]() {
    if (pair.from && pair.to) return Hand() != nullptr;
    warnings_.Warn(kMissingDragEnd, *this, "a drag pair's from or to is missing; it is skipped");
    return false;
  };
  if (!ready()) {
    RestartHandTouch(kWaitAgainSeconds);
    co_return;
  }
  engine::GameObject* hand = Hand();
  hand->transform().SetPosition(pair.from->position());
  // With the animator off, the tap gesture does not play over the sprites set by hand below.
  if (auto* animator = hand->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  SetHandSprite(DragUp);
  hand->SetActive(true);
  co_await engine::WaitForSeconds(0.5f);
  SetHandSprite(DragDown);
  co_await engine::WaitForSeconds(0.3f);
  if (!ready()) {
    RestartHandTouch(kWaitAgainSeconds);
    co_return;
  }
  // Reads the start point anew, since it may have moved during the 0.8 seconds of the press.
  Hand()->transform().SetPosition(pair.from->position());
  while (true) {
    engine::Transform& handTransform = Hand()->transform();
    const engine::Vector2 target(pair.to->position());
    const engine::Vector2 current(handTransform.position());
    // Lerp covers a share of the remaining distance, so the glide slows down and needs a cut-off:
    // a squared distance of 0.1 is about 0.32 units. From 10 units away at 0.02 s per frame, the
    // first steps are 0.2 and then 0.196.
    if (engine::Vector2::SqrDistance(current, target) <= 0.1f) break;
    const engine::Vector2 next = engine::Vector2::Lerp(current, target, engine::Time::deltaTime());
    handTransform.SetPosition(engine::Vector3(next.x, next.y, 0.0f));
    co_await nullptr;
    if (!ready()) {
      RestartHandTouch(kWaitAgainSeconds);
      co_return;
    }
  }
  SetHandSprite(DragUp);
  co_await engine::WaitForSeconds(1.0f);
  RestartHandTouch(kWaitAgainSeconds);
}
