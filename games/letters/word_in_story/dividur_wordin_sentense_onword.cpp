#include "games/letters/word_in_story/dividur_wordin_sentense_onword.h"

#include "engine/math/color.h"
#include "games/letters/text/story_text.h"
#include "games/letters/word_in_story/dividur_wordin_sentense_onhandler.h"

namespace {
// A found word's green: the bright green (21, 231, 0) read 1.6:1 on the light board a child reads the black words
// and the narration's red on, so the found word takes the same green darkened to 4.6:1 there.
constexpr engine::Color32 kFound{21, 130, 0, 255};
}  // namespace

void Dividur_WordinSentense_OnWord::Describe(engine::TypeBuilder<Dividur_WordinSentense_OnWord>& t) {
  using W = Dividur_WordinSentense_OnWord;
  t.Field("CorrectChar", &W::CorrectChar);
  t.Field("Word", &W::Word);
  t.Field("dividur_WordinSentense_Onhandler", &W::dividur_WordinSentense_Onhandler);
  t.Field("rtlText", &W::rtlText);
  t.Field("Clicked", &W::Clicked);
  t.Method("OnClickWord", &W::OnClickWord);
}

void Dividur_WordinSentense_OnWord::OnClickWord() {
  Dividur_WordinSentense_Onhandler* game = dividur_WordinSentense_Onhandler.Get();
  if (game == nullptr || !game->sentenceLaidOut()) return;
  rtlText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  if (!letters::StartsWithUnderCulture(Word, letters::TrimWhiteSpace(CorrectChar))) {
    ++game->Mistakes;
    return;
  }
  if (Clicked) return;
  transform().SetLocalScale(transform().localScale() * 1.2f);
  if (engine::Text* text = rtlText.Get()) text->SetColor(kFound);
  Clicked = true;
  game->Afarin();
  ++game->ClickedTargets;
  if (game->ClickedTargets == game->AllTargetWords) game->CompleteWords();
  if (Memorize_HandHelper_OnHandler* hand = game->handHelper()) {
    hand->RemoveTruePos(&transform());
    hand->RestartHandTouch(7);
  }
}
