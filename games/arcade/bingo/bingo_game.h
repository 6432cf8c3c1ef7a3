#pragma once
// BingoGame: picture bingo on sixteen cards in four rows of four. After the intro clip the cards turn (0.5 s
// edge-on), the pictures are dealt and shuffled, and the game calls one picture at a time: the hint card shows it
// and, a second later, its clip speaks it. A tap on the card that shows it marks that card (it turns to its back
// and a blank picture); a tap on any other card counts a mistake and the call stays open. After a mark the two
// characters play and the next call comes when `roccon` is in its state "racoon_catching_fish". The first full
// row or column of marks (no diagonals) wins: 2 s later the praise object and a win clip, 4 s after that the part
// ends with the mistake count.
//
// The sixteen pictures are consecutive entries of `shapeCards` (with their `clips`) that end at the level's own
// picture (card_games::BingoDeal). A tap is judged by the sprite name on the tapped card's picture. Flow, timings
// and content: docs/memory-and-bingo.md.
//
// Designer data that cannot be played (a level name that is not a number, no pictures or clips, an empty dealt
// picture, no card template, no card parent) is logged once; the game then makes no cards and stays idle.

#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/rendering/animator.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "gamekit/audio_clip_container.h"
#include "gamekit/level/level_protocol.h"

class BingoGame : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(BingoGame, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<BingoGame>& t);

  void StartGame() override;
  void InitLevel(LevelAssetPtr level) override;

  // What every card's button calls: a tap effect, then, while a call is open, the judgement of the UI's selected
  // card (the button just clicked).
  void SelectACard();

  static constexpr int cardsCount = 16;
  // Horizontal scale change per second of a turning card.
  static constexpr float TurnSpeed = 2.0f;
  // The wait between showing a call and speaking it.
  static constexpr float CallSpeakDelay = 1.0f;
  // The end: praise after EndPraiseDelay, the part ends EndResultDelay later.
  static constexpr float EndPraiseDelay = 2.0f;
  static constexpr float EndResultDelay = 4.0f;
  // The state of `roccon` that lets the next call come.
  static constexpr const char* kCatchingFishState = "racoon_catching_fish";

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::string levelIndex;
  int mistakeCount = 0;
  int LevelIndex = 0;
  engine::Prefab cardPrefab;
  std::vector<engine::SpriteRef> shapeCards;
  engine::SpriteRef cardBack;
  engine::SpriteRef cardFront;
  engine::SpriteRef transSprite;
  engine::Ref<engine::Transform> puzzleField;
  std::vector<engine::Ref<engine::GameObject>> cards;
  engine::Ref<engine::GameObject> hintCard;
  std::vector<engine::SpriteRef> cardSprites;
  std::vector<engine::AudioClipRef> ourSounds;
  std::vector<engine::AudioClipRef> clips;
  std::vector<engine::AudioClipRef> clickSFX;
  engine::AudioClipRef backgroundAudioClip;
  engine::Ref<engine::Animator> roccon;
  engine::Ref<engine::Animator> bear;
  engine::AudioClipRef currentClip;
  std::vector<std::vector<bool>> checker;  // [row][column]; made empty, four by four, at set-up
  bool randomizedACard = false;
  int guessIndex = 0;
  std::string selectedName;
  int counter1 = 0;
  int counter2 = 0;
  int counter3 = 0;
  int counter4 = 0;
  int counter5 = 0;
  int counter6 = 0;
  int counter7 = 0;
  int counter8 = 0;
  LevelResultPtr levelResult;
  std::vector<engine::AudioClipRef> MyInitAudioClip;
  AudioClipContainerRef wins;
  AudioClipContainerRef Eshtebahs;
  AudioClipContainerRef tashvighs;
  engine::Prefab tashvigh;

 private:
  engine::Routine MyInitLevel();
  engine::Routine SelectARandomCard();
  engine::Routine Selector(int position);
  engine::Routine TurnCard(int position);
  engine::Routine CheckForWin(int row, int col);
  engine::Routine EndLevel();

  bool CheckDesignerData(bool levelNameIsNumber);
  void AddPuzzles();
  void Shuffle();
  // Moves every card's horizontal scale toward `target` by TurnSpeed x the frame time (exactly `target` once it is
  // reached or passed); true when every card is there. Cards reaching 0 show `face` when it is set. The card a
  // mark is turning is left to that turn.
  bool StepCardScales(float target, const engine::SpriteRef* face);
  bool RocconCatchesFish() const;
  int PositionOf(const engine::GameObject* card) const;

  int pictureCount_ = 0;     // the pictures that have clips too
  bool dealTurning_ = false;  // the deal's turn back to the child is under way
  int markTurning_ = -1;      // the card a mark is turning, -1 for none
};
