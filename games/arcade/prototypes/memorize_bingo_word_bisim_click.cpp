/*
 * Starts a bingo round on a button press, provided no target is set and the designer data passes
 * CanDeal. The shuffled order of Spr is the deal itself: entry i goes to card i, and the target is
 * drawn from the entries on the first cards.
 */
#include "games/arcade/prototypes/memorize_bingo_word_bisim_click.h"

#include <cstddef>
#include <string>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/rendering/animation.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/transform.h"
#include "games/arcade/prototypes/forward_shuffle.h"

void Memorize_Bingo_Word_Bisim_Click::Describe(engine::TypeBuilder<Memorize_Bingo_Word_Bisim_Click>& t) {
  t.Field("Spr", &Memorize_Bingo_Word_Bisim_Click::Spr);
  t.Field("PlaceObjects", &Memorize_Bingo_Word_Bisim_Click::PlaceObjects);
  t.Field("TargetSpr", &Memorize_Bingo_Word_Bisim_Click::TargetSpr);
  t.Method("BtnCLick", &Memorize_Bingo_Word_Bisim_Click::BtnCLick);
}

// At least kTargetChoices cards and a picture for each card keep both the target draw and the card
// loop of BtnCLick inside Spr.
bool Memorize_Bingo_Word_Bisim_Click::CanDeal() {
  std::string problem;
  const int cards = PlaceObjects.Get() != nullptr ? PlaceObjects->transform().childCount() : 0;
  if (PlaceObjects.Get() == nullptr) {
    problem = "PlaceObjects is missing";
  } else if (cards < kTargetChoices) {
    problem = "fewer than " + std::to_string(kTargetChoices) + " cards";
  } else if (Spr.size() < static_cast<std::size_t>(cards)) {
    problem = "fewer pictures than cards";
  }
  // Every picture is checked, even beyond the card count, because the shuffle can bring any of
  // them to a card or make it the target.
  for (std::size_t i = 0; problem.empty() && i < Spr.size(); ++i) {
    if (Spr[i] == nullptr) problem = "Spr[" + std::to_string(i) + "] is empty";
  }
  if (problem.empty()) return true;
  if (!warned_) {
    engine::Debug::LogWarning(gameObject().Path() + ": Memorize_Bingo_Word_Bisim_Click cannot start a round: " +
                              problem);
  }
  warned_ = true;
  return false;
}

void Memorize_Bingo_Word_Bisim_Click::BtnCLick() {
  if (TargetSpr != nullptr || !CanDeal()) return;
  prototypes::ForwardShuffle(Spr);
  // The target is always on the board: index 2, for instance, is the picture on child 2.
  TargetSpr = Spr[static_cast<std::size_t>(engine::Random::Range(0, kTargetChoices))];
  engine::Transform& cards = PlaceObjects->transform();
  for (int i = 0; i < cards.childCount(); ++i) {
    engine::GameObject& card = cards.GetChild(i)->gameObject();
    if (auto* look = card.GetComponent<engine::SpriteRenderer>()) look->SetSprite(Spr[static_cast<std::size_t>(i)]);
    if (auto* animation = card.GetComponent<engine::Animation>()) animation->Play("Show");
    card.SetActive(true);
  }
}
