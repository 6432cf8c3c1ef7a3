#pragma once
// What a numeral character of a value 0 .. 100 is made of: its digits and where they stand, its attachments and
// eyes (which template, under which digit and slot), and which colour, eye colour and animator entries it takes.
// The Number component (number.h) builds the objects from this plan; the plan itself needs no world.
//
// Digits: the first at (0, 0, 0); the second of a two-digit value at SecondDigitOffset(first, second); the digits
// of 100 at (0.8, -1.5, 0) and (1.8, -1.5, 0).
//
// Attachments, in slot group `kind` (last digit - 1) of their digit, in slot order:
// - one digit d (1 .. 9): 1 shoe, 2 choppers, 3 wings, 4 second choppers, 5 legs (alternating legs[0], legs[1]),
//   one capsule (6), 7 hands, 8 tentacles, 9 balloons (balloon i from baloons[i]); all at the slot's origin.
// - two digits f, s: s = 0 none; 1 one shoe on each digit; 2 f choppers on the first (two when f >= 7) and two on
//   the second; 3, 4, 7, 8 f on the first and s on the second; 5 two legs on the first (three when f = 3) and five
//   on the second; 6 one capsule on each; 9 f balloons on the first and nine on the second. Legs and capsules keep
//   their template's local offset under the slot.
// - 0 and 100: none.
// Eyes: one digit d: d eyes from template 0 on the digit; two digits and 100: f eyes from template 1 on the first
// digit, then s eyes from template 0 on the second (100 has one eye, on the 1); 0 has none.
//
// Colours: body numbersColors[first - 1] (index 9 for 0 and 100), eyes eyesColor[first - 1] (9 for 100),
// attachments assetsColor[first - 1]; animator numbersAnimator[last digit]. The colouring step runs for every
// value but 0; `colourDigit` is its L (the second digit, the digit itself for one digit, 0 for 100).

#include "engine/math/vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace numerals {

inline constexpr int kHighestValue = 100;

// Template list an attachment comes from.
enum class AttachmentSource { Asset, Leg, Baloon };

struct AttachmentPlan {
  int digit = 0;         // index of the digit object carrying it
  int slot = 0;          // slot within the digit's group `kind`
  AttachmentSource source = AttachmentSource::Asset;
  int templateIndex = 0;  // into assetsPrefab, legs or baloons
  bool keepTemplateOffset = false;
  friend bool operator==(const AttachmentPlan&, const AttachmentPlan&) = default;
};

struct EyePlan {
  int digit = 0;
  int slot = 0;
  int templateIndex = 0;  // into eyePrefabs and closedEyePrefab
  friend bool operator==(const EyePlan&, const EyePlan&) = default;
};

struct NumeralPlan {
  int value = 0;
  std::vector<int> digits;  // most significant first
  std::vector<engine::Vector3> digitPositions;
  int assetKind = -1;  // last digit - 1 (-1: no attachment kind)
  std::vector<AttachmentPlan> attachments;
  std::vector<EyePlan> eyes;
  int bodyColorIndex = 0;
  int eyeColorIndex = 0;
  int assetColorIndex = 0;
  int animatorIndex = 0;
  bool colouring = false;  // the colouring step runs
  int colourDigit = 0;     // L of the colouring step
  int clipIndex = -1;      // value - 1; -1 for 0
};

// The plan of a value's decimal text ("0" .. "100", digits only); none for anything else.
std::optional<NumeralPlan> PlanNumeral(const std::string& number);

// Local offset of the second digit of a two-digit value (first 1 .. 9, second 0 .. 9; any other pair: zero).
engine::Vector3 SecondDigitOffset(int first, int second);
// The two local positions of the second and third digits of 100.
inline engine::Vector3 HundredSecondDigit() { return {0.8f, -1.5f, 0.0f}; }
inline engine::Vector3 HundredThirdDigit() { return {1.8f, -1.5f, 0.0f}; }

}  // namespace numerals
