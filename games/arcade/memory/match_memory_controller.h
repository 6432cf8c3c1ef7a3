#pragma once
// MatchMemoryController: the pair-memory card game. `cardsCount` picture cards (12, six pairs, unless the designer
// sets another even count from 4 to 12) are made from `cardPrefab` under `puzzleField`, face down. After
// `startTime` every face is shown for `helpTime` (the preview, during which no card can be picked); then the
// child turns two cards at a time: each turned card shows its picture and speaks its clip; two equal pictures
// stay open, two different ones count one mistake and turn back 1.25 s later while the next turn may already
// begin. When the last pair is open the praise object and a win clip follow, and 4 s after that pair the part
// ends with the mistake count.
//
// The pictures of a level are `cardsCount` / 2 consecutive entries of `cardImages` (with their `clips`) chosen by
// the level's name (card_games::MemoryFirstPicture). Flow, timings and content: docs/memory-and-bingo.md.
//
// Designer data that cannot be played (a level name that is not a number, a card count outside the even 4..12,
// fewer pictures or clips than pairs, no card template, no card parent) is logged once; the game then makes no
// cards and stays idle (the child can go back).

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "gamekit/audio_clip_container.h"
#include "gamekit/level/level_protocol.h"

class MatchMemoryController : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(MatchMemoryController, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<MatchMemoryController>& t);

  void StartGame() override;
  void InitLevel(LevelAssetPtr level) override;

  // A pick of the card at board position `index2` whose pair id is `index` (what a card's tap does).
  void PickAPuzzle(int index, int index2);

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::string levelIndex;
  engine::Prefab cardPrefab;
  engine::SpriteRef cardsBack;
  engine::SpriteRef cardsFront;
  std::vector<engine::SpriteRef> cardImages;
  engine::Ref<engine::Transform> puzzleField;
  int cardsCount = 12;
  std::vector<engine::Ref<engine::GameObject>> cards;
  std::vector<engine::SpriteRef> cardSprites;
  std::vector<engine::AudioClipRef> cardSounds;
  std::vector<int> indexHolder;
  std::vector<int> indexer;
  float startTime = 0.5f;
  float helpTime = 1.0f;
  std::vector<engine::AudioClipRef> MyInitAudioClips;
  std::vector<engine::AudioClipRef> clips;
  bool firstGuess = false;
  bool secondGuess = false;
  int countGuesses = 0;
  int countCorrectGuesses = 0;
  int gameGuesses = 0;
  int firstGuessIndex = 0;
  int secondGuessIndex = 0;
  int fgI = 0;
  int sgI = 0;
  engine::Prefab Tashvigh;
  AudioClipContainerRef wins;
  engine::AudioClipRef backgroundMusic;
  engine::AudioClipRef allCardTurnSFX;
  engine::AudioClipRef allCardTurnBackSFX;
  engine::AudioClipRef cardBackSFX;
  engine::AudioClipRef inCorrectSFX;
  int mistakeCount = 0;
  LevelResultPtr levelResult;

  // The waits of a pick's turn, of the preview's last turn and of a wrong pair before it turns back.
  static constexpr float TurnTime = 0.25f;
  static constexpr float PreviewSettleTime = 0.32f;
  static constexpr float WrongPairShowTime = 1.0f;
  // The end: praise after EndPraiseDelay, the part ends EndResultDelay later.
  static constexpr float EndPraiseDelay = 1.0f;
  static constexpr float EndResultDelay = 3.0f;

 private:
  engine::Routine MyInitLevel();
  engine::Routine ShowCards();
  engine::Routine PuzzleHelper(int index, int index2);
  engine::Routine CheckIfThePuzzleMatch(int first, int second, int firstPosition, int secondPosition);
  engine::Routine EndLevel();

  bool CheckDesignerData(int levelNumber, bool levelNameIsNumber);
  void AddPuzzles(int first);
  void Shuffle();
  void AddListeners();
  void CheckIfTheGameIsFinished();
  void Rotate(int position);
  void ShowFace(int position);
  void ShowBack(int position);
  void SetButton(int position, bool on);
  bool IsPosition(int position) const;
};
