/*
 * Runs a four-by-four picture bingo board as a chain of coroutines. Set-up checks the designer
 * data, makes the cards, deals the pictures and opens the first call; a right tap then leads
 * through Selector, TurnCard and CheckForWin to the next call or to EndLevel. randomizedACard
 * gates this loop: SelectARandomCard opens it, an accepted tap closes it, and a wrong answer opens
 * it again. cardSprites and ourSounds are parallel lists that hold the deal first and then the
 * calls still to come. dealTurning_ and markTurning_ let the deal and a mark turn cards at the
 * same time.
 */
#include "games/arcade/bingo/bingo_game.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "gamekit/audio_manager.h"
#include "gamekit/feed_the_aliens_helpers.h"
#include "games/arcade/card_games/card_rules.h"
#include "games/arcade/card_games/card_table.h"
#include "levels/list/level_number.h"

void BingoGame::Describe(engine::TypeBuilder<BingoGame>& t) {
  using B = BingoGame;
  t.Field("ipartial", &B::ipartial);
  // levelIndex is the level's name as text and LevelIndex the number parsed from it; the two
  // registered names differ only in the case of the first letter.
  t.Field("levelIndex", &B::levelIndex);
  t.Field("mistakeCount", &B::mistakeCount);
  t.Field("LevelIndex", &B::LevelIndex);
  t.Field("cardPrefab", &B::cardPrefab);
  t.Field("shapeCards", &B::shapeCards);
  t.Field("cardBack", &B::cardBack);
  t.Field("cardFront", &B::cardFront);
  t.Field("transSprite", &B::transSprite);
  t.Field("puzzleField", &B::puzzleField);
  t.Field("cards", &B::cards);
  t.Field("hintCard", &B::hintCard);
  t.Field("cardSprites", &B::cardSprites);
  t.Field("ourSounds", &B::ourSounds);
  t.Field("clips", &B::clips);
  t.Field("clickSFX", &B::clickSFX);
  t.Field("backgroundAudioClip", &B::backgroundAudioClip);
  t.Field("roccon", &B::roccon);
  t.Field("bear", &B::bear);
  t.Field("currentClip", &B::currentClip);
  t.Field("checker", &B::checker);
  t.Field("randomizedACard", &B::randomizedACard);
  t.Field("guessIndex", &B::guessIndex);
  t.Field("selectedName", &B::selectedName);
  t.Field("counter1", &B::counter1);
  t.Field("counter2", &B::counter2);
  t.Field("counter3", &B::counter3);
  t.Field("counter4", &B::counter4);
  t.Field("counter5", &B::counter5);
  t.Field("counter6", &B::counter6);
  t.Field("counter7", &B::counter7);
  t.Field("counter8", &B::counter8);
  t.Field("levelResult", &B::levelResult);
  t.Field("MyInitAudioClip", &B::MyInitAudioClip);
  t.Field("wins", &B::wins);
  t.Field("Eshtebahs", &B::Eshtebahs);
  t.Field("tashvighs", &B::tashvighs);
  t.Field("tashvigh", &B::tashvigh);
  t.Method("StartGame", &B::StartGame);
  t.Method("SelectACard", &B::SelectACard);
}

void BingoGame::InitLevel(LevelAssetPtr level) {
  // The name has to be read before the move below, which hands the asset over to the result.
  levelIndex = level != nullptr ? level->levelName : std::string();
  levelResult = std::make_shared<LevelResult>();
  levelResult->levelAsset = std::move(level);
}

void BingoGame::StartGame() {
  if (Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance()) {
    audio->PlayBackgroundMusic(backgroundAudioClip);
  }
  StartCoroutine(MyInitLevel());
}

engine::Routine BingoGame::MyInitLevel() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  // If InitLevel has not run, levelIndex keeps what it held, and an empty result is made here so
  // that EndLevel has somewhere to write the mistakes.
  if (levelResult == nullptr) levelResult = std::make_shared<LevelResult>();
  const std::optional<int> number = ParseLevelNumber(levelIndex);
  // A failed parse also gives 0, so has_value() is passed on separately to tell it from a real
  // level 0.
  LevelIndex = number.value_or(0);
  if (!CheckDesignerData(number.has_value())) co_return;
  checker = card_games::EmptyBingoChecker();

  cards = card_games::CreateCards(cardPrefab, puzzleField.Get(), cardsCount);
  // CreateCards stops at the first copy it cannot make. The later steps pair card i with
  // cardSprites[i], so only a full board may go on.
  if (static_cast<int>(cards.size()) != cardsCount) {
    engine::Debug::LogWarning(gameObject().Path() + ": BingoGame cannot start: the card template could not be made");
    co_return;
  }
  for (const engine::Ref<engine::GameObject>& card : cards) {
    if (engine::Image* picture = card_games::PictureOf(card)) {
      picture->SetSprite(transSprite);
      picture->SetPreserveAspect(true);
    }
  }

  // Without an intro clip the length stays 0 and the cards start to turn without a spoken intro.
  float introLength = 0.0f;
  if (!MyInitAudioClip.empty()) {
    const int r = engine::Random::Range(0, static_cast<int>(MyInitAudioClip.size()));
    const engine::AudioClipRef& intro = MyInitAudioClip[static_cast<std::size_t>(r)];
    if (intro != nullptr) introLength = intro->length;
    if (Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance()) audio->PlayDialogue(intro, false, false);
  }
  co_await engine::WaitForSeconds(introLength);

  while (!StepCardScales(0.0f, &cardFront)) co_await engine::NextFrame{};
  // The order matters: AddPuzzles fills the lists, Shuffle mixes them, the loop copies entry i to
  // card i, and only then may SelectARandomCard run, because it erases entries and would shift the
  // indexes.
  AddPuzzles();
  Shuffle();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (engine::Image* picture = card_games::PictureOf(cards[i])) {
      picture->SetSprite(cardSprites[i]);
      picture->SetPreserveAspect(true);
    }
    if (engine::Button* button = card_games::ButtonOf(cards[i])) {
      button->onClick().AddListener(engine::Ref<engine::Object>(this), [this] { SelectACard(); });
    }
  }
  StartCoroutine(SelectARandomCard());
  if (engine::Animator* animator = roccon.Get()) animator->SetTrigger("Change");
  // The first call is already started, so a card can be tapped while the board turns back.
  // TurnCard reads this flag to know that a card's present scale is only a passing value.
  dealTurning_ = true;
  // The frame wait comes first because the last step toward 0 was taken in this same frame.
  do {
    co_await engine::NextFrame{};
  } while (!StepCardScales(1.0f, nullptr));
  dealTurning_ = false;
}

bool BingoGame::CheckDesignerData(bool levelNameIsNumber) {
  std::string problem;
  // Only indexes present in both lists count: 20 shapes with 18 clips give 18. This is set before
  // the checks because the deal below and AddPuzzles both use it.
  pictureCount_ = static_cast<int>(std::min(shapeCards.size(), clips.size()));
  if (!levelNameIsNumber) {
    problem = "the level name \"" + levelIndex + "\" is not a number";
  } else if (!cardPrefab) {
    problem = "there is no card template";
  } else if (puzzleField.Get() == nullptr) {
    problem = "there is no card parent";
  } else if (pictureCount_ == 0) {
    problem = "shapeCards (" + std::to_string(shapeCards.size()) + ") and clips (" + std::to_string(clips.size()) +
              ") hold no picture with its clip";
  } else {
    // Checks just the entries this level deals, with the same call as AddPuzzles. For level 20 and
    // 30 pictures those are 5 to 20, so an empty entry 25 does not stop the level.
    for (int picture : card_games::BingoDeal(LevelIndex, pictureCount_)) {
      if (shapeCards[static_cast<std::size_t>(picture)] == nullptr) {
        problem = "shapeCards entry " + std::to_string(picture) + " is empty";
        break;
      }
    }
  }
  if (problem.empty()) {
    const engine::Animator* animator = roccon.Get();
    // A missing state is only a warning: RocconCatchesFish then returns true, so the game can be
    // played without the wait.
    const bool reachesState = animator != nullptr && animator->hasController() &&
                              animator->runtimeAnimatorController()->FindState(kCatchingFishState) >= 0;
    if (!reachesState) {
      engine::Debug::LogWarning(gameObject().Path() + ": BingoGame: roccon has no state \"" +
                                std::string(kCatchingFishState) + "\"; each call follows its mark at once");
    }
    return true;
  }
  engine::Debug::LogWarning(gameObject().Path() + ": BingoGame cannot start: " + problem);
  return false;
}

void BingoGame::AddPuzzles() {
  cardSprites.clear();
  ourSounds.clear();
  for (int picture : card_games::BingoDeal(LevelIndex, pictureCount_)) {
    cardSprites.push_back(shapeCards[static_cast<std::size_t>(picture)]);
    ourSounds.push_back(clips[static_cast<std::size_t>(picture)]);
  }
}

void BingoGame::Shuffle() {
  // Both lists get the same swap, which keeps each picture at the index of its own clip.
  card_games::ForwardShuffle(
      static_cast<int>(cardSprites.size()), [](int from, int to) { return engine::Random::Range(from, to); },
      [this](int i, int j) {
        std::swap(cardSprites[static_cast<std::size_t>(i)], cardSprites[static_cast<std::size_t>(j)]);
        std::swap(ourSounds[static_cast<std::size_t>(i)], ourSounds[static_cast<std::size_t>(j)]);
      });
}

bool BingoGame::StepCardScales(float target, const engine::SpriteRef* face) {
  const float step = TurnSpeed * engine::Time::deltaTime();
  bool all = true;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const engine::Ref<engine::GameObject>& ref = cards[i];
    engine::GameObject* card = ref.Get();
    // A missing card or the one TurnCard is moving is passed over and does not hold back the
    // result, so the deal can finish while that mark is still turning. With markTurning_ at -1 no
    // index matches.
    if (card == nullptr || static_cast<int>(i) == markTurning_) continue;
    engine::Vector3 scale = card->transform().localScale();
    scale.x = engine::Mathf::MoveTowards(scale.x, target, step);
    card->transform().SetLocalScale(scale);
    // The exact comparison works because MoveTowards lands on the target instead of passing it. At
    // 2 per second a frame of 0.25 s moves 0.5, so a card goes 1, 0.5, 0.
    if (scale.x != target) {
      all = false;
    } else if (face != nullptr) {
      if (engine::Image* image = card_games::FaceOf(ref)) image->SetSprite(*face);
    }
  }
  return all;
}

engine::Routine BingoGame::SelectARandomCard() {
  if (cardSprites.empty() || ourSounds.empty()) co_return;
  const int k = engine::Random::Range(0, static_cast<int>(std::min(cardSprites.size(), ourSounds.size())));
  // Picture and clip are copied, not referenced: the erase calls below move the list elements, and
  // the clip is still needed after the wait.
  const engine::SpriteRef picture = cardSprites[static_cast<std::size_t>(k)];
  const engine::AudioClipRef clip = ourSounds[static_cast<std::size_t>(k)];
  if (engine::Image* hint = card_games::PictureOf(hintCard)) {
    hint->SetSprite(picture);
    hint->SetPreserveAspect(true);
  }
  currentClip = clip;
  // One entry leaves each list, so a picture dealt once is called once, while one dealt twice on a
  // small picture set can come up again.
  ourSounds.erase(std::find(ourSounds.begin(), ourSounds.end(), clip));
  cardSprites.erase(std::find(cardSprites.begin(), cardSprites.end(), picture));
  selectedName = picture != nullptr ? picture->name : std::string();
  // The call is open from here, so a tap can be judged before the clip is spoken.
  randomizedACard = true;
  co_await engine::WaitForSeconds(CallSpeakDelay);
  card_games::Speak(clip);
}

void BingoGame::SelectACard() {
  if (!clickSFX.empty()) {
    const int r = engine::Random::Range(0, static_cast<int>(clickSFX.size()));
    card_games::PlayEffect(clickSFX[static_cast<std::size_t>(r)]);
  }
  // The click sound above plays for each tap, but with no call open the tap goes no further.
  if (!randomizedACard) return;
  const engine::EventSystem* events = engine::EventSystem::current();
  const int position = PositionOf(events != nullptr ? events->currentSelectedGameObject() : nullptr);
  if (position < 0) return;  // the selection is none of the cards: nothing to judge
  // Closed before Selector starts, so that a second tap cannot be judged against the same call.
  randomizedACard = false;
  guessIndex = position;
  StartCoroutine(Selector(position));
}

engine::Routine BingoGame::Selector(int position) {
  const engine::Image* picture = card_games::PictureOf(cards[static_cast<std::size_t>(position)]);
  // The comparison is by sprite name, so with a picture dealt twice either card is accepted. A
  // card without a picture sprite counts as a mistake.
  const bool right = picture != nullptr && picture->sprite() != nullptr && picture->sprite()->name == selectedName;
  if (!right) {
    FeedTheAliensHelpers::PlayFromAudioClipContainer(Eshtebahs);
    ++mistakeCount;
    randomizedACard = true;
    co_return;
  }
  // The buttons stay off through the turn and the characters' play. CheckForWin switches them on
  // with the next call; after a win they stay off.
  card_games::SetButtons(cards, false);
  // Position 6, for example, is row 1, column 2.
  const int row = card_games::BingoRowOf(position);
  const int col = card_games::BingoColumnOf(position);
  checker[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = true;
  FeedTheAliensHelpers::PlayFromAudioClipContainer(tashvighs);
  co_await TurnCard(position);
  co_await CheckForWin(row, col);
}

engine::Routine BingoGame::TurnCard(int position) {
  const engine::Ref<engine::GameObject> card = cards[static_cast<std::size_t>(position)];
  if (card.Get() == nullptr) co_return;
  // A card marked while the deal still turns the board back goes back to where the deal was taking it.
  const float before = dealTurning_ ? 1.0f : card->transform().localScale().x;
  // From here StepCardScales leaves this card alone; otherwise both would move its scale in the
  // same frame. Each way out of the loop below reaches the reset to -1.
  markTurning_ = position;
  float target = 0.0f;
  bool edgeOn = false;
  for (;;) {
    // The card is looked up again on each pass because it may have gone during the frame wait.
    engine::GameObject* go = card.Get();
    if (go == nullptr) break;
    engine::Vector3 scale = go->transform().localScale();
    scale.x = engine::Mathf::MoveTowards(scale.x, target, TurnSpeed * engine::Time::deltaTime());
    go->transform().SetLocalScale(scale);
    if (!edgeOn && scale.x == 0.0f) {
      edgeOn = true;
      if (engine::Image* face = card_games::FaceOf(card)) face->SetSprite(cardBack);
      if (engine::Image* image = card_games::PictureOf(card)) image->SetSprite(transSprite);
      target = before;
      // With frames of 0.25 s and a start at 1, the first frame gives 0.5, the second reaches 0,
      // swaps the sprites and returns to 0.5, and the third ends at 1. If the card started at 0,
      // the check below ends the turn at once.
      if (target != 0.0f) continue;  // the way back starts in this same frame
    }
    if (edgeOn && scale.x == target) break;
    co_await engine::NextFrame{};
  }
  markTurning_ = -1;
}

engine::Routine BingoGame::CheckForWin(int row, int col) {
  // The arrays point at the component's own counters, so the counts last from mark to mark. A mark
  // at row 1, column 2 adds to counter2 and counter7.
  const std::array<int*, card_games::kBingoRows> rows{&counter1, &counter2, &counter3, &counter4};
  const std::array<int*, card_games::kBingoRows> columns{&counter5, &counter6, &counter7, &counter8};
  if (card_games::CountBingoMark(checker, rows, columns, row, col)) {
    StartCoroutine(EndLevel());
    co_return;
  }
  if (engine::Animator* animator = roccon.Get()) animator->SetTrigger("Change");
  if (engine::Animator* animator = bear.Get()) animator->SetTrigger("Next");
  // The next call and the buttons both wait for this state, which keeps taps out while the
  // characters play.
  co_await engine::WaitUntil([this] { return RocconCatchesFish(); });
  StartCoroutine(SelectARandomCard());
  card_games::SetButtons(cards, true);
}

bool BingoGame::RocconCatchesFish() const {
  const engine::Animator* animator = roccon.Get();
  if (animator == nullptr || !animator->hasController() ||
      animator->runtimeAnimatorController()->FindState(kCatchingFishState) < 0) {
    return true;  // no such state to wait for (logged at set-up)
  }
  return animator->GetCurrentAnimatorStateInfo(0).IsName(kCatchingFishState);
}

engine::Routine BingoGame::EndLevel() {
  co_await engine::WaitForSeconds(EndPraiseDelay);
  card_games::ShowPraise(tashvigh, transform(), wins);
  co_await engine::WaitForSeconds(EndResultDelay);
  // The count is written just before the result is handed over, 6 s after the win was found.
  levelResult->mistakeCount = mistakeCount;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
}

int BingoGame::PositionOf(const engine::GameObject* card) const {
  // Needed before the loop: a card that is gone also gives null and would otherwise match a null
  // selection.
  if (card == nullptr) return -1;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (cards[i].Get() == card) return static_cast<int>(i);
  }
  return -1;
}
