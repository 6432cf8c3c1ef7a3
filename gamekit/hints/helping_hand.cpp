/*
 * Glides a hint hand from a start point to an end point, over and over, in one coroutine. Init and
 * End do not start or stop that coroutine; they switch isRunning, which it checks as it loops.
 * randIndex names the pair being shown, and both sides change it: Init and End between runs, the
 * coroutine when a point of the pair goes missing. Points may vanish while the hand is in use, so
 * pairs are looked up again instead of being kept.
 */
#include "gamekit/hints/helping_hand.h"

#include <cmath>
#include <cstddef>

#include "engine/game_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/random.h"
#include "engine/time.h"

void HelpingHand::Describe(engine::TypeBuilder<HelpingHand>& t) {
  t.Field("Speed", &HelpingHand::Speed)
      .Field("StartingPoints", &HelpingHand::StartingPoints)
      .Field("EndingPoints", &HelpingHand::EndingPoints)
      .Field("spriteRenderer", &HelpingHand::spriteRenderer);
  t.Method("End", &HelpingHand::End)
      .Method("Showing_State", &HelpingHand::Showing_State)
      .Method("GetRandomIndex", &HelpingHand::GetRandomIndex)
      .Method("ReachEndsRemove", &HelpingHand::ReachEndsRemove);
}

void HelpingHand::Start() {
  // A game may have started the hand before its first frame; keep the pair it is showing then.
  if (!isRunning) randIndex = GetRandomIndex();
  if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  glideStarted_ = true;
  glide_ = StartCoroutine(MoveHand());
}

void HelpingHand::OnEnable() {
  // The engine ends routines when the object is deactivated; the glide belongs to the component's whole life.
  if (glideStarted_ && !glideFinished_ && !glide_.IsRunning()) glide_ = StartCoroutine(MoveHand());
}

engine::Transform* HelpingHand::EndOf(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= EndingPoints.size()) return nullptr;
  return EndingPoints[static_cast<std::size_t>(index)].Get();
}

engine::Transform* HelpingHand::StartOf(int index) const {
  if (index < 0 || StartingPoints.empty()) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  // Ends beyond the start list share the first start: with one start and three ends, index 2 goes
  // from start 0 to end 2. A start inside the list whose object is gone is not replaced.
  return (i < StartingPoints.size() ? StartingPoints[i] : StartingPoints.front()).Get();
}

bool HelpingHand::IsUsable(int index) const { return EndOf(index) != nullptr && StartOf(index) != nullptr; }

int HelpingHand::GetRandomIndex() {
  std::vector<int> usable;
  usable.reserve(EndingPoints.size());
  for (std::size_t i = 0; i < EndingPoints.size(); ++i) {
    if (IsUsable(static_cast<int>(i))) usable.push_back(static_cast<int>(i));
  }
  if (usable.size() < EndingPoints.size() && !usable.empty()) {
    warnings_.Warn(kMissingPoint, *this, "some start or end points are missing; those hints are skipped");
  }
  if (usable.empty()) {
    warnings_.Warn(kNoUsablePair, *this, "no hint has both a start and an end point; the hand shows nothing");
    return -1;
  }
  // The draw picks a place in `usable`, not a pair index: with pairs 0 and 2 usable, drawing 1
  // returns 2.
  return usable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(usable.size())))];
}

void HelpingHand::Init(bool TrueIndex, int index) {
  if (isRunning) return;
  // An index of -1 means the pair already drawn; an unusable one, given or drawn, is replaced by a
  // random pair.
  int chosen = index == -1 ? randIndex : index;
  if (!IsUsable(chosen)) chosen = GetRandomIndex();
  if (chosen < 0) return;  // nothing to show (logged by GetRandomIndex)
  isRunning = true;
  hasTrueIndex = TrueIndex;
  randIndex = chosen;
  transform().SetPosition(StartOf(chosen)->position());
  Showing_State(true);
}

void HelpingHand::End() {
  if (!isRunning) return;
  isRunning = false;
  // With hasTrueIndex the same pair stays for a later Init with index -1. The sprite is left as it
  // is.
  if (!hasTrueIndex) randIndex = GetRandomIndex();
}

void HelpingHand::Showing_State(bool enable) {
  if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* renderer = spriteRenderer.Get();
  if (renderer == nullptr) {
    warnings_.Warn(kNoSpriteRenderer, *this, "no sprite renderer to show or hide");
    return;
  }
  renderer->SetEnabled(enable);
}

float HelpingHand::GlideSpeed() {
  if (std::isfinite(Speed) && Speed >= 0.0f) return Speed;
  warnings_.Warn(kBadSpeed, *this, "Speed must be a finite number >= 0; the hand does not move");
  return 0.0f;
}

bool HelpingHand::ReturnToStart() {
  if (!IsUsable(randIndex)) {
    const int drawn = GetRandomIndex();
    if (drawn >= 0) randIndex = drawn;
  }
  if (engine::Transform* start = StartOf(randIndex); start != nullptr && EndOf(randIndex) != nullptr) {
    transform().SetPosition(start->position());
  }
  if (!reachEndsRemovee) return false;
  Showing_State(false);
  return true;
}

engine::Routine HelpingHand::MoveHand() {
  while (true) {
    if (isRunning) {
      engine::Transform* end = EndOf(randIndex);
      if (end == nullptr) {
        // The pair went missing (or no pair was ever usable): take another one and start it afresh.
        const int drawn = GetRandomIndex();
        if (drawn >= 0) {
          randIndex = drawn;
          transform().SetPosition(StartOf(drawn)->position());
        }
      } else {
        const engine::Vector2 target(end->position());
        // The step is speed times frame time: speed 3 at 0.02 s moves 0.06 units, and never past
        // the target.
        const engine::Vector2 now = engine::Vector2::MoveTowards(engine::Vector2(transform().position()), target,
                                                                 GlideSpeed() * engine::Time::deltaTime());
        transform().SetPosition(engine::Vector3(now.x, now.y, 0.0f));
        if (engine::Vector2::Distance(now, target) < 0.1f) {
          // The hand rests at the end for two seconds; an End() in that time does not stop the
          // return to the start.
          co_await engine::WaitForSeconds(2.0f);
          if (ReturnToStart()) {
            glideFinished_ = true;
            co_return;
          }
        }
      }
    }
    // Reached while idle too; without it the loop would never give control back to the engine.
    co_await nullptr;
  }
}
