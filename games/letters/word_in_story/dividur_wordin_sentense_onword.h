#pragma once
// Dividur_WordinSentense_OnWord: one word label of the word-in-story board (beside its right-to-left UI Text,
// LayoutElement and BoxCollider2D). A press on the label's collider (OnMouseDown) judges the word once the game
// has laid out its sentence: a word starting with the trimmed letter (the Persian collation, see
// letters::StartsWithUnderCulture) is found once (scale x 1.2, green, praise, counted; the last one starts the
// celebration; its hint target removed and the hint hand restarted with 7 s); any other word adds one to the
// game's Mistakes on every press. Presses before the sentence, or without a game, do nothing.
//
// Fields (set by the game for the sentence): CorrectChar, Word, dividur_WordinSentense_Onhandler; rtlText is
// taken at each press; Clicked marks a found word. Entry point by name: OnClickWord (the press).

#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

class Dividur_WordinSentense_Onhandler;

class Dividur_WordinSentense_OnWord : public engine::Behaviour {
  ENGINE_COMPONENT(Dividur_WordinSentense_OnWord, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<Dividur_WordinSentense_OnWord>& t);

  // The press: what OnMouseDown does.
  void OnClickWord();

  std::string CorrectChar;
  std::string Word;
  engine::Ref<Dividur_WordinSentense_Onhandler> dividur_WordinSentense_Onhandler;
  engine::Ref<engine::Text> rtlText;
  bool Clicked = false;

 protected:
  void OnMouseDown() override { OnClickWord(); }
};
