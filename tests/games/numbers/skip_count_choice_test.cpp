// The skip-count run's choice of numbers: every N from 1 to 100 on both draws against the published lists, the
// list invariants, and the list makers at the edges where their filters start.
#include "games/numbers/skip_count/skip_count_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using skip_count::ChooseNumbers;
using Numbers = std::vector<int>;

// Counts down by one and stops at four numbers or before 0, whichever comes first: 10 gives 10, 9,
// 8, 7 and 3 gives 3, 2, 1. For n of 0 or less it is empty.
Numbers PlainCountDown(int n) {
  Numbers numbers;
  for (int v = n; v > 0 && v > n - 4; --v) numbers.push_back(v);
  return numbers;
}

// Every N whose skip-count draw differs from counting down plainly.
const std::map<int, Numbers> kSkipCountLists = {
    {12, {12, 6}},          {14, {14, 7}},          {15, {15, 10, 5}},      {16, {16, 8}},
    {18, {18, 9}},          {20, {20, 10}},         {21, {21, 14, 7}},      {22, {22, 20, 18, 16}},
    {24, {24, 16, 8}},      {25, {25, 20, 15, 10}}, {26, {26, 24, 22, 20}}, {27, {27, 18, 9}},
    {28, {28, 21, 14, 7}},  {30, {30, 20, 10}},     {32, {32, 24, 16, 8}},  {33, {33, 30, 27, 24}},
    {36, {36, 24, 12}},     {39, {39, 26, 13}},     {40, {40, 20}},         {100, {100, 50}},
    {44, {44, 33, 22, 11}}, {45, {45, 30, 15}},     {48, {48, 36, 24, 12}}, {50, {50, 25}},
    {52, {52, 39, 26, 13}}, {55, {55, 44, 33, 22}}, {60, {60, 30}},         {65, {65, 52, 39, 26}},
    {66, {66, 33}},         {72, {72, 60, 48, 36}}, {75, {75, 50, 25}},     {77, {77, 66, 55, 44}},
    {78, {78, 65, 52, 39}}, {80, {80, 60, 40, 20}}, {84, {84, 72, 60, 48}}, {88, {88, 77, 66, 55}},
    {90, {90, 60, 30}},     {91, {91, 78, 65, 52}}, {96, {96, 84, 72, 60}}, {99, {99, 66, 33}},
};

// Draw 1 must count down plainly for every N, even one in the table. Draw 0 takes the table's
// list, and an N missing there, such as 23, must fall back to the plain count, so a skip list
// appearing for an unlisted N fails too.
TEST(SkipCountChoice, EveryNumberOnBothDrawsGivesItsPublishedList) {
  for (int n = 1; n <= 100; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ChooseNumbers(n, 1), PlainCountDown(n));
    const auto listed = kSkipCountLists.find(n);
    EXPECT_EQ(ChooseNumbers(n, 0), listed != kSkipCountLists.end() ? listed->second : PlainCountDown(n));
  }
}

TEST(SkipCountChoice, ListsStartAtNDescendStrictlyAndHoldAtMostFourPositiveNumbers) {
  for (int n = 1; n <= 100; ++n) {
    for (int draw = 0; draw <= 1; ++draw) {
      SCOPED_TRACE(testing::Message() << "N " << n << " draw " << draw);
      const Numbers numbers = ChooseNumbers(n, draw);
      // Guards the front() and back() calls below, which are undefined on an empty vector.
      ASSERT_FALSE(numbers.empty());
      EXPECT_LE(numbers.size(), 4u);
      EXPECT_EQ(numbers.front(), n);
      for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_LT(numbers[i], numbers[i - 1]);
      // With the strict descent checked above, a positive last number proves that all of them are
      // positive.
      EXPECT_GT(numbers.back(), 0);
    }
  }
}

// 96 on draw 1 stays plain although draw 0 gives it steps of 12. An N of 0 or below gives an empty
// list on the draws tried here, so callers cannot count on a first element outside 1 to 100.
TEST(SkipCountChoice, EdgesOfTheFiltersAndTheDispatch) {
  struct Case {
    int n, draw;
    Numbers numbers;
  };
  const Case cases[] = {
      {1, 0, {1}},           {3, 1, {3, 2, 1}},     {4, 0, {4, 3, 2, 1}},      {5, 1, {5, 4, 3, 2}},
      {10, 0, {10, 9, 8, 7}}, {23, 0, {23, 22, 21, 20}}, {56, 0, {56, 55, 54, 53}}, {96, 1, {96, 95, 94, 93}},
      {0, 0, {}},            {-3, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N " << c.n << " draw " << c.draw);
    EXPECT_EQ(ChooseNumbers(c.n, c.draw), c.numbers);
  }
}

// The 7 already in the vector must survive in front of 15, 10, 5, so a caller wanting a fresh list
// has to pass an empty one. The maker is compared apart from its output: 33 steps by 3 although 11
// divides it as well, while 66 comes from a fixed list.
TEST(SkipCountChoice, ListMakersAppendWithoutClearing) {
  Numbers numbers = {7};
  skip_count::AppendList(15, skip_count::ChooseListMaker(15, 0), numbers);
  EXPECT_EQ(numbers, (Numbers{7, 15, 10, 5}));
  EXPECT_EQ(skip_count::ChooseListMaker(33, 0), (skip_count::ListMaker{skip_count::ListMaker::Kind::Step, 3}));
  EXPECT_EQ(skip_count::ChooseListMaker(66, 0), (skip_count::ListMaker{skip_count::ListMaker::Kind::FixedList, 2}));
}

}  // namespace
