/*
 * Runs one round of a pair-memory game, from dealing to the reported result. InitLevel stores the
 * level's name and a new result, then StartGame launches a chain of routines: set-up, preview,
 * then one PuzzleHelper for each tap. The board is a set of parallel lists indexed by board
 * position (cards, cardSprites, cardSounds, indexer), so a shuffle must move the last three
 * together. The second pick of a turn hands both picks to CheckIfThePuzzleMatch, which either
 * advances the count towards EndLevel or turns the cards back. Disabled buttons keep cards from
 * being picked during the preview and while they are open.
 */
#include "games/arcade/memory/match_memory_controller.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "app/log_facade.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/rendering/animator.h"
#include "gamekit/audio_manager.h"
#include "games/arcade/card_games/card_rules.h"
#include "games/arcade/card_games/card_table.h"
#include "levels/list/level_number.h"

void MatchMemoryController::Describe(engine::TypeBuilder<MatchMemoryController>& t) {
  using M = MatchMemoryController;
  t.Field("ipartial", &M::ipartial);
  t.Field("levelIndex", &M::levelIndex);
  t.Field("cardPrefab", &M::cardPrefab);
  t.Field("cardsBack", &M::cardsBack);
  t.Field("cardsFront", &M::cardsFront);
  t.Field("cardImages", &M::cardImages);
  t.Field("puzzleField", &M::puzzleField);
  t.Field("cardsCount", &M::cardsCount);
  t.Field("cards", &M::cards);
  t.Field("cardSprites", &M::cardSprites);
  t.Field("cardSounds", &M::cardSounds);
  t.Field("indexHolder", &M::indexHolder);
  t.Field("indexer", &M::indexer);
  t.Field("startTime", &M::startTime);
  t.Field("helpTime", &M::helpTime);
  t.Field("MyInitAudioClips", &M::MyInitAudioClips);
  t.Field("clips", &M::clips);
  t.Field("firstGuess", &M::firstGuess);
  t.Field("secondGuess", &M::secondGuess);
  t.Field("countGuesses", &M::countGuesses);
  t.Field("countCorrectGuesses", &M::countCorrectGuesses);
  t.Field("gameGuesses", &M::gameGuesses);
  t.Field("firstGuessIndex", &M::firstGuessIndex);
  t.Field("secondGuessIndex", &M::secondGuessIndex);
  t.Field("fgI", &M::fgI);
  t.Field("sgI", &M::sgI);
  t.Field("Tashvigh", &M::Tashvigh);
  t.Field("wins", &M::wins);
  t.Field("backgroundMusic", &M::backgroundMusic);
  t.Field("allCardTurnSFX", &M::allCardTurnSFX);
  t.Field("allCardTurnBackSFX", &M::allCardTurnBackSFX);
  t.Field("cardBackSFX", &M::cardBackSFX);
  t.Field("inCorrectSFX", &M::inCorrectSFX);
  t.Field("mistakeCount", &M::mistakeCount);
  t.Field("levelResult", &M::levelResult);
  t.Method("StartGame", &M::StartGame);
}

// The name is read before the pointer is moved into the result; after the move `level` can no
// longer be relied on.
void MatchMemoryController::InitLevel(LevelAssetPtr level) {
  levelIndex = level != nullptr ? level->levelName : std::string();
  levelResult = std::make_shared<LevelResult>();
  levelResult->levelAsset = std::move(level);
}

void MatchMemoryController::StartGame() { StartCoroutine(MyInitLevel()); }

void MatchMemoryController::PickAPuzzle(int index, int index2) { StartCoroutine(PuzzleHelper(index, index2)); }

// Order matters here: the data is checked before any card is made, the lists are filled before
// they are shuffled, and the listeners are added last because they copy the shuffled ids.
engine::Routine MatchMemoryController::MyInitLevel() {
  ipartial = engine::Ref<Game::Asset::IPartialLevel>(GetComponent<Game::Asset::IPartialLevel>());
  // The first grandchild replaces whatever parent was set in the field; without such a grandchild
  // the field keeps its value.
  if (transform().childCount() > 0 && transform().GetChild(0)->childCount() > 0) {
    puzzleField = engine::Ref<engine::Transform>(transform().GetChild(0)->GetChild(0));
  }
  // Without a prior InitLevel there is no result yet, and EndLevel writes through this pointer
  // unchecked.
  if (levelResult == nullptr) levelResult = std::make_shared<LevelResult>();
  const std::optional<int> number = ParseLevelNumber(levelIndex);
  if (!CheckDesignerData(number.value_or(0), number.has_value())) co_return;
  const int pictures = static_cast<int>(std::min(cardImages.size(), clips.size()));
  // Both dereferences rely on CheckDesignerData having just accepted the same number, picture
  // count and pair count.
  const int first = *card_games::MemoryFirstPicture(*number, pictures, cardsCount / 2);

  cards = card_games::CreateCards(cardPrefab, puzzleField.Get(), cardsCount);
  // Past this point cards.size() equals cardsCount, so the loops over cardsCount stay inside
  // `cards`.
  if (static_cast<int>(cards.size()) != cardsCount) {
    engine::Debug::LogWarning(gameObject().Path() + ": MatchMemoryController cannot start: the card template " +
                              "could not be made");
    co_return;
  }
  for (int p = 0; p < cardsCount; ++p) {
    ShowBack(p);
    SetButton(p, false);
  }
  indexHolder.clear();
  // Entry i is simply i, so the pair id that AddPuzzles looks up here equals the id it started
  // from.
  for (int i = 0; i < static_cast<int>(cardImages.size()); ++i) indexHolder.push_back(i);
  // One correct guess is needed per pair: 12 cards give 6.
  gameGuesses = cardsCount / 2;
  AddPuzzles(first);
  Shuffle();

  if (Game::Asset::AudioManager* audio = Game::Asset::AudioManager::Instance()) {
    audio->PlayBackgroundMusic(backgroundMusic);
    // The range excludes its upper bound, so three clips give an index from 0 to 2; an empty list
    // has no valid index and is skipped.
    if (!MyInitAudioClips.empty()) {
      const int r = engine::Random::Range(0, static_cast<int>(MyInitAudioClips.size()));
      audio->PlayDialogue(MyInitAudioClips[static_cast<std::size_t>(r)], false, false);
    }
  }
  StartCoroutine(ShowCards());
  AddListeners();
  co_await engine::NextFrame{};
}

// Reports the first problem found and returns false. The card count is tested before the pictures
// because cardsCount / 2 is used as the number of pairs. Only indexes that have both an image and
// a clip count as pictures: 20 images with 15 clips give 15.
bool MatchMemoryController::CheckDesignerData(int levelNumber, bool levelNameIsNumber) {
  std::string problem;
  const std::size_t pictures = std::min(cardImages.size(), clips.size());
  if (!levelNameIsNumber) {
    problem = "the level name \"" + levelIndex + "\" is not a number";
  } else if (!card_games::IsPlayableCardCount(cardsCount)) {
    problem = "cardsCount " + std::to_string(cardsCount) + " is not an even number from 4 to 12";
  } else if (!cardPrefab) {
    problem = "there is no card template";
  } else if (puzzleField.Get() == nullptr) {
    problem = "there is no card parent";
  } else if (!card_games::MemoryFirstPicture(levelNumber, static_cast<int>(pictures), cardsCount / 2)) {
    problem = "cardImages (" + std::to_string(cardImages.size()) + ") and clips (" + std::to_string(clips.size()) +
              ") hold fewer than " + std::to_string(cardsCount / 2) + " pictures";
  }
  if (problem.empty()) return true;
  engine::Debug::LogWarning(gameObject().Path() + ": MatchMemoryController cannot start: " + problem);
  return false;
}

// Fills the three lists in pair-id order, both cards of a pair getting the same picture, clip and
// id. The id is relative to `first`: with first = 6, id 2 takes picture 8 and clip 8, while
// indexer stores 2.
void MatchMemoryController::AddPuzzles(int first) {
  cardSprites.clear();
  cardSounds.clear();
  indexer.clear();
  for (int id : card_games::MemoryPairIds(cardsCount)) {
    const std::size_t picture = static_cast<std::size_t>(first + id);
    cardSprites.push_back(cardImages[picture]);
    cardSounds.push_back(clips[picture]);
    indexer.push_back(indexHolder[static_cast<std::size_t>(id)]);
  }
}

// Each swap is applied to all three lists, so a position's picture, sound and pair id still belong
// together. The card objects do not move; only what their positions will show changes.
void MatchMemoryController::Shuffle() {
  card_games::ForwardShuffle(
      static_cast<int>(indexer.size()), [](int from, int to) { return engine::Random::Range(from, to); },
      [this](int i, int j) {
        const auto a = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>(j);
        std::swap(cardSprites[a], cardSprites[b]);
        std::swap(indexer[a], indexer[b]);
        std::swap(cardSounds[a], cardSounds[b]);
      });
}

void MatchMemoryController::AddListeners() {
  for (int p = 0; p < static_cast<int>(cards.size()); ++p) {
    engine::Button* button = card_games::ButtonOf(cards[static_cast<std::size_t>(p)]);
    if (button == nullptr) continue;
    // The listener keeps its own copies of id and position, so a shuffle after this point would
    // leave the taps with outdated ids.
    const int id = indexer[static_cast<std::size_t>(p)];
    button->onClick().AddListener(engine::Ref<engine::Object>(this), [this, id, p] { PickAPuzzle(id, p); });
  }
}

// Each turn triggers the animation first and swaps the sprites TurnTime later. With the default
// times the buttons come on after 0.5 + 0.25 + 1.0 + 0.25 + 0.32 = 2.32 s.
engine::Routine MatchMemoryController::ShowCards() {
  co_await engine::WaitForSeconds(startTime);
  for (int p = 0; p < cardsCount; ++p) Rotate(p);
  co_await engine::WaitForSeconds(TurnTime);
  card_games::PlayEffect(allCardTurnSFX);
  for (int p = 0; p < cardsCount; ++p) ShowFace(p);
  co_await engine::WaitForSeconds(helpTime);
  for (int p = 0; p < cardsCount; ++p) Rotate(p);
  co_await engine::WaitForSeconds(TurnTime);
  card_games::PlayEffect(allCardTurnBackSFX);
  for (int p = 0; p < cardsCount; ++p) ShowBack(p);
  co_await engine::WaitForSeconds(PreviewSettleTime);
  card_games::SetButtons(cards, true);
}

// Handles one tap. The guess flags are claimed before the first wait, so a second tap during the
// first card's turn becomes the second pick. Once both are claimed, further taps are dropped until
// CheckIfThePuzzleMatch clears the flags, after the second card's turn.
engine::Routine MatchMemoryController::PuzzleHelper(int index, int index2) {
  if (!IsPosition(index2)) co_return;
  bool isSecond = false;
  if (!firstGuess) {
    firstGuess = true;
    firstGuessIndex = index;
    fgI = index2;
  } else if (!secondGuess) {
    secondGuess = true;
    secondGuessIndex = index;
    sgI = index2;
    isSecond = true;
  } else {
    co_return;  // two picks are pending: the tap changes nothing
  }
  // An open card cannot be tapped again, which would otherwise pair it with itself. Only a wrong
  // pair gets its buttons back.
  SetButton(index2, false);
  Rotate(index2);
  co_await engine::WaitForSeconds(TurnTime);
  card_games::PlayEffect(cardBackSFX);
  card_games::Speak(cardSounds[static_cast<std::size_t>(index2)]);
  ShowFace(index2);
  if (!isSecond) co_return;
  // Counts completed pairs of picks, not taps.
  ++countGuesses;
  // The picks are passed by value because the next turn may overwrite these fields while a wrong
  // pair is still waiting to turn back.
  StartCoroutine(CheckIfThePuzzleMatch(firstGuessIndex, secondGuessIndex, fgI, sgI));
}

engine::Routine MatchMemoryController::CheckIfThePuzzleMatch(int first, int second, int firstPosition,
                                                             int secondPosition) {
  // Clearing the flags before any wait lets the next turn start while this pair is still on show.
  firstGuess = false;
  secondGuess = false;
  // Pair ids are compared, not positions or sprites. Matched cards keep their buttons off and so
  // stay out of play.
  if (first == second) {
    CheckIfTheGameIsFinished();
    co_return;
  }
  ++mistakeCount;
  co_await engine::WaitForSeconds(WrongPairShowTime);
  Rotate(firstPosition);
  Rotate(secondPosition);
  co_await engine::WaitForSeconds(TurnTime);
  card_games::PlayEffect(inCorrectSFX);
  ShowBack(firstPosition);
  ShowBack(secondPosition);
  // The buttons return only once the backs are showing, so a card cannot be picked halfway through
  // turning back.
  SetButton(firstPosition, true);
  SetButton(secondPosition, true);
}

void MatchMemoryController::CheckIfTheGameIsFinished() {
  ++countCorrectGuesses;
  // The equality holds at one value of the rising count, so EndLevel is not started again by a
  // later call.
  if (countCorrectGuesses != gameGuesses) return;
  LOG::Log("Game Finished!");
  LOG::Log("it took you " + std::to_string(countGuesses) + " guesses to finish the game");
  StartCoroutine(EndLevel());
}

engine::Routine MatchMemoryController::EndLevel() {
  co_await engine::WaitForSeconds(EndPraiseDelay);
  card_games::ShowPraise(Tashvigh, transform(), wins);
  co_await engine::WaitForSeconds(EndResultDelay);
  // The count is copied just before the hand-over; without a level part the result is filled in
  // but reported to nobody.
  levelResult->mistakeCount = mistakeCount;
  if (Game::Asset::IPartialLevel* part = ipartial.Get()) part->EndLevel(levelResult);
}

// True only when the position has a card, a sprite and a sound, so it is false for every position
// until AddPuzzles has run.
bool MatchMemoryController::IsPosition(int position) const {
  return position >= 0 && position < static_cast<int>(cards.size()) &&
         position < static_cast<int>(cardSprites.size()) && position < static_cast<int>(cardSounds.size());
}

// Only fires the animation trigger; the caller waits TurnTime and then calls ShowFace or ShowBack
// to change the sprites.
void MatchMemoryController::Rotate(int position) {
  if (!IsPosition(position)) return;
  const engine::GameObject* card = cards[static_cast<std::size_t>(position)].Get();
  if (card == nullptr) return;
  if (auto* animator = card->GetComponent<engine::Animator>()) animator->SetTrigger("Rotate");
}

void MatchMemoryController::ShowFace(int position) {
  if (!IsPosition(position)) return;
  const engine::Ref<engine::GameObject>& card = cards[static_cast<std::size_t>(position)];
  if (engine::Image* face = card_games::FaceOf(card)) face->SetSprite(cardsFront);
  if (engine::Image* picture = card_games::PictureOf(card)) {
    picture->SetSprite(cardSprites[static_cast<std::size_t>(position)]);
    picture->SetPreserveAspect(true);
    // ShowBack switches the picture off, so it has to be switched on again here.
    picture->SetEnabled(true);
  }
}

void MatchMemoryController::ShowBack(int position) {
  // Checks against `cards` alone, unlike ShowFace: MyInitLevel calls this before the sprite and
  // sound lists are filled, when IsPosition would reject every card.
  if (position < 0 || position >= static_cast<int>(cards.size())) return;
  const engine::Ref<engine::GameObject>& card = cards[static_cast<std::size_t>(position)];
  if (engine::Image* face = card_games::FaceOf(card)) face->SetSprite(cardsBack);
  if (engine::Image* picture = card_games::PictureOf(card)) picture->SetEnabled(false);
}

void MatchMemoryController::SetButton(int position, bool on) {
  // Uses the same narrower check as ShowBack, since the buttons are first switched off before the
  // deal.
  if (position < 0 || position >= static_cast<int>(cards.size())) return;
  if (engine::Button* button = card_games::ButtonOf(cards[static_cast<std::size_t>(position)])) {
    button->SetEnabled(on);
  }
}
