#pragma once
// AlphabetPaintingLetterController: one letter on the painting screen. Three entries of the moving finger into its
// box colour it; a tap on a coloured letter speaks it and sends it into the next card (a copy of the level's
// letter) or off the screen as an error (the odd letter).
//
// Designer fields: hasBeenClicked, isRight, mono, Colored, controller, spriteRenderer, startColor, endColor,
// counter, boxCollider. Entry points by name: PlayClip, CheckLetter, PlayWrong, GetAway.
#include "engine/math/color.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/routine.h"
#include "gamekit/touch_manager.h"

class AlphabetPaintController1;

class AlphabetPaintingLetterController : public Game::Asset::TouchManager {
  ENGINE_COMPONENT(AlphabetPaintingLetterController, Game::Asset::TouchManager)

 public:
  static void Describe(engine::TypeBuilder<AlphabetPaintingLetterController>& t);

  static constexpr int kEntriesToColour = 3;

  engine::Routine ChangeColor();
  engine::Routine GoAway();
  void PlayClip();
  void CheckLetter();
  void PlayWrong();
  void GetAway() { StartCoroutine(GoAway()); }

  bool hasBeenClicked = false;
  bool isRight = false;
  engine::Ref<AlphabetPaintController1> mono;
  bool Colored = false;
  engine::Ref<AlphabetPaintController1> controller;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Color startColor = engine::Color::white;
  engine::Color endColor = engine::Color::white;
  int counter = 0;
  engine::Ref<engine::BoxCollider2D> boxCollider;

 protected:
  void Awake() override;
  void Start() override {}  // its own start: the touch tests use the mouse branch
  void Update() override;

 private:
  AlphabetPaintController1* Painter();
  bool wasInside_ = false;
};
