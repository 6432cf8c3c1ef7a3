/*
 * Supplies the crab ride to the shared jigsaw: ArrangeHomes seats the pieces and starts the walk,
 * and the walk's end opens play. Two pairings are in use: crab k walks to stop k, while piece i
 * sits on the i-th bubble of a shuffled list, so a piece's number says nothing about its crab.
 * TransformPoses holds that seating and HomeOf reads it, so a home follows its crab as it moves.
 * The hint is armed when play opens and again after each release.
 */
#include "games/shapes/crab_jigsaw/memorize_shape_game_kharchang_on_handler.h"

#include <cstddef>
#include <string>

#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/time.h"
#include "games/shapes/jigsaw/jigsaw_fields.h"

void Memorize_ShapeGame_Kharchang_OnHandler::Describe(engine::TypeBuilder<Memorize_ShapeGame_Kharchang_OnHandler>& t) {
  using Self = Memorize_ShapeGame_Kharchang_OnHandler;
  DescribeJigsawFields(
      t, [](auto& b) { b.Field("Hand_Helper", &Self::Hand_Helper); },
      [](auto& b) {
        b.Field("KharChangScripts", &Self::KharChangScripts);
        b.Field("KharChangeAreaPos", &Self::KharChangeAreaPos);
      },
      [](auto& b) { b.Field("CanDrag", &Self::CanDrag); });
  t.Method("SetNewObjectToHandHelper", &Self::SetNewObjectToHandHelper);
}

namespace {

// Half the height of the bubble's sprite (its own bounds), 0 without one.
float HalfSpriteHeight(const engine::Transform& bubble) {
  const auto* renderer = bubble.gameObject().GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr || renderer->sprite() == nullptr) return 0.0f;
  return renderer->sprite()->bounds().size().y / 2.0f;
}

}  // namespace

// Everything is checked before anything changes, so a false return leaves lists, crabs and stops
// as they were. The caller must have filled dragObjects with at least this many live pieces.
bool Memorize_ShapeGame_Kharchang_OnHandler::ArrangeHomes(int pieces) {
  engine::Transform* stops = KharChangeAreaPos.Get();
  // This test also guards the loop below, which would otherwise index past a crab list that is too
  // short.
  bool crabsOk = static_cast<int>(KharChangScripts.size()) >= pieces;
  for (int k = 0; crabsOk && k < pieces; ++k) {
    const auto* crab = KharChangScripts[static_cast<std::size_t>(k)].Get();
    crabsOk = crab != nullptr && crab->KharchangWordDragHobab.Get() != nullptr;
  }
  if (!crabsOk || stops == nullptr || stops->childCount() < pieces) {
    Warn("fewer crabs with bubbles or stop positions than the shape has pieces (" + std::to_string(pieces) + ")");
    return false;
  }
  DragPlaceList.clear();
  for (int k = 0; k < pieces; ++k) DragPlaceList.push_back(KharChangScripts[static_cast<std::size_t>(k)]->KharchangWordDragHobab);
  // The shuffle decides who rides where: if the bubbles of crabs 0, 1, 2 end up in the order 2, 0,
  // 1, piece 0 rides crab 2.
  Shuffle(DragPlaceList);
  TransformPoses.assign(static_cast<std::size_t>(pieces), {});
  for (int i = 0; i < pieces; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // Must be stored before the next line, because HomeOf finds the bubble through this entry.
    TransformPoses[index] = DragPlaceList[index];
    dragObjects[index]->transform().SetPosition(HomeOf(i));
  }
  for (std::size_t k = 0; k < KharChangScripts.size(); ++k) SetRunning(static_cast<int>(k), true);
  for (int k = pieces; k < stops->childCount(); ++k) stops->GetChild(k)->gameObject().SetActive(false);
  // Turning the parent swings its stops to the opposite side: at unit scale, one at local (2, 1)
  // lies at offset (-2, -1). The walk reads world positions, so the crabs head for the turned
  // places.
  stops->SetLocalEulerAngles({0, 0, 180});
  walkingPieces_ = pieces;
  StartCoroutine(KharchangGotoAreaPoses());
  return true;
}

// With a bubble at (3, 1) and a sprite 1.2 high, the home is (3, 1.6, 0). The height is the
// sprite's own, so the bubble's scale does not enter into it.
engine::Vector3 Memorize_ShapeGame_Kharchang_OnHandler::HomeOf(int i) const {
  const engine::Transform& bubble = *TransformPoses[static_cast<std::size_t>(i)].Get();
  const engine::Vector3 at = bubble.position();
  return {at.x, at.y + HalfSpriteHeight(bubble), 0.0f};
}

void Memorize_ShapeGame_Kharchang_OnHandler::SetRunning(int crab, bool running) {
  const auto* script = KharChangScripts[static_cast<std::size_t>(crab)].Get();
  if (script == nullptr) return;
  if (auto* animator = script->gameObject().GetComponent<engine::Animator>()) animator->SetBool("Run", running);
}

// Moves all crabs a step per frame until none is still on its way. A crab counts as arrived about
// 0.22 units from its stop (the root of 0.05), so one starting 3 units away walks for about 2.8 s.
engine::Routine Memorize_ShapeGame_Kharchang_OnHandler::KharchangGotoAreaPoses() {
  while (true) {
    bool walking = false;
    engine::Transform* stops = KharChangeAreaPos.Get();
    if (stops == nullptr) co_return;
    const float step = kCrabSpeed * engine::Time::deltaTime();
    for (int k = 0; k < walkingPieces_ && k < stops->childCount(); ++k) {
      engine::Transform* stop = stops->GetChild(k);
      auto* crab = KharChangScripts[static_cast<std::size_t>(k)].Get();
      // A hidden stop or a missing crab is passed over without setting walking, so it cannot hold
      // up the start of play.
      if (!stop->gameObject().activeSelf() || crab == nullptr) continue;
      const engine::Vector3 target = stop->position();
      const engine::Vector3 at = crab->transform().position();
      crab->transform().SetPosition(engine::Vector3::MoveTowards({at.x, at.y, 0}, {target.x, target.y, 0}, step));
      const engine::Vector3 now = crab->transform().position();
      const float dx = now.x - target.x;
      const float dy = now.y - target.y;
      if (dx * dx + dy * dy > kArrivedSquared) {
        walking = true;
      } else {
        SetRunning(k, false);
      }
    }
    co_await engine::NextFrame{};
    if (!walking) break;
  }
  // Raised before play opens because Glides reports true for as long as it is false.
  CanDrag = true;
  SetNewObjectToHandHelper();
  OpenPlay();
}

void Memorize_ShapeGame_Kharchang_OnHandler::SetNewObjectToHandHelper() {
  Memorize_HandHelper_OnHandler* hand = Hand_Helper.Get();
  if (hand == nullptr) return;
  hand->DisableHandHelper();
  for (int i = 0; i < PieceCount(); ++i) {
    if (IsPlaced(i)) continue;
    engine::GameObject* piece = dragObjects[static_cast<std::size_t>(i)].Get();
    const RightPlace& slots = rightPlaces[static_cast<std::size_t>(i)];
    engine::GameObject* slot = slots.rightPlace.empty() ? nullptr : slots.rightPlace.front().Get();
    // The search ends at the lowest unplaced piece even when it has no object or slot; the hint
    // then stays disabled.
    if (piece == nullptr || slot == nullptr) return;
    hand->dragTruePositions.clear();
    hand->dragTruePositions.push_back({engine::Ref<engine::Transform>(&piece->transform()),
                                       engine::Ref<engine::Transform>(&slot->transform()), false});
    hand->scriptType = hints::ScriptType::Drag;
    // Ends the hand's routines for the previous piece before the wait is started afresh for this
    // one.
    hand->StopAllCoroutines();
    hand->HandIsEnable = true;
    hand->RestartHandTouch(kHintIdleSeconds);
    return;
  }
}
