// The number-bond game's choice: N and two addends on both draws for every N from 1 to 100, the either-place
// mark, and the published lists of the step rule.
#include "games/numbers/number_bond/number_bond_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using number_bond::Choice;
using number_bond::ChooseNumbers;

// Runs ChooseNumbers over the full range of N with both draws, first for the rules that hold for
// every split and then against literal lists. Draw 0 halves N, while draw 1 uses the step rule
// where it serves N and falls back to the halves elsewhere. The result holds N, the larger addend
// and the smaller one, in that order, with a mark set exactly when the addends are equal.
TEST(NumberBondChoice, EveryNumberSplitsIntoTwoAddendsLargerFirstMarkedWhenEqual) {
  for (int n = 1; n <= 100; ++n) {
    for (int draw = 0; draw <= 1; ++draw) {
      SCOPED_TRACE(testing::Message() << "N " << n << " draw " << draw);
      const Choice choice = ChooseNumbers(n, draw);
      // A wrong size stops the test here, before the indexing below could read past the end.
      ASSERT_EQ(choice.numbers.size(), 3u);
      const int a = choice.numbers[1];
      const int b = choice.numbers[2];
      EXPECT_EQ(choice.numbers[0], n);
      EXPECT_EQ(a + b, n);
      EXPECT_GE(a, b);
      EXPECT_GE(b, 0);
      EXPECT_EQ(choice.eitherPlace, a == b);
      if (draw == 0) {
        EXPECT_EQ(a - b, n % 2) << "draw 0 always halves";
      }
    }
  }
}

TEST(NumberBondChoice, TheStepRuleServesExactlyThePublishedNumbers) {
  // N -> [N, a, b] on draw 1.
  const std::vector<std::vector<int>> lists = {
      {20, 10, 10}, {30, 20, 10}, {18, 9, 9},   {27, 18, 9},  {16, 8, 8},   {24, 16, 8},  {32, 24, 8},
      {14, 7, 7},   {21, 14, 7},  {28, 21, 7},  {12, 6, 6},   {15, 10, 5},  {25, 20, 5},  {22, 20, 2},
      {26, 24, 2},  {66, 33, 33}, {99, 66, 33}, {60, 30, 30}, {90, 60, 30}, {50, 25, 25}, {75, 50, 25},
      {100, 75, 25}, {40, 20, 20}, {80, 60, 20}, {45, 30, 15}, {39, 26, 13}, {52, 39, 13}, {65, 52, 13},
      {78, 65, 13}, {91, 78, 13}, {36, 24, 12}, {48, 36, 12}, {72, 60, 12}, {84, 72, 12}, {96, 84, 12},
      {44, 33, 11}, {55, 44, 11}, {77, 66, 11}, {88, 77, 11},
  };
  std::set<int> served;
  for (const auto& list : lists) {
    SCOPED_TRACE(list[0]);
    served.insert(list[0]);
    EXPECT_EQ(ChooseNumbers(list[0], 1).numbers, list);
  }
  // A number listed twice would make the set smaller than 39.
  EXPECT_EQ(served.size(), 39u);
  for (int n = 1; n <= 100; ++n) {
    if (served.count(n) == 0) {
      // Numbers outside the lists must give the same choice as Halves, mark included: 63 becomes
      // 32 and 31.
      EXPECT_EQ(ChooseNumbers(n, 1), number_bond::Halves(n)) << n;
    }
  }
}

// 15 and 22 change with the draw, while 17 and 40 give the same split on both. 1 becomes 1 and 0,
// which are unequal and so leave the mark unset.
TEST(NumberBondChoice, EdgeCasesOfTheLevels) {
  struct Case {
    int n, draw;
    std::vector<int> numbers;
    bool either;
  };
  const Case cases[] = {
      {15, 1, {15, 10, 5}, false},  {15, 0, {15, 8, 7}, false},  {22, 1, {22, 20, 2}, false},
      {22, 0, {22, 11, 11}, true},  {17, 0, {17, 9, 8}, false},  {17, 1, {17, 9, 8}, false},
      {40, 0, {40, 20, 20}, true},  {40, 1, {40, 20, 20}, true}, {1, 0, {1, 1, 0}, false},
      {1, 1, {1, 1, 0}, false},     {100, 0, {100, 50, 50}, true}, {63, 1, {63, 32, 31}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N " << c.n << " draw " << c.draw);
    EXPECT_EQ(ChooseNumbers(c.n, c.draw), (Choice{c.numbers, c.either}));
  }
}

}  // namespace
