#pragma once
// Memorize_AlphabetGame_Onhandler: the tray build-the-letter game. The parts wait in the slots of a tray that
// slides in; the scene theme is chosen by the letter number (build_letter_rules.h). Everything else is
// BuildLetterGame's.
//
// - Start: theme indexTheme shown (child indexTheme of the game object); its Memorize_AlphabetGame_ThemeHandler
//   gives WordDragPlaceTransform (the slots) and WordDragTransparentTransform (the outline goes under its parent).
// - Arrival: the parts container into the tray, the slots past the parts hidden, SetPartsAndShowTray 0.02 s later.
// - Layout: part k on slot k (its home); "ShowTray", then play opens at once.
// - Ending: the parts container moves into the theme (the letter stays as the tray leaves), "HideTray"; the win
//   clip 1.5 s later.
// Checked: a theme with both places for the letter, and at least as many slots as parts (else one warning, idle).
//
// Designer fields: BuildLetterGame's (build_letter_fields.h) with WordDragPlaceTransform before
// WordDragTransparentTransform.

#include "games/letters/build_letter/build_letter_game.h"

class Memorize_AlphabetGame_Onhandler : public BuildLetterGame {
  ENGINE_COMPONENT(Memorize_AlphabetGame_Onhandler, BuildLetterGame)

 public:
  static void Describe(engine::TypeBuilder<Memorize_AlphabetGame_Onhandler>& t);

  engine::Ref<engine::Transform> WordDragPlaceTransform;

 protected:
  bool PrepareTheme(int n) override;
  bool Holds(int parts) override;
  engine::Transform* OutlineParent() const override { return WordDragTransparentTransform->parent(); }
  void Arrived(engine::Transform& parts) override;
  engine::Transform* PutHome(int k, engine::GameObject& part) override;
  void Present() override;
  void Leave() override;
  float WinDelay() const override { return 1.5f; }
};
