#pragma once
// Number: the animated numeral character of a value 0 .. 100. The digits are the body; the character wears as many
// eyes and attachments as each digit's value (numeral_plan.h has the rules, which this component carries out).
//
// The game that makes a numeral sets `number` (the value's decimal text) right after making the object; the
// numeral builds itself once, in Start (so before its first Update; a numeral made hidden builds when first
// shown), and reads `number` only then:
// 1. `numbers` = the digits; for a value other than 0, `seriousClip` / `funnyClip` = entry value - 1 of
//    `seriousClips` / `funnyClips` and `assetKind` = last digit - 1.
// 2. One digit object per digit from `numbersObjects[digit]` under `numbersHolder` at its plan position (the
//    first at the origin), its body sprite (child 0) tinted `numbersColors[...]`; the holder gets an Animator
//    (added when missing) with the controller `numbersAnimator[last digit]`.
// 3. Attachments under their slots: digit child 2 -> group child `assetKind` -> slot child; eyes under digit
//    child 1 -> child 1 (open) / child 0 (closed) -> slot child. Open and closed eyes stay index for index.
// 4. The colouring step (every value but 0): open eyes hidden, eye colours and draw orders (eye 9, its child 0
//    and last child 10, the middle child of three 8; closed eyes 8), attachment colours by the last digit, digit
//    bodies at draw order 7; with a last digit other than 0 every attachment is hidden.
// So a finished numeral shows its body and closed eyes; games show the open eyes and attachments.
// A box collider the game gave the numeral's own object is fitted around the digit bodies once they are built
// (size and offset in the numeral's local units), so a touch takes the numeral whose digits it lands on and a
// touch between two numerals takes neither.
//
// Bad data never stops the game or loops: a text that is not a value 0 .. 100 builds nothing; a template list too
// short for an index or a missing template skips that piece; a missing slot skips the attachment or eye (an eye
// is kept only with its closed eye); colour and clip lists too short leave the colour or clip alone. Each kind of
// problem is logged once per numeral, naming its object.
//
// Designer fields: assetsPrefab, baloons, legs, eyePrefabs, closedEyePrefab, numbersObjects, numbersColors,
// assetsColor, eyesColor, numbersAnimator, numbersHolder, seriousClips, funnyClips; set by the game: number; built:
// numbers, assetKind, currentNumbers, assets, eyes, closedEyes, seriousClip, funnyClip.

#include "engine/assets/animator_controller.h"
#include "engine/assets/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/math/color.h"
#include "engine/ref.h"
#include "gamekit/hints/warn_once.h"
#include "games/numbers/numeral/asset_kind.h"

#include <string>
#include <vector>

class Number : public engine::Behaviour {
  ENGINE_COMPONENT(Number, engine::Behaviour)

 public:
  using AssetKind = numerals::AssetKind;
  static void Describe(engine::TypeBuilder<Number>& t);

  // Builds the numeral from `number` (once; later calls do nothing).
  void SetNumber();
  bool isBuilt() const { return built_; }

  std::vector<engine::Prefab> assetsPrefab;
  std::vector<engine::Prefab> baloons;
  std::vector<engine::Prefab> legs;
  std::vector<engine::Prefab> eyePrefabs;
  std::vector<engine::Prefab> closedEyePrefab;
  std::vector<engine::Prefab> numbersObjects;
  std::vector<engine::Color> numbersColors;
  std::vector<engine::Color> assetsColor;
  std::vector<engine::Color> eyesColor;
  std::vector<engine::AnimatorControllerRef> numbersAnimator;
  engine::Ref<engine::GameObject> numbersHolder;
  std::vector<engine::AudioClipRef> seriousClips;
  std::vector<engine::AudioClipRef> funnyClips;

  std::string number;
  std::vector<int> numbers;
  AssetKind assetKind = static_cast<AssetKind>(-1);
  std::vector<engine::Ref<engine::GameObject>> currentNumbers;
  std::vector<engine::Ref<engine::GameObject>> assets;
  std::vector<engine::Ref<engine::GameObject>> eyes;
  std::vector<engine::Ref<engine::GameObject>> closedEyes;
  engine::AudioClipRef seriousClip;
  engine::AudioClipRef funnyClip;

 protected:
  void Start() override { SetNumber(); }

 private:
  // Fits a box collider on this object (the games' tap box) around the digit bodies built.
  void FitTapBox();

  hints::WarnOnce warnings_;
  bool built_ = false;
};
