#pragma once
// SpaceTrace: the laser-ship hole game. Items rise out of the holes and a voice names one; the child steers the
// ship with a finger, its laser switches on near the holes, and the laser beam touching a risen hole chooses it
// (HoleEdgeChecker). The right hole's item flies into the ship, all holes sink and 2 s later new items rise; a
// wrong hole sinks and counts a mistake. Five right choices end the part; meteors (Shahab) cross the sky all along.
// The rules are in laser_rules.h; the frame order, the decisions and the content are in docs/space-ships.md.
//
// Frame step (Update, touch branch of the touch base): while isRunning only TouchingTime follows the clock; while
// JustMoveCharacter it follows too (no hint before the first holes); more than 4 s idle starts the hint hand on
// the right hole; a held (moving) touch steers (MoveCharacter) and, once the holes are up, stops and hides the
// hand and switches the laser by the 4.0 reach; a release sends the ship home at 8 units a second
// (DefaultResetingCharacter), input ignored until it is there.
//
// Designer data checked at StartGame: a main camera, the ship, at least one hole with no empty entry, and a level
// name that is an index of `items`. Otherwise one warning and the game stays idle (the child can go back).
// Fewer items than holes is logged once and items repeat within a round. No intro clip: the holes rise at once.
//
// Designer fields: the field list of Describe, in declaration order. Entry points: StartGame, Laser_On,
// Laser_Off, EndTouching; routines MyInitLevel, InstanceShahab, EndGame, MakeAllGetDown, DefaultResetingCharacter.

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "gamekit/audio_clip_container.h"
#include "gamekit/audio_shape_select.h"
#include "gamekit/hints/helping_hand.h"
#include "gamekit/level/level_protocol.h"
#include "gamekit/touch_manager.h"
#include "games/shapes/laser_ship/hole.h"

class SpaceTrace : public Game::Asset::TouchManager, public IGameHandler {
  ENGINE_COMPONENT(SpaceTrace, Game::Asset::TouchManager)

 public:
  static void Describe(engine::TypeBuilder<SpaceTrace>& t);

  static constexpr float kHintIdleSeconds = 4.0f;
  static constexpr float kReturnSpeed = 8.0f;
  static constexpr float kNameDelay = 1.3f;

  // termSpriteIndex = the level name as a number; result names the level.
  void InitLevel(LevelAssetPtr level) override;
  // The part, the clock, the ship's home, the view's half width; then MyInitLevel.
  void StartGame() override;
  // Meteors, music, one intro clip and its length, the first holes, the laser and hint allowed; one frame.
  engine::Routine MyInitLevel();
  // Deals the items to the holes (laser_rules DealHoles) and speaks the named one 1.3 s later.
  void AssignHoles();
  engine::Routine PlayDialogWithDelay(float delay, engine::AudioClipRef dialog);
  // The ship follows the touch while steering (a zero-length ray at the touch hit a collider not named "Laser").
  void MoveCharacter();
  engine::Vector3 ClampVector(engine::Vector2 inp) const;
  // The release: hand hidden, steering off, laser off, the ship goes home.
  void EndTouching();
  engine::Routine DefaultResetingCharacter();
  void Laser_On();
  void Laser_Off();
  // The laser touched `inp` (ignored while isRunning).
  void ChoosedOne(Hole* inp);
  engine::Routine ResetCharacter(engine::Ref<Hole> correct);
  engine::Routine MakeAllGetDown();
  engine::Routine InstanceShahab();
  engine::Routine EndGame();

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  int Mistakes = 0;
  engine::Ref<engine::GameObject> character;
  bool isClicked = false;
  engine::Vector3 basePosition;
  float cameraWidth = 0.0f;
  std::vector<engine::Ref<Hole>> holes;
  std::vector<AudioShapeSelect> items;
  engine::SpriteRef laserOff;
  engine::SpriteRef laserOn;
  engine::Ref<engine::SpriteRenderer> laserPlace;
  engine::Prefab shahab;
  engine::Ref<engine::Transform> shahabsParent;
  engine::Ref<engine::Animator> laserAnimator;
  bool isRunning = false;
  int termSpriteIndex = 0;
  engine::Ref<engine::Transform> eatPos;
  int correctCounter = 5;
  LevelResultPtr result;
  std::vector<engine::AudioClipRef> InitAudioClip;
  AudioClipContainerRef tashvighs;
  AudioClipContainerRef wins;
  AudioClipContainerRef Eshtebahs;
  engine::Prefab tashvigh;
  engine::Ref<HelpingHand> helpingHand;
  engine::AudioClipRef backGroundMusic;
  engine::AudioClipRef holeUpSFX;
  engine::AudioClipRef CorrectChoseSFX;
  float TouchingTime = 0.0f;
  int TrueIndex = 0;
  bool JustMoveCharacter = true;

 protected:
  void Update() override;

 private:
  bool CheckDesignerData();
  void SetNear(bool near);
  void HideHand();
  // Moves the ship towards its home at kReturnSpeed each frame until it is there.
  engine::Routine ReturnHome();

  bool levelNameIsNumber_ = true;
  bool ready_ = false;
  bool warnedRepeat_ = false;
};
