/*
 * Runs one level as a chain of coroutines, each starting the next step when its own movement has
 * finished. Loading the main word leads to loading the sentence, and two flags join the word's
 * flight with the sentence's arrival, whichever is later. After the loose words have dropped, the
 * piece and gap lists go to the drag base, and from then on touches drive the game. The index in
 * `words` ties everything together: entry i belongs to gap i and, for the loose words, to
 * wordsNewPos[i]. Objects are held by reference and looked up again after each wait, since they
 * may have gone meanwhile.
 */
#include "games/letters/complete_sentence/endless_reader_part2.h"

#include "app/log_facade.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "gamekit/audio_manager.h"
#include "games/letters/complete_sentence/hint_picture.h"
#include "games/letters/complete_sentence/sentence_layout.h"
#include "games/letters/complete_sentence/slot_in_view.h"
#include "games/letters/reader/reader_parts.h"
#include "games/letters/reader/reader_sound_handler.h"
#include "levels/game_manager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

enum Problem : unsigned { kBadLevel = 1, kBadSentence };

constexpr float kSpeakPause = 1.0f;
constexpr float kCelebrationSeconds = 2.0f;
constexpr float kFlightRate = 5.5f;
constexpr float kShrinkRate = 4.5f;
constexpr float kSentenceSpeed = 25.0f;
constexpr float kWordDropSpeed = 7.5f;
constexpr float kLiftScale = 2.5f;
constexpr int kLiftOrders = 10;
// Taken from the position table, so the shuffle follows if slots are added or removed.
constexpr int kBottomSlots = static_cast<int>(sentence::kBottomSlotsX.size());
constexpr engine::Vector3 kCorner{-3.0f, 3.0f, 0.0f};
constexpr engine::Vector2 kWordCollider{3.0f, 3.0f};
constexpr const char* kNoMainWordMessage = "you haven't assigned Main Word in the inspector window!";
constexpr const char* kNoSentenceMessage = "you haven't assigned Sentence in the inspector window!";

}  // namespace

void EndlessReaderPart2::Describe(engine::TypeBuilder<EndlessReaderPart2>& t) {
  t.Field("ipartial", &EndlessReaderPart2::ipartial);
  t.Field("mainWords", &EndlessReaderPart2::mainWords);
  t.Field("sentences", &EndlessReaderPart2::sentences);
  // levelIndex is the level's name as text, while LevelIndex, differing only in the case of its
  // first letter, is the number read from it.
  t.Field("levelIndex", &EndlessReaderPart2::levelIndex);
  t.Field("LevelIndex", &EndlessReaderPart2::LevelIndex);
  t.Field("mainWord", &EndlessReaderPart2::mainWord);
  t.Field("sentence", &EndlessReaderPart2::sentence);
  t.Field("sentencePos", &EndlessReaderPart2::sentencePos);
  t.Field("words", &EndlessReaderPart2::words);
  t.Field("winStars", &EndlessReaderPart2::winStars);
  t.Field("starEffect", &EndlessReaderPart2::starEffect);
  t.Field("mistakeCount", &EndlessReaderPart2::mistakeCount);
  t.Field("hasStarted", &EndlessReaderPart2::hasStarted);
  t.Field("scatterWords", &EndlessReaderPart2::scatterWords);
  t.Field("sentenceHasLoaded", &EndlessReaderPart2::sentenceHasLoaded);
  t.Field("wordHasMoved", &EndlessReaderPart2::wordHasMoved);
  t.Field("randomSelect", &EndlessReaderPart2::randomSelect);
  t.Field("SRRatio", &EndlessReaderPart2::SRRatio);
  t.Field("wordsRandomPos", &EndlessReaderPart2::wordsRandomPos);
  t.Field("wordsNewPos", &EndlessReaderPart2::wordsNewPos);
  t.Field("renderers", &EndlessReaderPart2::renderers);
  t.Field("levelResult", &EndlessReaderPart2::levelResult);
  t.Method("StartGame", &EndlessReaderPart2::StartGame);
  t.Method("LoadSentence", &EndlessReaderPart2::LoadSentence);
  t.Method("MovingWords", &EndlessReaderPart2::MovingWords);
  t.Method("SettingWords", &EndlessReaderPart2::SettingWords);
  t.Method("GenerateRandomPosForWords", &EndlessReaderPart2::GenerateRandomPosForWords);
  t.Method("EndGame", &EndlessReaderPart2::EndGame);
}

void EndlessReaderPart2::InitLevel(LevelAssetPtr level) {
  // The name is copied before the pointer is moved into ResultFor; the other way round, it would
  // be read through a pointer already given away.
  levelIndex = level != nullptr ? level->levelName : std::string();
  levelResult = reader::ResultFor(std::move(level));
}

void EndlessReaderPart2::StartGame() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  drags = engine::Ref<EndlessReaderPart2>(this);
  selectedIndex = -1;
  if (const GameManager* manager = GameManager::Instance()) SRRatio = manager->SRRatio;
  // The bound is the shorter list, so that one index serves both: 5 main words and 4 sentences
  // allow 0 to 3.
  const auto index = reader::LevelIndexOf(levelIndex, std::min(mainWords.size(), sentences.size()));
  winStars = engine::Ref<engine::GameObject>(reader::StageChild(gameObject(), 0));
  // Hidden before the index is checked, so the stars do not stay on screen when the level name is
  // refused.
  if (engine::GameObject* stars = winStars.Get()) stars->SetActive(false);
  if (const engine::GameObject* effect = reader::StageChild(gameObject(), 1)) {
    starEffect = engine::Ref<engine::ParticleSystem>(effect->GetComponent<engine::ParticleSystem>());
  }
  if (!index) {
    warnings_.Warn(kBadLevel, *this, "level name \"" + levelIndex + "\" is not an index of mainWords and sentences");
    return;
  }
  LevelIndex = *index;
  // Only the main word is requested here. The sentence request follows from its arrival, so a
  // missing main word key ends the chain with a log message.
  if (mainWords[static_cast<std::size_t>(LevelIndex)].RuntimeKeyIsValid()) {
    reader::LoadContent(engine::Ref<engine::Behaviour>(this), mainWords[static_cast<std::size_t>(LevelIndex)],
                        engine::Vector3::zero, [this](engine::GameObject& instance) { OnMainWordArrived(instance); });
  } else {
    LOG::Log(kNoMainWordMessage);
  }
  // Shuffling after the request is early enough: wordsNewPos is first read in MovingWords, which
  // comes after MoveMainWord's waits.
  GenerateRandomPosForWords();
}

void EndlessReaderPart2::GenerateRandomPosForWords() {
  wordsRandomPos.clear();
  for (float x : sentence::kBottomSlotsX) wordsRandomPos.push_back({x, sentence::kBottomSlotY, 0.0f});
  randomSelect.clear();
  for (int i = 0; i < kBottomSlots; ++i) randomSelect.push_back(i);
  // Swapping entries keeps randomSelect a permutation of the slot numbers, so two words cannot be
  // given the same slot. If randomSelect[1] ends up 0, words[1] drops to the first slot of the
  // table.
  for (int swap = 0; swap < kBottomSlots; ++swap) {
    const int a = engine::Random::Range(0, kBottomSlots);
    const int b = engine::Random::Range(0, kBottomSlots);
    std::swap(randomSelect[static_cast<std::size_t>(a)], randomSelect[static_cast<std::size_t>(b)]);
  }
  wordsNewPos.clear();
  for (int slot : randomSelect) wordsNewPos.push_back(wordsRandomPos[static_cast<std::size_t>(slot)]);
}

float EndlessReaderPart2::SentenceScaleIndex() const { return sentence::LayoutFor(SRRatio).sentenceScale; }
float EndlessReaderPart2::MainWordScaleIndex() const { return sentence::LayoutFor(SRRatio).mainWordScale; }
engine::Vector3 EndlessReaderPart2::SentnecePos() const { return sentence::SentencePosition(SRRatio, sentencePos); }

void EndlessReaderPart2::OnMainWordArrived(engine::GameObject& instance) {
  // Stored before LoadSentence, because the MoveMainWord routine started there finds the word
  // through this reference.
  mainWord = engine::Ref<engine::GameObject>(&instance);
  instance.transform().SetPosition(engine::Vector3::zero);
  instance.transform().SetParent(&transform());
  LoadSentence();
}

void EndlessReaderPart2::LoadSentence() {
  if (LevelIndex >= 0 && static_cast<std::size_t>(LevelIndex) < sentences.size() &&
      sentences[static_cast<std::size_t>(LevelIndex)].RuntimeKeyIsValid()) {
    reader::LoadContent(engine::Ref<engine::Behaviour>(this), sentences[static_cast<std::size_t>(LevelIndex)],
                        SentnecePos(), [this](engine::GameObject& instance) { OnSentenceArrived(instance); });
  } else {
    LOG::Log(kNoSentenceMessage);
  }
  // Started whether or not a sentence was requested, so loading overlaps with the word's dance.
  // Without a sentence the word still flies to its corner, and the chain stops there.
  StartCoroutine(MoveMainWord());
}

void EndlessReaderPart2::OnSentenceArrived(engine::GameObject& instance) {
  const engine::GameObject* loose = reader::Child(instance, 0);
  const engine::GameObject* gaps = reader::Child(instance, 1);
  sentence = engine::Ref<engine::GameObject>(&instance);
  instance.transform().SetPosition(SentnecePos());
  const float scale = SentenceScaleIndex();
  instance.transform().SetLocalScale({scale, scale, scale});
  instance.transform().SetParent(&transform(), true);
  // Returning before sentenceHasLoaded is set keeps MoveSentence from starting. Three gaps are
  // needed because the main word takes gap 0 and the loose words gaps 1 and 2.
  if (loose == nullptr || gaps == nullptr || loose->transform().childCount() < 2 || gaps->transform().childCount() < 3) {
    warnings_.Warn(kBadSentence, *this, "the sentence needs two loose words and three gaps");
    return;
  }
  // The loose words' pictures sized to name at the sentence's scale before it slides in.
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* word = reader::Child(*loose, i);
    // The rest scale passed is the word's present scale, as the loose words do not shrink later
    // the way the main word does.
    if (word != nullptr) sentence::FitHintPicture(*word, word->transform().localScale().x);
  }
  sentenceHasLoaded = true;
  if (wordHasMoved) StartMoveSentence();
}

void EndlessReaderPart2::StartMoveSentence() {
  ++moveSentenceStarts_;
  StartCoroutine(MoveSentence());
}

engine::Routine EndlessReaderPart2::MoveMainWord() {
  if (engine::GameObject* stars = winStars.Get()) stars->SetActive(true);
  if (const engine::GameObject* word = mainWord.Get()) reader::SetMove(*word, true);
  co_await engine::WaitForSeconds(kSpeakPause);
  // Looked up again after the pause, since the word may have been destroyed while the routine
  // slept.
  const engine::GameObject* speaker = mainWord.Get();
  const auto* sounds = speaker != nullptr ? speaker->GetComponent<ReaderSoundHandler>() : nullptr;
  if (sounds != nullptr && sounds->seriousSound != nullptr) {
    if (const auto length = reader::PraiseVoice(*speaker)) co_await engine::WaitForSeconds(*length);
  } else {
    co_await engine::WaitForSeconds(kSpeakPause);
  }
  if (engine::GameObject* stars = winStars.Get()) stars->SetActive(false);
  if (const engine::GameObject* word = mainWord.Get()) reader::SetMove(*word, false);
  const float target = MainWordScaleIndex();
  // The flight covers a share of the remaining way each frame, about 0.09 at 60 frames per second,
  // so it slows near the corner. The scale changes at a constant rate instead: from 1.0 to 0.2056
  // would take about 0.18 s. Only the position ends the loop, and a destroyed word ends it without
  // setting wordHasMoved.
  while (engine::GameObject* word = mainWord.Get()) {
    engine::Transform& t = word->transform();
    const float dt = engine::Time::deltaTime();
    t.SetPosition(engine::Vector3::Slerp(t.position(), kCorner, kFlightRate * dt));
    t.SetLocalScale(engine::Vector3::MoveTowards(t.localScale(), {target, target, target}, kShrinkRate * dt));
    // Must follow SetLocalScale, because the fit reads the word's current scale.
    sentence::FitHintPicture(*word, target);  // its picture keeps a size to name as the word shrinks
    if (t.position() == kCorner) {
      t.SetPosition(kCorner);
      wordHasMoved = true;
      if (sentenceHasLoaded) StartMoveSentence();
      co_return;
    }
    co_await nullptr;
  }
}

engine::Routine EndlessReaderPart2::MoveSentence() {
  // Clearing both flags uses up the pair that started this slide. Each side sets its own flag and
  // then tests the other, so the first to finish sees false and only the second starts the
  // routine.
  sentenceHasLoaded = false;
  wordHasMoved = false;
  while (engine::GameObject* shown = sentence.Get()) {
    engine::Transform& t = shown->transform();
    // MoveTowards does not overshoot, so the comparison below is met exactly. From (-20, 0, 0) the
    // slide takes 20 / 25 = 0.8 s.
    t.SetPosition(engine::Vector3::MoveTowards(t.position(), engine::Vector3::zero,
                                               kSentenceSpeed * engine::Time::deltaTime()));
    if (t.position() == engine::Vector3::zero) {
      MovingWords();
      co_return;
    }
    co_await nullptr;
  }
}

void EndlessReaderPart2::MovingWords() {
  const engine::GameObject* shown = sentence.Get();
  const engine::GameObject* loose = shown != nullptr ? reader::Child(*shown, 0) : nullptr;
  if (loose == nullptr) return;
  // The main word goes first to match gap 0. It stays in its corner, which is why the loops over
  // the bottom slots begin at 1.
  words = {mainWord, engine::Ref<engine::GameObject>(reader::Child(*loose, 0)),
           engine::Ref<engine::GameObject>(reader::Child(*loose, 1))};
  // On a narrow screen an outermost slot moves in so the word and its picture drop whole into view.
  for (std::size_t i = 1; i < words.size() && i < wordsNewPos.size(); ++i) {
    if (const engine::GameObject* piece = words[i].Get()) wordsNewPos[i] = sentence::SlotInView(*piece, wordsNewPos[i]);
  }
  StartCoroutine(WordMoverHandler());
}

engine::Routine EndlessReaderPart2::WordMoverHandler() {
  while (!scatterWords) {
    const float step = kWordDropSpeed * engine::Time::deltaTime();
    // Starts true and is cleared by a piece still on its way. A missing piece is skipped, so it
    // cannot hold up the other one.
    bool arrived = true;
    for (std::size_t i = 1; i < words.size() && i < wordsNewPos.size(); ++i) {
      engine::GameObject* piece = words[i].Get();
      if (piece == nullptr) continue;
      engine::Transform& t = piece->transform();
      // Every present piece moves before the result is judged, so both words fall together, at 60
      // frames per second by 0.125 units a frame.
      t.SetPosition(engine::Vector3::MoveTowards(t.position(), wordsNewPos[i], step));
      arrived = arrived && t.position() == wordsNewPos[i];
    }
    if (arrived) {
      scatterWords = true;
      SettingWords();
      co_return;
    }
    co_await nullptr;
  }
}

void EndlessReaderPart2::SettingWords() {
  const engine::GameObject* shown = sentence.Get();
  const engine::GameObject* gaps = shown != nullptr ? reader::Child(*shown, 1) : nullptr;
  if (gaps == nullptr) return;
  // dragObjects and rightPlaces are parallel lists: piece i is right only in gap i. A missing word
  // still gets its entry below, which keeps the later indices aligned.
  dragObjects = words;
  rightPlaces.clear();
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (engine::GameObject* piece = words[i].Get()) {
      reader::AddTrigger(*piece, kWordCollider);
      // Comes after AddTrigger, since it enlarges an existing box collider and does nothing
      // without one.
      sentence::ReachHintPicture(*piece);
    }
    RightPlace right;
    right.rightPlace.emplace_back(reader::Child(*gaps, static_cast<int>(i)));
    rightPlaces.push_back(std::move(right));
  }
  Start();
  StartDrag();
  // Set last, because Update passes frames to the drag base only once this is true, and by then
  // both lists are complete and the drag has been started.
  hasStarted = true;
}

void EndlessReaderPart2::Update() {
  if (hasStarted) DragHandlerBase::Update();
}

// Lifting and dropping must come in pairs, as each undoes the other by arithmetic and no original
// value is saved. Sorting order 3 becomes 13 and returns to 3; scale 0.4 becomes 1.0 and returns
// to 0.4. The sprites collected at the lift are the ones lowered again, so `renderers` has to
// survive until the release.
void EndlessReaderPart2::LiftWord(engine::GameObject& piece, bool lifted) {
  const int orders = lifted ? kLiftOrders : -kLiftOrders;
  if (lifted) {
    renderers.clear();
    for (engine::SpriteRenderer* sprite : piece.GetComponents<engine::SpriteRenderer>()) renderers.emplace_back(sprite);
  }
  for (const auto& ref : renderers) {
    if (engine::SpriteRenderer* sprite = ref.Get()) sprite->SetSortingOrder(sprite->sortingOrder() + orders);
  }
  if (!lifted) renderers.clear();
  engine::Transform& t = piece.transform();
  t.SetLocalScale(lifted ? t.localScale() * kLiftScale : t.localScale() / kLiftScale);
  reader::SetMove(piece, lifted);
  reader::DragVoice(piece, lifted);
}

void EndlessReaderPart2::BeginDrag(engine::Vector3 touchPos) {
  DragHandlerBase::BeginDrag(touchPos);
  // selectedIndex is read only after the base has handled the touch, so the lift applies to the
  // piece picked by this touch.
  if (engine::GameObject* picked = reader::PieceAt(words, selectedIndex)) LiftWord(*picked, true);
}

void EndlessReaderPart2::EndDrag(engine::Vector3 touchPos) {
  // The base handles the drop first, so that isLocked below already reflects it.
  DragHandlerBase::EndDrag(touchPos);
  // The index is copied and then reset to -1, so a later touch that picks nothing does not find
  // the previous piece still selected.
  const int picked = selectedIndex;
  selectedIndex = -1;
  engine::GameObject* piece = reader::PieceAt(words, picked);
  if (piece == nullptr) return;
  // The lift is undone before AfterRelease, so a piece has its normal scale and sorting order
  // again whether or not it filled its gap.
  LiftWord(*piece, false);
  reader::AfterRelease(*piece, isLocked(picked), starEffect.Get(), mistakeCount);
}

void EndlessReaderPart2::EndGame() {
  // ending_ is not cleared again, so a repeated call cannot start a second celebration or report
  // the result twice.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndGameHandler());
}

void EndlessReaderPart2::SetWordsMove(bool on) {
  for (const auto& ref : words) {
    if (const engine::GameObject* piece = ref.Get()) reader::SetMove(*piece, on);
  }
}

engine::Routine EndlessReaderPart2::EndGameHandler() {
  if (engine::GameObject* stars = winStars.Get()) stars->SetActive(true);
  SetWordsMove(true);
  co_await engine::WaitForSeconds(kCelebrationSeconds);
  SetWordsMove(false);
  if (engine::GameObject* stars = winStars.Get()) stars->SetActive(false);
  // Copied at the last moment, so the result carries the final count. EndLevel is called even when
  // there is no result to fill in.
  if (levelResult != nullptr) levelResult->mistakeCount = mistakeCount;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
}
