/*
 * Works out everything about a numeral from its text, without touching an engine object.
 * PlanNumeral checks the text, picks colour, clip and controller indices, places the digits, and
 * lets the helpers append attachments and eyes. Slots count up from 0 on each digit, and the
 * helpers only append, so the plan lists the first digit's pieces before the second's. Number
 * carries out the whole plan; NumberShadow uses just its digits and positions.
 */
#include "games/numbers/numeral/numeral_plan.h"

#include <array>
#include <cstddef>

namespace numerals {

namespace {

struct XY {
  float x, y;
};

// Row = first digit 1 .. 9, column = second digit 0 .. 9.
constexpr std::array<std::array<XY, 10>, 9> kSecondDigit = {{
    {{{0.8f, -1.5f}, {1.25f, 0.0f}, {1.0f, 0.05f}, {1.0f, -0.07f}, {0.85f, -0.2f}, {1.5f, -0.95f}, {1.0f, -1.94f},
      {1.38f, -1.89f}, {1.5f, 0.05f}, {1.75f, -1.94f}}},
    {{{1.0f, -1.5f}, {1.75f, 0.0f}, {1.5f, 0.0f}, {1.5f, -0.12f}, {1.5f, -0.26f}, {1.75f, -1.0f}, {1.25f, -1.97f},
      {2.1f, -1.94f}, {1.75f, 0.0f}, {2.45f, -1.99f}}},
    {{{1.0f, -1.5f}, {1.75f, 0.065f}, {1.55f, 0.1f}, {1.5f, 0.0f}, {1.55f, -0.15f}, {1.9f, -0.88f}, {1.25f, -1.87f},
      {2.25f, -1.83f}, {1.75f, 0.115f}, {2.5f, -1.87f}}},
    {{{1.0f, -1.3f}, {1.75f, 0.2f}, {1.5f, 0.265f}, {1.5f, 0.15f}, {1.5f, 0.0f}, {2.0f, -0.74f}, {1.5f, -1.71f},
      {2.25f, -1.67f}, {2.0f, 0.27f}, {2.5f, -1.72f}}},
    {{{1.0f, -0.6f}, {1.25f, 1.0f}, {1.0f, 1.0f}, {1.1f, 0.88f}, {1.0f, 0.75f}, {2.0f, 0.0f}, {1.25f, -1.0f},
      {1.5f, -0.94f}, {1.75f, 1.0f}, {2.0f, -1.0f}}},
    {{{1.0f, 0.35f}, {1.9f, 1.9f}, {1.75f, 1.95f}, {1.85f, 1.85f}, {1.7f, 1.725f}, {2.25f, 1.0f}, {1.5f, 0.0f},
      {2.25f, 0.05f}, {2.0f, 2.0f}, {2.75f, 0.0f}}},
    {{{0.65f, 0.3f}, {1.25f, 1.9f}, {1.19f, 1.92f}, {1.25f, 1.8f}, {1.15f, 1.65f}, {1.6f, 0.9f}, {1.0f, -0.05f},
      {1.75f, 0.0f}, {1.5f, 1.85f}, {1.95f, -0.07f}}},
    {{{1.25f, -1.6f}, {1.1f, -0.05f}, {1.0f, 0.0f}, {1.0f, -0.1f}, {1.0f, -0.25f}, {1.9f, -1.0f}, {1.3f, -2.0f},
      {1.55f, -1.92f}, {1.8f, 0.0f}, {1.78f, -1.99f}}},
    {{{0.4f, 0.4f}, {0.75f, 1.94f}, {0.4f, 1.95f}, {0.5f, 1.87f}, {0.4f, 1.73f}, {1.25f, 0.99f}, {0.5f, 0.0f},
      {1.0f, 0.05f}, {1.0f, 2.0f}, {1.25f, 0.0f}}},
}};

// Attachments of `count` copies of one template kind on one digit, in slot order.
void Add(NumeralPlan& plan, int digit, int count, AttachmentSource source, int templateIndex, bool keepOffset) {
  // All copies share one template and differ only in their slot. A count of 0 adds nothing.
  for (int slot = 0; slot < count; ++slot) plan.attachments.push_back({digit, slot, source, templateIndex, keepOffset});
}

void AddLegs(NumeralPlan& plan, int digit, int count, bool keepOffset) {
  // Templates alternate between 0 and 1 by slot, so five legs use 0, 1, 0, 1, 0.
  for (int slot = 0; slot < count; ++slot) {
    plan.attachments.push_back({digit, slot, AttachmentSource::Leg, slot % 2, keepOffset});
  }
}

void AddBaloons(NumeralPlan& plan, int digit, int count) {
  for (int slot = 0; slot < count; ++slot) {
    // Slot and template index are the same, so nine baloons need nine entries in the baloon list.
    plan.attachments.push_back({digit, slot, AttachmentSource::Baloon, slot, false});
  }
}

void AddEyes(NumeralPlan& plan, int digit, int count, int templateIndex) {
  // The count is the digit's own value, so a 0 gets no eyes.
  for (int slot = 0; slot < count; ++slot) plan.eyes.push_back({digit, slot, templateIndex});
}

// The attachment set of digit value `kind + 1` worn `count` times (choppers, wings, hands, tentacles, shoes).
int AssetTemplateOf(int lastDigit) {
  // 5 and 9 are absent because legs and baloons come from lists of their own. That gap shifts the
  // later entries: 4 maps to 3, but 6 maps to 4.
  switch (lastDigit) {
    case 1: return 0;  // shoe
    case 2: return 1;  // chopper
    case 3: return 2;  // wing
    case 4: return 3;  // second chopper kind
    case 6: return 4;  // capsule
    case 7: return 5;  // hand
    case 8: return 6;  // tentacle
    default: return -1;
  }
}

// A digit wears as many pieces as its value, except 6, which wears a single capsule.
void OneDigitAttachments(NumeralPlan& plan, int d) {
  if (d == 5) return AddLegs(plan, 0, 5, false);
  if (d == 9) return AddBaloons(plan, 0, 9);
  Add(plan, 0, d == 6 ? 1 : d, AttachmentSource::Asset, AssetTemplateOf(d), false);
}

// The second digit s decides the kind for both digits, so the 4 of 47 wears hands, not choppers.
void TwoDigitAttachments(NumeralPlan& plan, int f, int s) {
  switch (s) {
    case 0: return;
    case 1:
    case 6:
      // Each digit wears one piece whatever its value. Capsules keep the template's own offset,
      // while shoes are moved to the slot's origin.
      Add(plan, 0, 1, AttachmentSource::Asset, AssetTemplateOf(s), s == 6);
      Add(plan, 1, 1, AttachmentSource::Asset, AssetTemplateOf(s), s == 6);
      return;
    case 2:
      // First digits from 7 up wear only two choppers: 42 has 4 and 2, but 72 has 2 and 2.
      Add(plan, 0, f >= 7 ? 2 : f, AttachmentSource::Asset, AssetTemplateOf(s), false);
      Add(plan, 1, 2, AttachmentSource::Asset, AssetTemplateOf(s), false);
      return;
    case 5:
      // The first digit wears two legs, or three when it is 3, so 35 has 3 and 5 while 85 has 2
      // and 5.
      AddLegs(plan, 0, f == 3 ? 3 : 2, true);
      AddLegs(plan, 1, 5, true);
      return;
    case 9:
      AddBaloons(plan, 0, f);
      AddBaloons(plan, 1, 9);
      return;
    default:
      // Reached for 3, 4, 7 and 8, where each digit wears its full value: 47 has 4 hands on the
      // first digit and 7 on the second.
      Add(plan, 0, f, AttachmentSource::Asset, AssetTemplateOf(s), false);
      Add(plan, 1, s, AttachmentSource::Asset, AssetTemplateOf(s), false);
      return;
  }
}

}  // namespace

engine::Vector3 SecondDigitOffset(int first, int second) {
  // Rows start at first digit 1, hence the shift by one below. For 25 the entry is row 1, column
  // 5, which is (1.75, -1.0). Out-of-range digits give the origin.
  if (first < 1 || first > 9 || second < 0 || second > 9) return {0.0f, 0.0f, 0.0f};
  const XY p = kSecondDigit[static_cast<std::size_t>(first - 1)][static_cast<std::size_t>(second)];
  return {p.x, p.y, 0.0f};
}

std::optional<NumeralPlan> PlanNumeral(const std::string& number) {
  // The length limit also bounds the sum below: three digits reach 999 at most, so the value
  // cannot overflow.
  if (number.empty() || number.size() > 3) return std::nullopt;
  NumeralPlan plan;
  for (const char c : number) {
    if (c < '0' || c > '9') return std::nullopt;
    plan.digits.push_back(c - '0');
    plan.value = plan.value * 10 + (c - '0');
  }
  // One text per value: no leading zeros, nothing above 100.
  if (plan.value > kHighestValue || (plan.digits.size() > 1 && plan.digits[0] == 0)) return std::nullopt;

  const int first = plan.digits.front();
  const int last = plan.digits.back();
  const bool zeroOrHundred = plan.value == 0 || plan.value == kHighestValue;
  // Colours follow the first digit, so all of 40 to 49 use index 3. 0 and 100 take index 9, which
  // no first digit reaches.
  plan.bodyColorIndex = zeroOrHundred ? 9 : first - 1;
  plan.animatorIndex = last;
  plan.digitPositions.push_back({0.0f, 0.0f, 0.0f});
  if (plan.value == 0) return plan;  // one plain digit: no clips, eyes, attachments or colouring

  plan.clipIndex = plan.value - 1;
  plan.assetKind = last - 1;
  // 100 takes eye colour 9 like its body, but its asset colour index stays 0, from the first digit
  // 1.
  plan.eyeColorIndex = plan.value == kHighestValue ? 9 : first - 1;
  plan.assetColorIndex = first - 1;
  plan.colouring = true;
  if (plan.digits.size() == 1) {
    plan.colourDigit = first;
    OneDigitAttachments(plan, first);
    AddEyes(plan, 0, first, 0);
    return plan;
  }
  const int second = plan.digits[1];
  plan.colourDigit = plan.value == kHighestValue ? 0 : second;
  // 100 has its own two offsets and no attachments, and its colouring digit is 0.
  if (plan.value == kHighestValue) {
    plan.digitPositions.push_back(HundredSecondDigit());
    plan.digitPositions.push_back(HundredThirdDigit());
  } else {
    plan.digitPositions.push_back(SecondDigitOffset(first, second));
    TwoDigitAttachments(plan, first, second);
  }
  // The first digit uses eye template 1 and the second template 0: 34 gets three eyes of one and
  // four of the other. For 100 only the 1 gets an eye, as the second digit is 0 and the third is
  // not asked for.
  AddEyes(plan, 0, first, 1);
  AddEyes(plan, 1, second, 0);
  return plan;
}

}  // namespace numerals
