// The letter painting game's plain rules: the three stages, the odd letter, the names of made letters and cards,
// and a scattered letter kept clear of those before it.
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

TEST(PaintingRules, AScatteredLetterIsClearOfThosePlacedBeforeItInThePlane) {
  using engine::Bounds;
  using engine::Vector3;
  const std::vector<Bounds> placed{Bounds({0, 0, 0}, {2, 2, 0}), Bounds({5, 0, 1}, {2, 2, 0})};
  struct Case {
    Vector3 centre;
    bool clear;
  };
  for (const Case& c : {Case{{0.5f, 0.5f, 0}, false},   // over the first
                        Case{{0.5f, 0.5f, 3}, false},   // at another depth: still over it on the screen
                        Case{{2, 0, 0}, true},          // edges touching
                        Case{{3.5f, 3, 0}, true},       // between and above
                        Case{{4, 1.5f, -2}, false},     // a corner over the second
                        Case{{2.5f, 0, 0}, true}}) {
    EXPECT_EQ(painting::ClearOf(Bounds(c.centre, {2, 2, 0}), placed), c.clear) << c.centre.x << ", " << c.centre.y;
  }
  EXPECT_TRUE(painting::ClearOf(Bounds({0, 0, 0}, {2, 2, 0}), {})) << "the first letter stands anywhere";
}

// The can a finger carries and each stamp stay whole in the view: moved the least at an edge, left where they are
// inside it, centred on an axis the view is too narrow for.
TEST(PaintingRules, AThingNearTheEdgeIsMovedJustInsideTheView) {
  struct Case {
    engine::Vector2 at, half, expected;
  };
  const Case cases[] = {
      {{1.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}},    // inside: unchanged
      {{5.9f, 0.0f}, {0.5f, 1.0f}, {5.5f, 0.0f}},    // past the right edge (x 6)
      {{-5.9f, 4.4f}, {0.2f, 0.2f}, {-5.8f, 4.3f}},  // a stamp in the top-left corner
      {{3.0f, -4.4f}, {7.0f, 1.0f}, {0.0f, -3.5f}},  // wider than the view: its middle
  };
  for (const Case& c : cases) {
    const engine::Vector2 kept = painting::InsideView(c.at, c.half, {0.0f, 0.0f}, 12.0f, 9.0f);
    EXPECT_NEAR(kept.x, c.expected.x, 1e-5f) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(kept.y, c.expected.y, 1e-5f) << c.at.x << "," << c.at.y;
  }
}

}  // namespace
