/*
 * Runs a spell-the-word level in which letters wiggle, scatter and are dragged back to their
 * places. StartGame loads the word, OnWordArrived attaches it, and SetLetters builds the drop
 * targets and starts Prewarmer. When that routine ends, Update glides the letters out and then
 * enables dragging through DragHandlerBase. The lists letters, lettersStartPos, dragObjects and
 * rightPlaces share one index per letter, which selectedIndex also uses, so they must be filled
 * together. Bad level or word data stops the chain at the step that finds it.
 */
#include "games/letters/spell_word/endless_reader_part1.h"

#include "app/log_facade.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "gamekit/audio_manager.h"
#include "gamekit/scatter/letter_scatter.h"
#include "games/letters/reader/reader_parts.h"
#include "games/letters/reader/reader_sound_handler.h"

#include <cstddef>

namespace {

enum Problem : unsigned { kBadLevel = 1, kBadWord, kTooManyLetters, kBadPlaceIndex };

constexpr float kWiggleSeconds = 2.0f;
// The lift scale and order offset are applied on pickup and undone on release, so both directions
// must use the same values.
constexpr float kLiftScale = 1.5f;
constexpr int kLiftOrders = 10;
constexpr engine::Vector2 kLetterCollider{4.0f, 4.0f};
// Logged for an invalid key in words as well as for a missing or invalid mainWords entry.
constexpr const char* kNoWordMessage = "you haven't assigned Main Word in the inspector window!";

void Raise(engine::SpriteRenderer* sprite, int orders) {
  if (sprite != nullptr) sprite->SetSortingOrder(sprite->sortingOrder() + orders);
}

}  // namespace

void EndlessReaderPart1::Describe(engine::TypeBuilder<EndlessReaderPart1>& t) {
  t.Field("ipartial", &EndlessReaderPart1::ipartial);
  t.Field("BackGroundMusic", &EndlessReaderPart1::BackGroundMusic);
  t.Field("words", &EndlessReaderPart1::words);
  t.Field("mainWords", &EndlessReaderPart1::mainWords);
  t.Field("levelIndex", &EndlessReaderPart1::levelIndex);
  t.Field("LevelIndex", &EndlessReaderPart1::LevelIndex);
  t.Field("word", &EndlessReaderPart1::word);
  t.Field("mainWord", &EndlessReaderPart1::mainWord);
  t.Field("letters", &EndlessReaderPart1::letters);
  t.Field("winStars", &EndlessReaderPart1::winStars);
  t.Field("starEffect", &EndlessReaderPart1::starEffect);
  t.Field("lerpSpeed", &EndlessReaderPart1::lerpSpeed);
  t.Field("lettersStartPos", &EndlessReaderPart1::lettersStartPos);
  t.Field("lettersRandomPos", &EndlessReaderPart1::lettersRandomPos);
  t.Field("lettersNewPos", &EndlessReaderPart1::lettersNewPos);
  t.Field("m_Timer", &EndlessReaderPart1::m_Timer);
  t.Field("scatterLetters", &EndlessReaderPart1::scatterLetters);
  t.Field("hasStarted", &EndlessReaderPart1::hasStarted);
  t.Field("renderers", &EndlessReaderPart1::renderers);
  t.Field("levelResult", &EndlessReaderPart1::levelResult);
  t.Field("randomSelect", &EndlessReaderPart1::randomSelect);
  t.Field("mistakeCount", &EndlessReaderPart1::mistakeCount);
  t.Method("StartGame", &EndlessReaderPart1::StartGame);
  t.Method("SetLetters", &EndlessReaderPart1::SetLetters);
  t.Method("GenerateRandomPosForLetters", &EndlessReaderPart1::GenerateRandomPosForLetters);
  t.Method("StartHelper", &EndlessReaderPart1::StartHelper);
  t.Method("EndGame", &EndlessReaderPart1::EndGame);
}

void EndlessReaderPart1::InitLevel(LevelAssetPtr level) {
  // The name is copied before the pointer is moved into the result; in the other order level would
  // already be null here. StartGame later parses this name, so it must be set by then.
  levelIndex = level != nullptr ? level->levelName : std::string();
  levelResult = reader::ResultFor(std::move(level));
}

// The partial level is initialised and the win stars are hidden before the level name is checked,
// so both happen even when the name is rejected. Background music starts once a load has been
// requested, without waiting for the word to arrive.
void EndlessReaderPart1::StartGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  drags = engine::Ref<EndlessReaderPart1>(this);
  selectedIndex = -1;
  oneOnASlot = true;  // a repeated letter's copies share their places, each place holding one of them
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->InitAfterAsset();
  const auto index = reader::LevelIndexOf(levelIndex, words.size());
  winStars = engine::Ref<engine::GameObject>(reader::StageChild(gameObject(), 0));
  if (engine::GameObject* stars = winStars.Get()) stars->SetActive(false);
  if (const engine::GameObject* effect = reader::StageChild(gameObject(), 1)) {
    starEffect = engine::Ref<engine::ParticleSystem>(effect->GetComponent<engine::ParticleSystem>());
  }
  if (!index) {
    warnings_.Warn(kBadLevel, *this, "level name \"" + levelIndex + "\" is not an index of words");
    return;
  }
  // LevelIndexOf has checked the index against words, so the direct indexing below stays in range:
  // five words allow 0 to 4.
  LevelIndex = *index;
  if (words[static_cast<std::size_t>(LevelIndex)].RuntimeKeyIsValid()) {
    reader::LoadContent(engine::Ref<engine::Behaviour>(this), words[static_cast<std::size_t>(LevelIndex)],
                        engine::Vector3::zero, [this](engine::GameObject& instance) { OnWordArrived(instance); });
  } else {
    LOG::Log(kNoWordMessage);
    return;
  }
  if (auto* audio = Game::Asset::AudioManager::Instance()) audio->PlayBackgroundMusic(BackGroundMusic);
}

// Continues StartGame when the load completes. The word reference must be set before SetLetters,
// which reads it. If the game object has no first child, the word stays unparented but its letters
// are still set up.
void EndlessReaderPart1::OnWordArrived(engine::GameObject& instance) {
  word = engine::Ref<engine::GameObject>(&instance);
  instance.transform().SetPosition(engine::Vector3::zero);
  if (engine::GameObject* stage = reader::Child(gameObject(), 0)) instance.transform().SetParent(&stage->transform());
  SetLetters();
}

// Depends on the child order of the word's content: 0 holds the letters, 1 receives the places,
// and 2 is hidden during the wiggle. All three are checked before anything is built.
void EndlessReaderPart1::SetLetters() {
  engine::GameObject* shown = word.Get();
  engine::GameObject* lettersParent = shown != nullptr ? reader::Child(*shown, 0) : nullptr;
  engine::GameObject* placesParent = shown != nullptr ? reader::Child(*shown, 1) : nullptr;
  if (lettersParent == nullptr || placesParent == nullptr || reader::Child(*shown, 2) == nullptr) {
    warnings_.Warn(kBadWord, *this, "the word needs its letters, places and third child");
    return;
  }
  // The scatter slots limit how many letters a word may have, so this is tested before BuildPlaces
  // creates any objects.
  if (lettersParent->transform().childCount() > scatter::kSlotCount) {
    warnings_.Warn(kTooManyLetters, *this, "a word has at most twelve letters");
    return;
  }
  if (!BuildPlaces(*lettersParent, *placesParent)) return;
  GenerateRandomPosForLetters();
  // LevelIndex was checked against words only, and mainWords may be shorter: with five words and
  // three main words, level 4 has no main word. That is logged and the letters are still played.
  if (LevelIndex >= 0 && static_cast<std::size_t>(LevelIndex) < mainWords.size() &&
      mainWords[static_cast<std::size_t>(LevelIndex)].RuntimeKeyIsValid()) {
    reader::LoadContent(engine::Ref<engine::Behaviour>(this), mainWords[static_cast<std::size_t>(LevelIndex)],
                        engine::Vector3::zero, [this](engine::GameObject& instance) {
                          mainWord = engine::Ref<engine::GameObject>(&instance);
                          instance.transform().SetPosition(engine::Vector3::zero);
                          if (engine::GameObject* stage = reader::Child(gameObject(), 0)) {
                            instance.transform().SetParent(&stage->transform());
                          }
                          // The main word is kept hidden on arrival. It loads alongside the wiggle
                          // and scatter, which do not wait for it.
                          instance.SetActive(false);
                        });
  } else {
    LOG::Log(kNoWordMessage);
  }
  StartCoroutine(Prewarmer());
}

// Works in two passes because a letter may accept the place of a later one, so every place must
// exist first. If letters 0 and 2 are the same and both list {0, 2}, each ends with places 0 and 2
// as targets, while letter 1 keeps only its own.
bool EndlessReaderPart1::BuildPlaces(engine::GameObject& lettersParent, engine::GameObject& placesParent) {
  const int count = lettersParent.transform().childCount();
  letters.clear();
  lettersStartPos.clear();
  dragObjects.clear();
  rightPlaces.clear();
  std::vector<engine::Ref<engine::GameObject>> places;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* letter = reader::Child(lettersParent, i);
    letters.emplace_back(letter);
    // The position in the content serves twice: as the start of the glide and, through the place
    // created below, as the spot the letter must return to.
    lettersStartPos.push_back(letter->transform().position());
    dragObjects.emplace_back(letter);
    reader::AddTrigger(*letter, kLetterCollider);
    if (auto* sounds = letter->GetComponent<ReaderSoundHandler>()) sounds->letternumber = i;
    auto* place = engine::GameObject::Create(" (" + std::to_string(i + 1) + ")");
    place->transform().SetParent(&placesParent.transform());
    place->transform().SetPosition(letter->transform().position());
    places.emplace_back(place);
    RightPlace right;
    right.rightPlace.emplace_back(place);
    rightPlaces.push_back(std::move(right));
  }
  for (int i = 0; i < count; ++i) {
    const auto* sounds = letters[static_cast<std::size_t>(i)]->GetComponent<ReaderSoundHandler>();
    if (sounds == nullptr || !sounds->hasOtherRightPlaces || sounds->letterRPIndexes.empty()) continue;
    RightPlace& right = rightPlaces[static_cast<std::size_t>(i)];
    // The list replaces the default target, so it must include the letter's own index for its own
    // place to count.
    right.rightPlace.clear();
    for (int other : sounds->letterRPIndexes) {
      if (other < 0 || other >= count) {
        warnings_.Warn(kBadPlaceIndex, *this, "letterRPIndexes names a letter outside the word");
        // Returning false makes SetLetters stop before the letters are scattered or the wiggle
        // starts.
        return false;
      }
      right.rightPlace.push_back(places[static_cast<std::size_t>(other)]);
    }
  }
  return true;
}

void EndlessReaderPart1::GenerateRandomPosForLetters() {
  scatter::Scatter(letters.size(), lettersRandomPos, randomSelect, lettersNewPos);
}

engine::Routine EndlessReaderPart1::Prewarmer() {
  // A copy of the reference keeps the routine on the same word across the wait, even if word is
  // reassigned. Objects may be destroyed in those two seconds, so each is looked up again
  // afterwards.
  engine::Ref<engine::GameObject> shownWord = word;
  if (engine::GameObject* w = shownWord.Get()) {
    if (engine::GameObject* third = reader::Child(*w, 2)) third->SetActive(false);
  }
  for (const auto& letter : letters) {
    if (const engine::GameObject* l = letter.Get()) reader::SetMove(*l, true);
  }
  co_await engine::WaitForSeconds(kWiggleSeconds);
  for (const auto& letter : letters) {
    if (const engine::GameObject* l = letter.Get()) reader::SetMove(*l, false);
  }
  if (engine::GameObject* w = shownWord.Get()) {
    if (engine::GameObject* third = reader::Child(*w, 2)) third->SetActive(true);
  }
  // Set last, since this flag hands control to Update, which starts the glide on seeing it.
  scatterLetters = true;
}

// Update calls this when the glide is done, so drag set-up begins with the letters scattered and
// the target lists filled.
void EndlessReaderPart1::StartHelper() {
  Start();
  StartDrag();
}

void EndlessReaderPart1::Update() {
  if (hasStarted) DragHandlerBase::Update();
  // GlideStep both advances the letters and reports arrival, and the short-circuit keeps it from
  // running before Prewarmer has finished. As hasStarted is set after the base update above,
  // dragging is first handled on the next frame.
  if (scatterLetters &&
      scatter::GlideStep(letters, lettersStartPos, lettersNewPos, m_Timer, lerpSpeed, engine::Time::deltaTime())) {
    scatterLetters = false;
    StartHelper();
    hasStarted = true;
    m_Timer = 0.0f;
  }
}

// Lifting and lowering are exact opposites and must be paired on the same letter, or its order and
// scale drift. A sprite at order 3 goes to 13 and back to 3; a scale of 1 goes to 1.5 and back to
// 1.
void EndlessReaderPart1::LiftLetter(engine::GameObject& letter, bool lifted) {
  const int orders = lifted ? kLiftOrders : -kLiftOrders;
  Raise(letter.GetComponentInChildren<engine::SpriteRenderer>(), orders);
  if (lifted) {
    // The decoration's sprites are remembered at pickup so that release lowers the same ones that
    // were raised, even if the decoration's children change during the drag.
    renderers.clear();
    if (const engine::GameObject* decoration = reader::Child(letter, 1)) {
      for (engine::SpriteRenderer* sprite : decoration->GetComponentsInChildren<engine::SpriteRenderer>()) {
        renderers.emplace_back(sprite);
      }
    }
  }
  for (const auto& sprite : renderers) Raise(sprite.Get(), orders);
  if (!lifted) renderers.clear();
  reader::SetSolid(letter, lifted);
  engine::Transform& t = letter.transform();
  t.SetLocalScale(lifted ? t.localScale() * kLiftScale : t.localScale() / kLiftScale);
  reader::SetMove(letter, lifted);
  reader::DragVoice(letter, lifted);
}

void EndlessReaderPart1::BeginDrag(engine::Vector3 touchPos) {
  // The base call comes first because it decides selectedIndex. A touch that picks nothing leaves
  // it at -1, and PieceAt then returns nullptr.
  DragHandlerBase::BeginDrag(touchPos);
  if (engine::GameObject* picked = reader::PieceAt(letters, selectedIndex)) LiftLetter(*picked, true);
}

void EndlessReaderPart1::EndDrag(engine::Vector3 touchPos) {
  // The base handles the drop first, so isLocked below reflects this release.
  DragHandlerBase::EndDrag(touchPos);
  const int picked = selectedIndex;
  // Cleared so that a later touch that misses cannot lift this letter again. The early return
  // below also keeps a release with nothing picked from counting as a mistake.
  selectedIndex = -1;
  engine::GameObject* letter = reader::PieceAt(letters, picked);
  if (letter == nullptr) return;
  // Lowering the letter stops its looping drag voice before AfterRelease may start the praise
  // clip.
  LiftLetter(*letter, false);
  reader::AfterRelease(*letter, isLocked(picked), starEffect.Get(), mistakeCount);
}

// The ended_ flag lets only the first call report, so the level cannot end twice. The mistake
// count is copied into the result just before it is handed over; without a result, EndLevel still
// runs and receives null.
void EndlessReaderPart1::EndGame() {
  if (ended_) return;
  ended_ = true;
  if (levelResult != nullptr) levelResult->mistakeCount = mistakeCount;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
}
