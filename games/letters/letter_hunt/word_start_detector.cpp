/*
 * Runs a tap-the-right-words hunt on a Text label, using the label's own letter colours as the
 * record of progress. Start recolours the label and starts the marking routine, which gives the
 * first letter of each right word the colour that later recounts look for. A press then goes from
 * Update through PressAt to one of the two colouring methods. When a recount reaches zero, the
 * result is logged and CanClickOnWord shuts out further presses.
 */
#include "games/letters/letter_hunt/word_start_detector.h"

#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "games/letters/persian_map/persian_map.h"

void WordStartDetector::Describe(engine::TypeBuilder<WordStartDetector>& t) {
  t.Field("DetectedChar", &WordStartDetector::DetectedChar);
  t.Field("TextBeforeClick", &WordStartDetector::TextBeforeClick);
  t.Field("WordCharBeforeClick", &WordStartDetector::WordCharBeforeClick);
  t.Field("WordColorIfTrue", &WordStartDetector::WordColorIfTrue);
  t.Field("WordColorIfFalse", &WordStartDetector::WordColorIfFalse);
  t.Field("WrongClickedCount", &WordStartDetector::WrongClickedCount);
  t.Field("RtlText", &WordStartDetector::RtlText);
  t.Field("TrueWordsCount", &WordStartDetector::TrueWordsCount);
  t.Field("CanClickOnWord", &WordStartDetector::CanClickOnWord);
  t.Method("CLickInTrueWord", &WordStartDetector::CLickInTrueWord);
  t.Method("ClickOnWrongWord", &WordStartDetector::ClickOnWrongWord);
  t.Method("CalculateTrueWordRemain", &WordStartDetector::CalculateTrueWordRemain);
  t.Method("AllTrueWordsClicked", &WordStartDetector::AllTrueWordsClicked);
}

void WordStartDetector::Start() {
  RtlText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  engine::Text* text = RtlText.Get();
  if (text == nullptr) {
    if (!warnedNoText_) engine::Debug::LogWarning(gameObject().Path() + ": WordStartDetector needs a Text on its object");
    warnedNoText_ = true;
    return;
  }
  text->SetColor(TextBeforeClick);
  StartCoroutine(SearchForChangeFirstCharecterColor());
  text->UpdateVertexData();
}

// The Text is fetched again after the wait, since it may have gone by then. TrueWordsCount is
// added to, not reset, so it is expected to start at 0; a press on a right word later overwrites
// it with a recount.
engine::Routine WordStartDetector::SearchForChangeFirstCharecterColor() {
  co_await engine::WaitForEndOfFrame{};
  engine::Text* text = RtlText.Get();
  if (text == nullptr) co_return;
  for (const platform::RtlWord& word : text->layout().words) {
    if (!IsRightWord(word)) continue;
    text->SetCharacterColor(word.firstCharacter, WordCharBeforeClick);
    ++TrueWordsCount;
    text->UpdateVertexData();
  }
}

// The shaped text must be mapped first, because a displayed letter is not the base code point.
// With DetectedChar U+0628, a word beginning with the initial form U+FE91 maps back to U+0628 and
// matches. A lam-alef ligature such as U+FEFB becomes U+0644 U+0627, so it matches a search for
// lam.
bool WordStartDetector::IsRightWord(const platform::RtlWord& word) const {
  return PersianMap::GetIsolatedCharecterFromStr(word.shapedText).starts_with(DetectedChar);
}

// Points into the label's own word list, so use the result at once and do not keep it across a new
// layout.
const platform::RtlWord* WordStartDetector::WordAt(int index) const {
  engine::Text* text = RtlText.Get();
  if (text == nullptr) return nullptr;
  const auto& words = text->layout().words;
  if (index < 0 || index >= static_cast<int>(words.size())) return nullptr;
  return &words[static_cast<std::size_t>(index)];
}

void WordStartDetector::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  PressAt(engine::Vector2(pointer.x, pointer.y));
}

void WordStartDetector::PressAt(engine::Vector2 screenPoint) {
  engine::Text* text = RtlText.Get();
  if (text == nullptr) return;
  engine::Canvas* canvas = text->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = canvas != nullptr ? canvas->rootCanvas()->eventCamera() : nullptr;
  const int character = text->CharacterAtScreenPoint(screenPoint, camera);
  const int wordIndex = text->WordNearestScreenPoint(screenPoint, camera);
  const platform::RtlWord* word = WordAt(wordIndex);
  // The word lookup asks only for the nearest word, so the character test is what rejects a press
  // off the letters.
  if (character < 0 || word == nullptr || !CanClickOnWord) return;
  if (IsRightWord(*word)) {
    CLickInTrueWord(wordIndex);
    // Recounting instead of subtracting one keeps repeated presses harmless: with three words
    // marked, a press on one leaves 2, and a second press on the same word still leaves 2.
    TrueWordsCount = CalculateTrueWordRemain();
    if (TrueWordsCount == 0) {
      AllTrueWordsClicked();
      CanClickOnWord = false;
    }
  } else {
    ClickOnWrongWord(wordIndex);
    ++WrongClickedCount;
  }
}

// WordAt returns a word only while the Text is live, so its null check also covers the RtlText
// uses below.
void WordStartDetector::CLickInTrueWord(int WordNewarestIndex) {
  const platform::RtlWord* word = WordAt(WordNewarestIndex);
  if (word == nullptr) return;
  RtlText->SetCharacterColor(word->firstCharacter, WordColorIfTrue);
  RtlText->UpdateVertexData();
}

void WordStartDetector::ClickOnWrongWord(int WordNewarestIndex) {
  const platform::RtlWord* word = WordAt(WordNewarestIndex);
  if (word == nullptr) return;
  // The word's own characters, first to last: the one after the last may be past the end or in the next word.
  for (int character = word->firstCharacter; character <= word->lastCharacter; ++character) {
    RtlText->SetCharacterColor(character, WordColorIfFalse);
    RtlText->UpdateVertexData();
  }
}

int WordStartDetector::CalculateTrueWordRemain() {
  engine::Text* text = RtlText.Get();
  if (text == nullptr) return 0;
  int remaining = 0;
  for (const platform::RtlWord& word : text->layout().words) {
    // A first letter still in the marking colour means the word is not found yet, so
    // WordColorIfTrue must differ from WordCharBeforeClick or the count never falls. IsRightWord
    // keeps out wrong words that happen to have the same colour.
    if (IsRightWord(word) && engine::Color32(text->CharacterColor(word.firstCharacter)) == WordCharBeforeClick) {
      ++remaining;
    }
  }
  return remaining;
}

void WordStartDetector::AllTrueWordsClicked() {
  engine::Debug::Log("All Word CLicked\n\rMistakeCount : " + std::to_string(WrongClickedCount));
}
