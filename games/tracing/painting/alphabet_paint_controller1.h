#pragma once
// AlphabetPaintController1: the letter painting game (the level part's IGameHandler). Three stages (one, two and
// three cards; two, and then four letters with the odd one): the child sprays strokes of stamps inside the painting
// area, a letter entered three times turns its finished colour, and a tapped coloured copy flies into the next
// card; the odd letter counts an error. The third card of stage 2 ends the level. Details in
// docs/tracing-games.md.
//
// Designer fields: ipartial, levelIndex, gameSwitcher, isAlphabet, LevelIndex, card, cardHolder, cards, objects,
// objectsHolder, currentObjects, winStars, starEffect, m_Collider, camHeight, camWidth, SpritePositions,
// lineColors, paintSprites, objectsColor, levelClips, hintClips1, hintClips2, winClip, correctClip, wrongClip, cam,
// mistakeCount, counter, orderCounter, objectMoveCounter, paused, Spray, sprayParticle, SprayPickingYOffset,
// SprayPickingXOffset, baseSprayPosition, SprayAnimator, dontMoveSpray, currentSprite, currentColor,
// PaintPatternPrefab, spriterenderers, isClicked, endColor, backgroundMusic, catchSpraySFX, putSpraySFX,
// drawSpraySFX, correctSFX. Entry points by name: StartGame, InitiateGame, CameraSize, PlayWinClip,
// PlayCorrectClip, EndLevel.
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/camera.h"
#include "engine/fields.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/physics/collider2d.h"
#include "engine/rendering/animator.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/routine.h"
#include "gamekit/level/level_protocol.h"
#include "gamekit/touch_manager.h"

class AlphabetPaintingLetterController;

class AlphabetPaintController1 : public Game::Asset::TouchManager, public IGameHandler {
  ENGINE_COMPONENT(AlphabetPaintController1, Game::Asset::TouchManager)

 public:
  static void Describe(engine::TypeBuilder<AlphabetPaintController1>& t);

  static constexpr float kStampSpacing = 0.7f;
  static constexpr float kSprayHomeSpeed = 2500.0f;
  static constexpr float kCardScaleSpeed = 150.0f;
  static constexpr float kCardFlightSpeed = 12.0f;  // world units per second

  void InitLevel(LevelAssetPtr level) override;
  void StartGame() override;
  void InitiateGame();
  void InitiateGame(int stage);
  void CameraSize();
  engine::Routine HandleSounds();
  engine::Routine ResetSpray();
  engine::Routine playDarawingSFX();
  engine::Routine LetterMover(engine::Ref<AlphabetPaintingLetterController> letter);
  engine::Routine ActiveNextObject();
  void HandleLine();
  bool IsInAllowedSpace() const;
  void CreateLine();
  void UpdateLine(engine::Vector2 newFingerPos);
  void HandlingColor() {}
  void PlayWinClip();
  void PlayCorrectClip();
  void EndLevel();
  void MoveLetter(AlphabetPaintingLetterController* letter);
  static bool OverlapPoint(const engine::Collider2D* col, engine::Vector2 point);
  // The level's letter number as the odd letter's clip index rule needs it; -1 before a valid level name.
  int LetterCount() const { return static_cast<int>(levelClips.size()); }
  // Plays `clip` on the effects channel (stopping what plays there when `stop`), when both exist.
  static void PlayEffect(const engine::AudioClipRef& clip, bool stop);

  engine::Ref<Game::Asset::IPartialLevel> ipartial;
  std::string levelIndex;
  int gameSwitcher = 0;
  bool isAlphabet = false;
  int LevelIndex = -1;
  engine::Prefab card;
  engine::Ref<engine::Transform> cardHolder;
  std::vector<engine::Ref<engine::GameObject>> cards;
  std::vector<engine::Prefab> objects;
  engine::Ref<engine::Transform> objectsHolder;
  std::vector<engine::Ref<engine::GameObject>> currentObjects;
  engine::Ref<engine::GameObject> winStars;
  engine::Ref<engine::ParticleSystem> starEffect;
  engine::Ref<engine::Collider2D> m_Collider;
  float camHeight = 0.0f;
  float camWidth = 0.0f;
  std::vector<engine::Vector2> SpritePositions;
  std::vector<engine::Color> lineColors;
  std::vector<engine::SpriteRef> paintSprites;
  engine::Color objectsColor = engine::Color::white;
  std::vector<engine::AudioClipRef> levelClips;
  std::vector<engine::AudioClipRef> hintClips1;
  std::vector<engine::AudioClipRef> hintClips2;
  engine::AudioClipRef winClip;
  engine::AudioClipRef correctClip;
  engine::AudioClipRef wrongClip;
  engine::Ref<engine::Camera> cam;
  int mistakeCount = 0;
  int counter = 0;
  int orderCounter = 0;
  int objectMoveCounter = 0;
  bool paused = false;
  LevelResultPtr levelResult;
  engine::Ref<engine::GameObject> Spray;
  engine::Ref<engine::ParticleSystem> sprayParticle;
  float SprayPickingYOffset = 0.0f;
  float SprayPickingXOffset = 0.0f;
  engine::Vector3 baseSprayPosition;
  engine::Ref<engine::Animator> SprayAnimator;
  bool dontMoveSpray = false;
  engine::SpriteRef currentSprite;
  engine::Color currentColor = engine::Color::white;
  engine::Prefab PaintPatternPrefab;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriterenderers;
  bool isClicked = false;
  engine::Color endColor = engine::Color::white;
  engine::AudioClipRef backgroundMusic;
  engine::AudioClipRef catchSpraySFX;
  engine::AudioClipRef putSpraySFX;
  engine::AudioClipRef drawSpraySFX;
  engine::AudioClipRef correctSFX;
  engine::Coroutine drawSFX;

 protected:
  void Start() override {}  // its own start: the touch tests use the mouse branch
  void Update() override;

 private:
  void SetHover(bool value);
  bool started_ = false;
  bool ended_ = false;
};
