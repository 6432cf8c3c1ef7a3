#pragma once
// ShapesGameSelectPart1: the hear-and-tap shape game, a level part played in rounds on a machine scene. Each round
// opens the first shapeNumCh[levelNum] boards (imageShape, each under an animator with the bool "startAnim": true
// opens, false closes; closing plays "CloseAnimation"); a voice names one of the shapes 1.7 s after the deal and
// the child taps its board (Tablo forwards the press). A right tap turns the board green, sends "Correct" to the
// scene and the score board and starts NextLevel; a wrong tap turns it red, closes it and counts a mistake. After
// the last round the praise object shows, a win clip plays and the part ends with the mistakes (6 s after the
// last right tap). The flow, the frame order and the content are in docs/hear-and-tap.md.
//
// Taps are ignored while the scenery's animator plays "SceneAnimation" or "CorrectAnimation", and while a round
// routine runs (the intro with the first deal, NextLevel, and after the end), so a round never advances twice.
// Designer data that cannot be played (a level name that is no index of `inputs`, a round count of no board or
// of more boards than there are, a missing board or shape picture) is logged once at StartGame and the game stays
// idle. A deal with fewer shapes than boards logs and shows a shape twice.
//
// Fields in declaration order as below. Entry points: StartGame, SelcetButton(int), setScoreBoardSprite,
// routines MyInitGame and NextLevel.

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/fields.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "gamekit/audio_clip_container.h"
#include "gamekit/audio_shape_select.h"
#include "gamekit/level/level_protocol.h"

class AnimationRunner;

class ShapesGameSelectPart1 : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(ShapesGameSelectPart1, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<ShapesGameSelectPart1>& t);

  static constexpr int HelpingHandWaitTime = 7;  // idle seconds before the hand shows the right board
  static constexpr int HelpingTime = 3;          // seconds the hand stays
  static constexpr float kNameDelay = 1.7f;      // seconds from the deal to the spoken name

  // Level protocol: the level name is the index in `inputs` of the level's own shape.
  void InitLevel(LevelAssetPtr level) override;
  // Fills imageShapeAnimators, checks the designer data and starts MyInitGame.
  void StartGame() override;
  // Music, an intro dialogue (waiting its length), then the first deal with the boards opened.
  engine::Routine MyInitGame();
  // Deals the current round: shapes on the boards, the named shape, its name spoken after kNameDelay.
  void AssignSprites();
  engine::Routine PlayDialogWithDelay(float delay, engine::AudioClipRef dialog);
  // A tap on board `index` (outside imageShape: logged, ignored).
  void SelcetButton(int index);
  // 1 s, all four boards closed; after the last round the end, else the next round dealt once no board closes.
  engine::Routine NextLevel();
  void Play_AudioClipContainer(const AudioClipContainerRef& inp);
  // lables[levelNum] shows currentScoreBoard, aspect kept (a round without its label: logged once).
  void setScoreBoardSprite();

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  int Mistakes = 0;
  std::vector<engine::Ref<engine::Image>> imageShape;
  std::vector<engine::Ref<engine::Animator>> imageShapeAnimators;
  std::vector<AudioShapeSelect> inputs;
  std::vector<engine::Ref<engine::Image>> lables;
  int trueIndex = -1;
  std::vector<int> shapeNumCh;
  int levelNum = 0;
  bool setNativSize = false;
  engine::Ref<engine::Animator> sceneAnimator;
  engine::Ref<AnimationRunner> pass;
  int termSpriteIndex = 0;
  LevelResultPtr result;
  std::vector<engine::AudioClipRef> startDialog;
  AudioClipContainerRef tashvighs;
  AudioClipContainerRef wins;
  AudioClipContainerRef Eshtebahs;
  engine::Prefab tashvigh;
  engine::Ref<engine::SpriteRenderer> helpingHand;
  engine::SpriteRef currentScoreBoard;
  engine::Ref<engine::Animator> ScoreBoardAnimator;
  engine::AudioClipRef backgroundMusic;
  engine::AudioClipRef tabloUpSFX;
  engine::AudioClipRef tabloDownSFX;
  engine::AudioClipRef correctSFX;
  engine::AudioClipRef inCorrectSFX;
  float TouchTime = 0.0f;
  bool isFirstPartOfGame = true;

 protected:
  void Update() override;

 private:
  bool CheckDesignerData();
  int OpenCount() const;  // the boards of the current round, within imageShape
  void OpenBoards(bool enableButtons);
  void UpdateHint();
  bool InputHeld() const;
  static void SetStartAnim(const engine::Ref<engine::Animator>& animator, bool open);
  static void PlayEffect(const engine::AudioClipRef& clip);

  bool levelNameIsNumber_ = true;
  bool roundRoutineRunning_ = false;  // intro and first deal, NextLevel, and after the end: taps are ignored
  bool warnedIndex_ = false;
  bool warnedLabel_ = false;
};
