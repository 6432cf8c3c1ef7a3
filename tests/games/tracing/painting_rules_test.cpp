// The letter painting game's plain rules: the three stages, the odd letter, and the names of made letters and cards.
#include "games/tracing/painting/painting_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(PaintingRules, StagesHaveOneTwoAndThreeCardsAndTheLastAnOddLetter) {
  EXPECT_EQ(painting::StageOf(0).cards, 1);
  EXPECT_EQ(painting::StageOf(0).letters, 1);
  EXPECT_EQ(painting::StageOf(1).cards, 2);
  EXPECT_EQ(painting::StageOf(1).letters, 2);
  EXPECT_EQ(painting::StageOf(2).cards, 3);
  EXPECT_EQ(painting::StageOf(2).letters, 4);
  EXPECT_EQ(painting::StageOf(3).letters, 0);
  EXPECT_EQ(painting::StageOf(-1).cards, 0);
}

TEST(PaintingRules, TheOddLetterIsTheNextOneOrForTheLastThePreviousOne) {
  EXPECT_EQ(painting::OddIndex(0, 32), 1);
  EXPECT_EQ(painting::OddIndex(30, 32), 31);
  EXPECT_EQ(painting::OddIndex(31, 32), 30);
  EXPECT_EQ(painting::OddIndex(24, 25), 23);
}

TEST(PaintingRules, CopiesAreNamedAfterTheirTemplateAndNumberedFromOne) {
  EXPECT_EQ(painting::CopyName("Alef_Sample(Clone)", "_Sample(Clone)", 0), "Alef 1");
  EXPECT_EQ(painting::CopyName("Number12_Sample(Clone)", "_Sample(Clone)", 3), "Number12 4");
  EXPECT_EQ(painting::CopyName("Card_ Image(Clone)", "_ Image(Clone)", 2), "Card 3");
  EXPECT_EQ(painting::CopyName("Odd(Clone)", "_Sample(Clone)", 0), "Odd(Clone) 1") << "no suffix: the whole name";
}

}  // namespace
