/*
 * Moves the level list to the row for a tapped letter, and swaps the list for the game once a
 * tapped row's name has been spoken. OnclickMovie only works out the target row and the end
 * position; Update then moves the content frame by frame and FinishSlide lands on the exact row.
 * OnclickLevels hands over to a coroutine, and isClicked blocks further row taps until EnableMenu
 * restores the list.
 */
#include "levels/list/scrooll_to_word.h"

#include <cmath>
#include <cstdlib>

#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/time.h"
#include "engine/ui/utf8.h"
#include "levels/list/letter_index_audio.h"
#include "levels/list/level_number.h"
#include "levels/list/list_item.h"

namespace Game::Asset {

namespace {

engine::Ref<ScroollToWord>& InstanceRef() {
  static engine::Ref<ScroollToWord> instance;
  return instance;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

constexpr float kArrived = 0.00001f;

}  // namespace

void ScroollToWord::Describe(engine::TypeBuilder<ScroollToWord>& t) {
  t.Field("content", &ScroollToWord::content)
      .Field("loplistView", &ScroollToWord::loplistView)
      .Field("currentId", &ScroollToWord::currentId)
      .Field("LastId", &ScroollToWord::LastId)
      .Field("isPosetive", &ScroollToWord::isPosetive)
      .Field("LastPos", &ScroollToWord::LastPos)
      .Field("LevelWords", &ScroollToWord::LevelWords)
      .Field("speed", &ScroollToWord::speed)
      .Field("imgChar", &ScroollToWord::imgChar)
      .Field("LevelColors", &ScroollToWord::LevelColors)
      .Field("whiteChar", &ScroollToWord::whiteChar)
      .Field("redChar", &ScroollToWord::redChar)
      .Field("grayChar", &ScroollToWord::grayChar)
      .Field("contentobj", &ScroollToWord::contentobj)
      .Field("gameObj", &ScroollToWord::gameObj)
      .Field("levelNames", &ScroollToWord::levelNames)
      .Field("welcomeVoice", &ScroollToWord::welcomeVoice)
      .Field("backgroundMusic", &ScroollToWord::backgroundMusic)
      .Field("isClicked", &ScroollToWord::isClicked)
      .Field("temp", &ScroollToWord::temp);
  t.Method("OnclickMovie", &ScroollToWord::OnclickMovie)
      .Method("OnclickLevels", &ScroollToWord::OnclickLevels)
      .Method("EnableMenu", &ScroollToWord::EnableMenu);
}

ScroollToWord* ScroollToWord::Instance() { return InstanceRef().Get(); }

float ScroollToWord::SlideDistance(int rows) {
  // Widened before taking the absolute value, because the smallest int has no positive counterpart
  // in int. Five rows give 750; 20 rows give 3000, the same as kLongSlide, so the distance levels
  // off without a step.
  const long long d = std::llabs(static_cast<long long>(rows));
  return d <= kMaxRowsSlid ? static_cast<float>(d) * kRowSlide : kLongSlide;
}

std::optional<int> ScroollToWord::IdFromRowName(std::string_view name) {
  if (name == "Level 1") return 1;
  std::size_t offset = 0;
  // Characters are stepped over as code points, not bytes, so a prefix in a multi-byte script is
  // cut correctly too. "Level 12" leaves "12".
  for (int i = 0; i < 6; ++i) {
    if (offset >= name.size()) return std::nullopt;
    engine::utf8::Next(name, offset);
  }
  return ParseLevelNumber(name.substr(offset));
}

int ScroollToWord::SetId(char32_t chr) const {
  for (std::size_t i = 0; i < LevelWords.size(); ++i) {
    const std::string& word = LevelWords[i];
    // Empty entries are passed over because they have no first character to decode, yet they still
    // count as rows: in "", "Ant", "Bee" the letter B gives 2.
    if (word.empty()) continue;
    std::size_t offset = 0;
    if (engine::utf8::Next(word, offset) == chr) return static_cast<int>(i);
  }
  return -1;
}

void ScroollToWord::Awake() { InstanceRef() = engine::Ref<ScroollToWord>(this); }

void ScroollToWord::Start() {
  for (std::size_t i = 0; i < imgChar.size() && i < whiteChar.size(); ++i) {
    if (engine::Image* image = imgChar[i].Get()) image->SetSprite(whiteChar[i]);
  }
  if (ILetterIndexAudio* audio = LetterIndexAudio::Live()) {
    if (backgroundMusic != nullptr) audio->PlayBackgroundMusic(backgroundMusic);
    if (welcomeVoice != nullptr) audio->PlayDialogueOnce(welcomeVoice);
  }
}

void ScroollToWord::OnclickMovie(const std::string& str) {
  if (str.empty()) {
    engine::Debug::LogWarning("ScroollToWord: a letter button without a letter");
    return;
  }
  std::size_t offset = 0;
  const char32_t letter = engine::utf8::Next(str, offset);

  const engine::LoopListView* view = loplistView.Get();
  const engine::LoopListViewItem* second = view != nullptr ? view->GetShownItemByIndex(1) : nullptr;
  const ListItem* row = second != nullptr ? second->GetComponent<ListItem>() : nullptr;
  const engine::Text* name = row != nullptr ? row->mNameText.Get() : nullptr;
  // currentId is refreshed before the letter is looked up, so a letter without a word still
  // updates it.
  if (const std::optional<int> id = name != nullptr ? IdFromRowName(name->text()) : std::nullopt) {
    currentId = *id;
  } else {
    engine::Debug::LogWarning("ScroollToWord: no row number shown; the slide starts from row " +
                              std::to_string(currentId));
  }

  const int target = SetId(letter);
  // Returning here leaves LastId and LastPos alone, so a slide already under way carries on to its
  // earlier target.
  if (target < 0) return;
  LastId = target;
  // From row 7 to row 3 the distance is 600 and LastPos is x + 600; from row 7 to row 12 it is 750
  // and LastPos is x - 750. When the target equals currentId the distance is 0, so the next Update
  // finishes at once.
  const float distance = SlideDistance(currentId - target);
  isPosetive = !(target < currentId);
  const engine::RectTransform* rect = content.Get();
  const float x = rect != nullptr ? rect->anchoredPosition().x : 0.0f;
  LastPos = isPosetive ? x - distance : x + distance;
  sliding_ = true;
}

void ScroollToWord::Update() {
  if (!sliding_) return;
  engine::RectTransform* rect = content.Get();
  // Written as a negated comparison so that a NaN speed also ends the slide; without this exit a
  // speed of 0 would never reach LastPos.
  if (rect == nullptr || !(speed > 0.0f)) {
    FinishSlide();
    return;
  }
  engine::Vector2 position = rect->anchoredPosition();
  // The step follows frame time: at speed 1200 a frame of 0.02 s moves 24 units. MoveTowards stops
  // at LastPos instead of passing it, and y is left as it was.
  position.x = engine::Mathf::MoveTowards(position.x, LastPos, speed * engine::Time::deltaTime());
  rect->SetAnchoredPosition(position);
  if (std::fabs(position.x - LastPos) <= kArrived) FinishSlide();
}

void ScroollToWord::FinishSlide() {
  sliding_ = false;
  // The slide covers only an estimated distance, capped for far rows, so this jump is what puts
  // the list on the right row.
  if (engine::LoopListView* view = loplistView.Get()) view->MovePanelToItemIndex(LastId, 0.0f);
}

void ScroollToWord::OnclickLevels(engine::GameObject* row) {
  if (isClicked) return;
  const ListItem* item = row != nullptr ? row->GetComponent<ListItem>() : nullptr;
  if (item == nullptr) {
    engine::Debug::LogWarning("ScroollToWord: a row tap without a list row");
    return;
  }
  // The counter is read at the tap and passed by value, so the routine does not depend on the row
  // object during its wait.
  tapRoutine_ = StartCoroutine(SayNameThenShowGame(item->counter));
}

engine::Routine ScroollToWord::SayNameThenShowGame(int rowCounter) {
  isClicked = true;
  // Counters start at 1, so counter 1 reads entry 0, while counter 0 gives -1 and fails the sign
  // test. The wider type keeps the subtraction from overflowing.
  const long long index = static_cast<long long>(rowCounter) - 1;
  engine::AudioClipRef clip;
  if (index >= 0 && static_cast<unsigned long long>(index) < levelNames.size()) {
    clip = levelNames[static_cast<std::size_t>(index)];
  } else {
    engine::Debug::LogWarning("ScroollToWord: row " + std::to_string(rowCounter) + " has no spoken name");
  }
  if (clip != nullptr) {
    if (ILetterIndexAudio* audio = LetterIndexAudio::Live()) audio->PlayDialogueOnce(clip);
  }
  // A clip of 1.5 s waits 1.75 s. The clip's length counts even when there is no live audio to
  // play it.
  co_await engine::WaitForSeconds((clip != nullptr ? clip->length : 0.0f) + kNameGap);
  // The audio is looked up again because it may have gone away during the wait.
  if (ILetterIndexAudio* audio = LetterIndexAudio::Live()) audio->StopBackgroundMusic();
  SetShown(gameObj, true);
  SetShown(contentobj, false);
}

void ScroollToWord::EnableMenu(int levelIndex) {
  // Stopped before anything is restored: a routine still waiting would otherwise wake later, stop
  // the music and hide the list again.
  if (tapRoutine_) StopCoroutine(tapRoutine_);
  tapRoutine_ = {};
  if (ILetterIndexAudio* audio = LetterIndexAudio::Live()) {
    if (backgroundMusic != nullptr) audio->PlayBackgroundMusic(backgroundMusic);
  }
  isClicked = false;
  SetShown(contentobj, true);
  SetShown(gameObj, false);
  if (engine::LoopListView* view = loplistView.Get()) view->MovePanelToItemIndex(levelIndex, 0.0f);
}

std::string ScroollToWord::GetIdLevel(const engine::GameObject* row) const {
  const ListItem* item = row != nullptr ? row->GetComponent<ListItem>() : nullptr;
  const engine::Text* name = item != nullptr ? item->mNameText.Get() : nullptr;
  return name != nullptr ? name->text() : std::string();
}

}  // namespace Game::Asset
