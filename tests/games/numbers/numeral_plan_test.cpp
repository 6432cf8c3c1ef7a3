// The numeral character's build plan: digits and their places, attachments per digit and slot, eyes and the
// colour, eye colour, animator and clip entries, for the values whose rules differ; bad texts give no plan.
#include "games/numbers/numeral/numeral_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using numerals::AttachmentSource;
using numerals::PlanNumeral;

// Attachments counted per (digit, source, template) and eyes per (digit, template).
std::map<std::tuple<int, AttachmentSource, int>, int> AttachmentCounts(const numerals::NumeralPlan& plan) {
  // A missing key starts at 0, so the first piece counts as 1 and combinations that do not occur
  // stay absent. Comparing whole maps therefore fails on an unexpected piece as well as on a
  // missing one.
  std::map<std::tuple<int, AttachmentSource, int>, int> counts;
  for (const auto& a : plan.attachments) ++counts[{a.digit, a.source, a.templateIndex}];
  return counts;
}
std::map<std::pair<int, int>, int> EyeCounts(const numerals::NumeralPlan& plan) {
  std::map<std::pair<int, int>, int> counts;
  for (const auto& e : plan.eyes) ++counts[{e.digit, e.templateIndex}];
  return counts;
}

// One expected plan. The digit in the map keys is its place from the left, not its value. For kind
// and clip, -1 means none: 10 has no attachments and so kind -1, yet its clip is 9, the value
// minus one.
struct Case {
  std::string number;
  std::vector<engine::Vector3> positions;
  std::map<std::tuple<int, AttachmentSource, int>, int> attachments;
  std::map<std::pair<int, int>, int> eyes;
  int body, eyeColour, animator, kind, clip;
  bool colouring;
};

class NumeralPlanTable : public testing::TestWithParam<Case> {};

TEST_P(NumeralPlanTable, BuildsTheCharacterOfTheValue) {
  const Case& c = GetParam();
  const auto plan = PlanNumeral(c.number);
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(plan->digitPositions, c.positions);
  EXPECT_EQ(AttachmentCounts(*plan), c.attachments);
  EXPECT_EQ(EyeCounts(*plan), c.eyes);
  EXPECT_EQ(plan->bodyColorIndex, c.body);
  // The eye colour counts only with the colouring step, so the 0 in the row of value 0 asserts
  // nothing.
  if (c.colouring) {
    EXPECT_EQ(plan->eyeColorIndex, c.eyeColour);
  }
  EXPECT_EQ(plan->animatorIndex, c.animator);
  EXPECT_EQ(plan->assetKind, c.kind);
  EXPECT_EQ(plan->clipIndex, c.clip);
  EXPECT_EQ(plan->colouring, c.colouring);
  // Slots count up from 0 within each digit's group, and eye slots within each digit.
  std::map<int, int> nextSlot, nextEye;
  // Compares with the next free slot, then advances it, so list order matters within a digit. A
  // new template does not restart the count: 35 has slots 0 to 2 on its 3 and 0 to 4 on its 5,
  // across both leg templates.
  for (const auto& a : plan->attachments) EXPECT_EQ(a.slot, nextSlot[a.digit]++);
  for (const auto& e : plan->eyes) EXPECT_EQ(e.slot, nextEye[e.digit]++);
}

constexpr auto kAsset = AttachmentSource::Asset;
constexpr auto kLeg = AttachmentSource::Leg;
constexpr auto kBaloon = AttachmentSource::Baloon;
const engine::Vector3 kOrigin{0, 0, 0};

// Body colour follows the first digit, animator and kind the last: 62 has body 5 (6 - 1), animator
// 2 and kind 1 (2 - 1). 0 and 100 both take body 9. With two digits the last one also picks the
// attachment template for both, so 62 uses template 1 throughout, and the first digit's eyes use
// template 1, the second's template 0.
INSTANTIATE_TEST_SUITE_P(
    Values, NumeralPlanTable,
    testing::Values(
        Case{"0", {kOrigin}, {}, {}, 9, 0, 0, -1, -1, false},
        Case{"1", {kOrigin}, {{{0, kAsset, 0}, 1}}, {{{0, 0}, 1}}, 0, 0, 1, 0, 0, true},
        Case{"5", {kOrigin}, {{{0, kLeg, 0}, 3}, {{0, kLeg, 1}, 2}}, {{{0, 0}, 5}}, 4, 4, 5, 4, 4, true},
        Case{"6", {kOrigin}, {{{0, kAsset, 4}, 1}}, {{{0, 0}, 6}}, 5, 5, 6, 5, 5, true},
        Case{"9", {kOrigin}, {{{0, kBaloon, 0}, 1}, {{0, kBaloon, 1}, 1}, {{0, kBaloon, 2}, 1}, {{0, kBaloon, 3}, 1},
                              {{0, kBaloon, 4}, 1}, {{0, kBaloon, 5}, 1}, {{0, kBaloon, 6}, 1}, {{0, kBaloon, 7}, 1},
                              {{0, kBaloon, 8}, 1}},
             {{{0, 0}, 9}}, 8, 8, 9, 8, 8, true},
        Case{"10", {kOrigin, {0.8f, -1.5f, 0}}, {}, {{{0, 1}, 1}}, 0, 0, 0, -1, 9, true},
        Case{"35", {kOrigin, {1.9f, -0.88f, 0}}, {{{0, kLeg, 0}, 2}, {{0, kLeg, 1}, 1}, {{1, kLeg, 0}, 3}, {{1, kLeg, 1}, 2}},
             {{{0, 1}, 3}, {{1, 0}, 5}}, 2, 2, 5, 4, 34, true},
        Case{"45", {kOrigin, {2.0f, -0.74f, 0}}, {{{0, kLeg, 0}, 1}, {{0, kLeg, 1}, 1}, {{1, kLeg, 0}, 3}, {{1, kLeg, 1}, 2}},
             {{{0, 1}, 4}, {{1, 0}, 5}}, 3, 3, 5, 4, 44, true},
        Case{"62", {kOrigin, {1.75f, 1.95f, 0}}, {{{0, kAsset, 1}, 6}, {{1, kAsset, 1}, 2}}, {{{0, 1}, 6}, {{1, 0}, 2}},
             5, 5, 2, 1, 61, true},
        Case{"66", {kOrigin, {1.5f, 0, 0}}, {{{0, kAsset, 4}, 1}, {{1, kAsset, 4}, 1}}, {{{0, 1}, 6}, {{1, 0}, 6}}, 5, 5,
             6, 5, 65, true},
        Case{"72", {kOrigin, {1.19f, 1.92f, 0}}, {{{0, kAsset, 1}, 2}, {{1, kAsset, 1}, 2}}, {{{0, 1}, 7}, {{1, 0}, 2}},
             6, 6, 2, 1, 71, true},
        Case{"100", {kOrigin, {0.8f, -1.5f, 0}, {1.8f, -1.5f, 0}}, {}, {{{0, 1}, 1}}, 9, 9, 0, -1, 99, true}));

TEST(NumeralPlan, LegsAndCapsulesOfTwoDigitsKeepTheirTemplateOffset) {
  for (const char* number : {"35", "66", "5", "6", "72"}) {
    const auto plan = PlanNumeral(number);
    // The size test comes first so that digits[1] is not read for 5 or 6 alone. Those expect
    // false, as does 72, which has two digits but ends in neither 5 nor 6.
    const bool keeps = plan->digits.size() == 2 && (plan->digits[1] == 5 || plan->digits[1] == 6);
    for (const auto& a : plan->attachments) EXPECT_EQ(a.keepTemplateOffset, keeps) << number;
  }
  EXPECT_EQ(PlanNumeral("100")->colourDigit, 0);
  EXPECT_EQ(PlanNumeral("72")->colourDigit, 2);
  EXPECT_EQ(PlanNumeral("6")->colourDigit, 6);
}

TEST(NumeralPlan, TextsThatAreNotAValueFromZeroToHundredHaveNoPlan) {
  // A sign, a leading zero, a leading space and a trailing letter are each refused: the text must
  // be the plain decimal form.
  for (const char* bad : {"", "101", "-1", "07", "1a", "1000", " 5"}) EXPECT_FALSE(PlanNumeral(bad)) << bad;
  EXPECT_EQ(numerals::SecondDigitOffset(0, 5), engine::Vector3(0, 0, 0));
  EXPECT_EQ(numerals::SecondDigitOffset(9, 9), engine::Vector3(1.25f, 0, 0));
}

}  // namespace
