/*
 * Fills in the steps that the tray game does differently from BuildLetterGame. PrepareTheme must
 * succeed first, because it sets the slot and outline transforms that the other methods
 * dereference without a check. The parts then join the tray, take their homes by slot index, and
 * leave it again before it is hidden. The tray is animated through the slots' parent, so slots and
 * animator must keep that relation in the scene.
 */
#include "games/letters/build_letter/memorize_alphabet_game.h"

#include "engine/rendering/animator.h"
#include "games/letters/build_letter/alphabet_theme_handler.h"
#include "games/letters/build_letter/build_letter_fields.h"
#include "games/letters/build_letter/build_letter_rules.h"
#include "games/letters/reader/reader_parts.h"

namespace {

// Numbering continues from the base's theme problem, so kFewSlots has the next value and the two
// warnings stay distinct.
enum TrayProblem : unsigned { kNoTheme = BuildLetterGame::kThemeProblem, kFewSlots };

constexpr float kLayoutDelay = 0.02f;

// Gives null for a dead reference, a missing parent or a parent without an animator; callers then
// skip the trigger and carry on.
engine::Animator* TrayAnimator(const engine::Ref<engine::Transform>& slots) {
  const engine::Transform* s = slots.Get();
  return s != nullptr && s->parent() != nullptr ? s->parent()->gameObject().GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void Memorize_AlphabetGame_Onhandler::Describe(engine::TypeBuilder<Memorize_AlphabetGame_Onhandler>& t) {
  DescribeBuildLetterFields(
      t, [](auto&) {},
      [](auto& b) { b.Field("WordDragPlaceTransform", &Memorize_AlphabetGame_Onhandler::WordDragPlaceTransform); });
}

bool Memorize_AlphabetGame_Onhandler::PrepareTheme(int n) {
  const auto theme = build_letter::TrayThemeOf(n);
  const engine::GameObject* themeObject = theme ? reader::Child(gameObject(), *theme) : nullptr;
  const auto* themeHandler =
      themeObject != nullptr ? themeObject->GetComponent<Memorize_AlphabetGame_ThemeHandler>() : nullptr;
  // All checks come before the first assignment, so a refused theme leaves the members untouched.
  // The parents are checked because Arrived and OutlineParent use them directly.
  if (themeHandler == nullptr || !themeHandler->WordDragPlace || !themeHandler->WordTransparentPlace ||
      themeHandler->WordTransparentPlace->parent() == nullptr || themeHandler->WordDragPlace->parent() == nullptr) {
    Warn(kNoTheme, "letter " + HarfIndex + " has no tray theme");
    return false;
  }
  indexTheme = *theme;
  reader::Child(gameObject(), indexTheme)->SetActive(true);
  WordDragPlaceTransform = themeHandler->WordDragPlace;
  WordDragTransparentTransform = themeHandler->WordTransparentPlace;
  return true;
}

bool Memorize_AlphabetGame_Onhandler::Holds(int parts) {
  if (parts <= WordDragPlaceTransform->childCount()) return true;
  Warn(kFewSlots, "the tray has fewer slots than the letter has parts (" + std::to_string(parts) + ")");
  return false;
}

void Memorize_AlphabetGame_Onhandler::Arrived(engine::Transform& parts) {
  parts.SetParent(WordDragPlaceTransform->parent(), true);
  // With 3 parts and 5 slots this hides slots 3 and 4.
  for (int s = PartCount(); s < WordDragPlaceTransform->childCount(); ++s) {
    WordDragPlaceTransform->GetChild(s)->gameObject().SetActive(false);
  }
  Invoke("SetPartsAndShowTray", kLayoutDelay);
}

engine::Transform* Memorize_AlphabetGame_Onhandler::PutHome(int k, engine::GameObject& part) {
  engine::Transform* slot = WordDragPlaceTransform->GetChild(k);
  part.transform().SetPosition(slot->position());
  return slot;
}

void Memorize_AlphabetGame_Onhandler::Present() {
  if (engine::Animator* tray = TrayAnimator(WordDragPlaceTransform)) tray->SetTrigger("ShowTray");
  Play();
}

void Memorize_AlphabetGame_Onhandler::Leave() {
  // The parts must leave the tray before HideTray, or they would move away with it.
  if (engine::Transform* parts = WordPerfabFull.Get()) {
    if (engine::GameObject* theme = reader::Child(gameObject(), indexTheme)) parts->SetParent(&theme->transform(), true);
  }
  if (engine::Animator* tray = TrayAnimator(WordDragPlaceTransform)) tray->SetTrigger("HideTray");
}
