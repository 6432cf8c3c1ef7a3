#pragma once
// ShapesColorGamePart1: the play of the colour-the-picture game. Beside the picture stand pencils, one per colour
// (`titleColor`, `titleSprite` and `Pencils` are parallel); the child taps a pencil to select its colour, then
// the pieces (piesespaintPart1) of that colour. A right tap colours the piece and praises; a tap on a piece of
// another colour, or on one already coloured, is a mistake. When `totallPaintPiese` reaches 0 the entry component
// (ShapesColorGameInstancer) runs its win sequence with the mistake count of that moment.
//
// StartGame (a routine the entry component starts) builds one SubTitle per colour, dresses each pencil's first
// child with the colour's symbol, starts every piece, plays one intro clip (which opens the idle hint clock) and
// binds every piece's and pencil's button. Every frame a press of the primary pointer stamps `TouchTime` and, over
// a piece's collider, taps that piece at once and holds `ignoreInput` until the release: the button click that
// the same tap gives at its release is dispatched in the pointer-events phase of the release frame, before this
// Update clears the hold, so it finds `ignoreInput` set and does nothing. One tap acts on a piece at most once.
// More than 4 s without a press starts the hint hand (HelpHand); the next press stops it and hides the hand.
// The frame order and the decisions are in docs/shapes.md.
//
// Designer data is checked when play starts: the three colour lists of one length and not empty, every piece's
// `colorIndex` naming a colour, and `totallPaintPiese` equal to the number of pieces (at least one). Otherwise one
// warning names the object and the game stays idle (no input is taken; the child can go back).
//
// `Instance` (the most recently created play component, which the pieces read) is static and so is no designer
// field; `helpHandRoutine` (a routine handle) has no field kind either. Main thread only.

#include <memory>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/math/color.h"
#include "engine/ref.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/routine.h"
#include "gamekit/audio_clip_container.h"
#include "gamekit/touch_manager.h"
#include "games/shapes/colour_picture/sub_title.h"

class ShapesColorGameInstancer;
class piesespaintPart1;

class ShapesColorGamePart1 : public Game::Asset::TouchManager {
  ENGINE_COMPONENT(ShapesColorGamePart1, Game::Asset::TouchManager)

 public:
  static void Describe(engine::TypeBuilder<ShapesColorGamePart1>& t);

  // Seconds without a press after which the hint hand shows, and every wait of the hint.
  static constexpr float kIdleSeconds = 4.0f;
  static constexpr float kHintStepSeconds = 2.0f;

  engine::Routine StartGame(engine::Ref<ShapesColorGameInstancer> inp, std::vector<engine::AudioClipRef> InitAudioClipInp);
  void RandomSubTitle();
  void ClickButton(int index);
  void ClickPiese(piesespaintPart1* inp);
  engine::Routine HelpHand();

  static ShapesColorGamePart1* Instance;
  int Mistakes = 0;
  std::vector<engine::Color> titleColor;
  std::vector<engine::SpriteRef> titleSprite;
  std::vector<SubTitle> titles;
  std::vector<engine::Ref<engine::GameObject>> Pencils;
  int totallPaintPiese = 0;
  std::shared_ptr<SubTitle> currentTitle;
  engine::Ref<ShapesColorGameInstancer> pass;
  AudioClipContainerRef tashvighs;
  AudioClipContainerRef Eshtebahs;
  engine::Ref<engine::SpriteRenderer> helpingHand;
  engine::Coroutine helpHandRoutine;
  float TouchTime = 0.0f;
  bool isGameRunning = false;
  bool ignoreInput = false;

  // True once play started on designer data it cannot play (logged); input is then ignored.
  bool idle() const { return idle_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool CheckDesignerData(const std::vector<piesespaintPart1*>& pieces);
  void BindButtons(const std::vector<piesespaintPart1*>& pieces);
  void SetSelected(const SubTitle& record, bool selected);
  void ShowHandOnFirstChildOf(const engine::GameObject* object);
  void HideHand();

  bool idle_ = false;
  bool warnedBadPencil_ = false;
};
