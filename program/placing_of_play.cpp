/*
 * Walks the active build-the-letter games that have an outline and pairs the outline's children
 * with the game's parts by index, child k with part k. A part that is not locked is reported to
 * the placing rules as still waited for, while a locked one joins the outline among the pictures
 * of play. Nothing is kept between calls, so both answers follow the game's state at that moment.
 */
#include "program/placing_of_play.h"

#include <cstddef>

#include "engine/driver/placing_rules.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "games/letters/build_letter/build_letter_game.h"
#include "games/letters/build_letter/memorize_alphabet_game.h"

namespace {

constexpr float kAtHome = 0.01f;  // the game's own glide stops there

// Each build-the-letter game on the screen, with its parts and outline set up.
template <class Each>
void ForEachGame(Each each) {
  for (const BuildLetterGame* game : engine::Object::FindObjectsOfType<BuildLetterGame>()) {
    if (game->isActiveAndEnabled() && game->WordPerfabTransparent.Get() != nullptr) each(*game);
  }
}

// Null for an index past the list or an empty entry, so a caller can count by the outline's
// children even when there are fewer parts.
engine::GameObject* PartOf(const BuildLetterGame& game, int k) {
  const auto& parts = game.HarfFullList;
  return static_cast<std::size_t>(k) < parts.size() && parts[static_cast<std::size_t>(k)].Get() != nullptr
             ? &parts[static_cast<std::size_t>(k)]->gameObject()
             : nullptr;
}

}  // namespace

void PlacingOfPlay(engine::driver::Placing& out) {
  ForEachGame([&out](const BuildLetterGame& game) {
    const engine::Transform& outline = *game.WordPerfabTransparent.Get();
    const bool tray = dynamic_cast<const Memorize_AlphabetGame_Onhandler*>(&game) != nullptr;
    for (int k = 0; k < outline.childCount(); ++k) {
      engine::GameObject* part = PartOf(game, k);
      if (part == nullptr || game.isLocked(k)) continue;
      out.waiting.push_back({&outline.GetChild(k)->gameObject(), part});
      const auto& homes = game.TransformPoses;
      const engine::Transform* home =
          static_cast<std::size_t>(k) < homes.size() ? homes[static_cast<std::size_t>(k)].Get() : nullptr;
      if (!tray || home == nullptr || !game.isStarted || !game.NoOneDraged) continue;
      const engine::Vector3 at = part->transform().position();
      const engine::Vector3 slot = home->position();
      const float dx = at.x - slot.x, dy = at.y - slot.y;
      // Squared lengths are compared and z is left out: 0.006 off in both x and y gives 0.000072,
      // within 0.0001, so the part is held.
      if (dx * dx + dy * dy <= kAtHome * kAtHome) out.held.push_back({part, &home->gameObject()});
    }
  });
}

void BuildLetterPictures(std::vector<engine::GameObject*>& out) {
  ForEachGame([&out](const BuildLetterGame& game) {
    out.push_back(&game.WordPerfabTransparent->gameObject());
    for (int k = 0; k < static_cast<int>(game.HarfFullList.size()); ++k) {
      if (engine::GameObject* part = PartOf(game, k); part != nullptr && game.isLocked(k)) out.push_back(part);
    }
  });
}
