/*
 * Lets crabs carry the parts of a letter to their stops and begins play once they have arrived.
 * PrepareTheme and Holds check the scene, and the later steps index crabs, bubbles and stops on
 * the strength of those checks. Arrived collects and shuffles the bubbles, PutHome hangs a part on
 * each, and Present starts the walk. The walking routine moves the crabs a step per frame and
 * calls Play at its end.
 */
#include "games/letters/build_letter/alphabet_crab_game.h"

#include "engine/log.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "games/letters/build_letter/build_letter_fields.h"

#include <cstddef>
#include <string>

namespace {

// Numbering starts at the base game's kThemeProblem, so kFewCrabs is one above it.
enum CrabProblem : unsigned { kNoCrabs = BuildLetterGame::kThemeProblem, kFewCrabs };

// The top edge of a bubble: its position raised by half its sprite's height.
engine::Vector3 TopEdge(const engine::Transform& bubble) {
  const auto* sprite = bubble.gameObject().GetComponent<engine::SpriteRenderer>();
  // Extents are half sizes: a bubble at y 2 with a sprite 1 high gives 2.5. Without a sprite the
  // bubble's own position is used.
  const float half = sprite != nullptr ? sprite->bounds().extents.y : 0.0f;
  const engine::Vector3 at = bubble.position();
  return {at.x, at.y + half, at.z};
}

}  // namespace

void Memorize_AlphabetGame_Kharchang_OnHandler::Describe(
    engine::TypeBuilder<Memorize_AlphabetGame_Kharchang_OnHandler>& t) {
  using Self = Memorize_AlphabetGame_Kharchang_OnHandler;
  DescribeBuildLetterFields(
      t,
      [](auto& b) {
        b.Field("KharChangScripts", &Self::KharChangScripts);
        b.Field("KharChangeAreaPos", &Self::KharChangeAreaPos);
      },
      [](auto&) {});
  t.Field("DragPlaceList", &Self::DragPlaceList);
}

bool Memorize_AlphabetGame_Kharchang_OnHandler::PrepareTheme(int /*n*/) {
  const engine::Transform* stops = KharChangeAreaPos.Get();
  // Spare crabs are accepted but spare stops are not, since each stop is paired with the crab of
  // the same index: three stops with two crabs fail here.
  if (WordDragTransparentTransform.Get() == nullptr || stops == nullptr ||
      stops->childCount() > static_cast<int>(KharChangScripts.size())) {
    Warn(kNoCrabs, "the crabs need WordDragTransparentTransform, KharChangeAreaPos and no more stops than crabs");
    return false;
  }
  return true;
}

bool Memorize_AlphabetGame_Kharchang_OnHandler::Holds(int parts) {
  // KharChangeAreaPos is used without a null check, so PrepareTheme must have succeeded first.
  bool ok = static_cast<int>(KharChangScripts.size()) >= parts && KharChangeAreaPos->childCount() >= parts;
  // ok is part of the loop condition, so the scan ends at the first crab without a bubble, and is
  // skipped entirely when the counts are too low.
  for (int k = 0; ok && k < parts; ++k) {
    const auto* crab = KharChangScripts[static_cast<std::size_t>(k)].Get();
    ok = crab != nullptr && crab->KharchangWordDragHobab.Get() != nullptr;
  }
  if (!ok) Warn(kFewCrabs, "fewer crabs with bubbles or stops than the letter has parts (" + std::to_string(parts) + ")");
  return ok;
}

void Memorize_AlphabetGame_Kharchang_OnHandler::Arrived(engine::Transform& /*parts*/) {
  engine::Debug::Log(std::to_string(PartCount()));
  // Emptied first, so a second letter does not add its bubbles to those of the one before.
  DragPlaceList.clear();
  for (int k = 0; k < PartCount(); ++k) {
    // Unchecked access: Holds must have accepted this number of parts.
    DragPlaceList.push_back(KharChangScripts[static_cast<std::size_t>(k)]->KharchangWordDragHobab);
  }
  for (const auto& crab : KharChangScripts) SetRunning(crab.Get(), true);
  // PutHome reads this list by part index, so the shuffle decides which crab carries which part
  // and has to come before the parts are placed.
  Reshuffle(DragPlaceList);
  SetPartsAndShowTray();
}

engine::Transform* Memorize_AlphabetGame_Kharchang_OnHandler::PutHome(int k, engine::GameObject& part) {
  engine::Transform* bubble = DragPlaceList[static_cast<std::size_t>(k)].Get();
  part.transform().SetPosition(TopEdge(*bubble));
  // The world position is kept while parenting, so the part stays on the bubble's top edge and
  // then moves with the crab.
  part.transform().SetParent(bubble, true);
  const engine::Vector3 local = part.transform().localPosition();
  // Only the local depth is reset, which puts the part in the bubble's plane.
  part.transform().SetLocalPosition({local.x, local.y, 0.0f});
  return bubble;
}

void Memorize_AlphabetGame_Kharchang_OnHandler::Present() {
  engine::Transform& stops = *KharChangeAreaPos.Get();
  // Stops beyond the part count are switched off, and the walk skips them: with five stops and
  // three parts, 3 and 4 go.
  for (int k = PartCount(); k < stops.childCount(); ++k) stops.GetChild(k)->gameObject().SetActive(false);
  // Half a turn moves each stop to the opposite side of the container's origin, an offset of (2,
  // 1) becoming (-2, -1). It comes before the walk, which reads the stops' world positions.
  stops.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
  StartCoroutine(KharchangGotoAreaPoses());
}

// Worked out afresh on each call, so the answer follows a place that has moved since the last one.
engine::Vector3 Memorize_AlphabetGame_Kharchang_OnHandler::HomeOf(int k) const {
  return TopEdge(*TransformPoses[static_cast<std::size_t>(k)].Get());
}

void Memorize_AlphabetGame_Kharchang_OnHandler::SetRunning(const Memorize_AlphabetGame_Kharchang_Kharchang* crab,
                                                           bool running) {
  if (crab == nullptr) return;
  if (auto* animator = crab->gameObject().GetComponent<engine::Animator>()) animator->SetBool("Run", running);
}

engine::Routine Memorize_AlphabetGame_Kharchang_OnHandler::KharchangGotoAreaPoses() {
  for (bool walking = true; walking;) {
    // Each frame assumes the walk is finished until some crab proves to be short of its stop.
    walking = false;
    const engine::Transform* stops = KharChangeAreaPos.Get();
    // The stops are fetched again each frame because they may vanish while the routine is
    // suspended; in that case it ends without calling Play.
    if (stops == nullptr) co_return;
    const float step = kCrabSpeed * engine::Time::deltaTime();
    for (int k = 0; k < stops->childCount() && k < static_cast<int>(KharChangScripts.size()); ++k) {
      const engine::Transform* stop = stops->GetChild(k);
      auto* crab = KharChangScripts[static_cast<std::size_t>(k)].Get();
      // A hidden stop or a missing crab is passed over, so neither can hold up the start of play.
      if (!stop->gameObject().activeSelf() || crab == nullptr) continue;
      const engine::Vector3 at = crab->transform().position();
      // The crab's own z is kept, so walking does not change its depth.
      const engine::Vector3 to{stop->position().x, stop->position().y, at.z};
      const engine::Vector3 now = engine::Vector3::MoveTowards(at, to, step);
      crab->transform().SetPosition(now);
      const float dx = now.x - to.x;
      const float dy = now.y - to.y;
      // Both sides are squared distances, which avoids a square root. One crab still short of its
      // stop keeps the loop going for them all.
      if (dx * dx + dy * dy > kArrivedSquared) {
        walking = true;
      } else {
        // An early crab stops its walking animation at once and waits there while the others
        // finish.
        SetRunning(crab, false);
      }
    }
    co_await engine::WaitForEndOfFrame{};
  }
  // Reached one end of frame after the last crab arrives, because the wait above also runs on the
  // final pass.
  Play();
}
