// The runners' rules as tables: the endless runner's screen-ratio buckets from real screen resolutions (measured as
// the game manager measures them) with their layout values, the loop and stop thresholds, the wrong item's entry;
// the gift-box runner's theme table, the wrong item's and wrong round's draws and the all-but-last draw.
#include "games/arcade/runner/runner_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/random.h"
#include "games/arcade/gift_runner/gift_runner_rules.h"
#include "levels/game_manager.h"

namespace {

using runner::Bucket;

// One row of the screen table: a resolution and the bucket and layout values it must lead to. The
// ratio itself is not stored, because the test measures it from width and height.
struct ScreenCase {
  const char* name;
  int width;
  int height;
  Bucket bucket;
  float boxHeight;
  float tileWidth;
  float firstX;
  float secondX;
  int scaleEntry;  // -1: the fixed 0.9
  int friendEntry;
};

// Parameterised, so each screen runs and fails as a test of its own.
class BucketTable : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(BucketTable, RealResolutionPicksItsBucketAndValues) {
  const ScreenCase& c = GetParam();
  // The game manager's own measurement is used here, so rounding in its float division is covered
  // too. Typed-in ratios are left to the test of the bounds below.
  const float ratio = GameManager::MeasureScreenRatio(c.width, c.height);
  EXPECT_EQ(runner::BucketOf(ratio), c.bucket) << c.width << " x " << c.height << " = " << ratio;
  // The layout is looked up from the measured bucket, not from the row's expected one, so a wrong
  // bucket also shows up in the values it would give.
  const runner::BucketLayout& layout = runner::LayoutOf(runner::BucketOf(ratio));
  EXPECT_FLOAT_EQ(layout.boxHeight, c.boxHeight);
  EXPECT_FLOAT_EQ(layout.tileWidth, c.tileWidth);
  EXPECT_FLOAT_EQ(layout.firstTileX, c.firstX);
  EXPECT_FLOAT_EQ(layout.secondTileX, c.secondX);
  // Ties the two positions to the width whatever the row says: for 2340 x 1080, 2750 - 800 = 1950.
  // A changed width therefore needs a changed second x, or the tiles would overlap or leave a gap.
  EXPECT_FLOAT_EQ(layout.secondTileX - layout.firstTileX, layout.tileWidth) << "the second tile starts one width on";
  EXPECT_EQ(layout.scaleEntry, c.scaleEntry);
  EXPECT_EQ(layout.friendEntry, c.friendEntry);
}

// Several buckets appear with two resolutions of the same ratio, such as 2400 / 1080 and 3200 /
// 1440, both about 2.222. The 19 by 9 phone, at about 2.111, lies between the buckets and gets the
// default. The names become test names, so they must stay unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, BucketTable,
    ::testing::Values(ScreenCase{"iPad_1024x768", 1024, 768, Bucket::FourThree, -3.05f, 2224, 1112, 3336, 5, 5},
                      ScreenCase{"iPad_2048x1536", 2048, 1536, Bucket::FourThree, -3.05f, 2224, 1112, 3336, 5, 5},
                      ScreenCase{"Surface_2160x1440", 2160, 1440, Bucket::ThreeTwo, -2.9f, 1500, 750, 2250, 1, 1},
                      ScreenCase{"Tablet_2560x1600", 2560, 1600, Bucket::SixteenTen, -2.82f, 1600, 800, 2400, 4, 4},
                      ScreenCase{"Tablet_1280x800", 1280, 800, Bucket::SixteenTen, -2.82f, 1600, 800, 2400, 4, 4},
                      ScreenCase{"Phone_1920x1080", 1920, 1080, Bucket::SixteenNine, -2.62f, 1600, 800, 2400, 0, 0},
                      ScreenCase{"Phone_1280x720", 1280, 720, Bucket::SixteenNine, -2.62f, 1600, 800, 2400, 0, 0},
                      ScreenCase{"Phone_2160x1080", 2160, 1080, Bucket::TwoOne, -2.62f, 1800, 800, 2600, 2, 2},
                      ScreenCase{"Phone_2340x1080", 2340, 1080, Bucket::NineteenHalfNine, -2.62f, 1950, 800, 2750, 3, 3},
                      ScreenCase{"Phone_2400x1080", 2400, 1080, Bucket::TwentyNine, -2.62f, 2000, 800, 2800, 3, 3},
                      ScreenCase{"Phone_3200x1440", 3200, 1440, Bucket::TwentyNine, -2.62f, 2000, 800, 2800, 3, 3},
                      ScreenCase{"Phone_2280x1080_19by9", 2280, 1080, Bucket::Default, -2.62f, 1600, 800, 2400, -1, 0},
                      ScreenCase{"Portrait_1080x1920", 1080, 1920, Bucket::Default, -2.62f, 1600, 800, 2400, -1, 0},
                      ScreenCase{"Square_1000x1000", 1000, 1000, Bucket::Default, -2.62f, 1600, 800, 2400, -1, 0}),
    [](const ::testing::TestParamInfo<ScreenCase>& screen) { return std::string(screen.param.name); });

TEST(BucketTable, RangeBoundsAreExcludedAndSingleValuesExact) {
  EXPECT_EQ(runner::BucketOf(1.33f), Bucket::Default);
  EXPECT_EQ(runner::BucketOf(1.34f), Bucket::Default);
  EXPECT_EQ(runner::BucketOf(1.5001f), Bucket::Default);
  EXPECT_EQ(runner::BucketOf(1.77f), Bucket::Default);
  EXPECT_EQ(runner::BucketOf(2.17f), Bucket::Default);
  EXPECT_EQ(runner::BucketOf(2.23f), Bucket::Default);
  EXPECT_EQ(runner::BucketOf(0.0f), Bucket::Default) << "a zero-height screen measures 0";
}

// The second argument of TileLoops is the first tile's x: 800 + 6 = 806. BoxStops takes the view
// width: 16 / 2 - 2.5 = 5.5. These numbers are exact in float, so the equal case is really tested.
// Boxes at view width 16 stand 18 apart, with the first at 18 and the third at 54.
TEST(RunnerThresholds, LoopAndStopIncludeTheirBoundary) {
  EXPECT_TRUE(runner::TileLoops(806.0f, 800.0f)) << "exactly first tile x + 6 loops";
  EXPECT_FALSE(runner::TileLoops(806.01f, 800.0f));
  EXPECT_TRUE(runner::TileLoops(-20.0f, 800.0f));
  EXPECT_TRUE(runner::BoxStops(5.5f, 16.0f)) << "exactly half the view less 2.5 opens";
  EXPECT_FALSE(runner::BoxStops(5.51f, 16.0f));
  EXPECT_FLOAT_EQ(runner::BoxX(0, 16.0f), 18.0f);
  EXPECT_FLOAT_EQ(runner::BoxX(2, 16.0f), 54.0f);
}

// Index 12 of 32 gives 13, but 31 is the last, so it steps back to 30. The result can be empty,
// which differs from index 0: a two-item list at index 1 gives a real 0, while an index outside
// the list gives nothing.
TEST(RunnerItems, WrongItemIsTheNextOneOrTheOneBeforeTheLast) {
  EXPECT_EQ(runner::WrongItemIndex(0, 32), 1);
  EXPECT_EQ(runner::WrongItemIndex(12, 32), 13);
  EXPECT_EQ(runner::WrongItemIndex(31, 32), 30);
  EXPECT_EQ(runner::WrongItemIndex(1, 2), 0);
  EXPECT_FALSE(runner::WrongItemIndex(0, 1)) << "one item has no wrong one";
  EXPECT_FALSE(runner::WrongItemIndex(32, 32));
  EXPECT_FALSE(runner::WrongItemIndex(-1, 32));
}

// Item 0 is the right one. Only the total is checked, so the order of right and wrong boxes may
// change without failing here.
TEST(RunnerItems, FiveBoxesHoldTheRightItemThreeTimes) {
  int right = 0;
  for (int i = 0; i < 5; ++i) right += runner::ItemOfPosition(i) == 0 ? 1 : 0;
  EXPECT_EQ(right, 3);
}

// ---- the gift-box runner --------------------------------------------------------------------------------------

using gift_runner::Kind;

// A kind and level index with the theme they must choose.
struct ThemeCase {
  Kind kind;
  int level;
  int theme;  // -1: none
};

class ThemeTable : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(ThemeTable, LevelIndexChoosesTheTheme) {
  // An empty result is turned into -1, so rows with and without a theme share one comparison.
  EXPECT_EQ(gift_runner::ThemeFor(GetParam().kind, GetParam().level).value_or(-1), GetParam().theme);
}

// The alphabet and number rows sit on both sides of each change of theme: alphabet level 8 is
// still theme 0 and 9 is theme 1. The bands differ by kind, so level 9 means theme 1 for the
// alphabet but theme 3 for shapes. Past a kind's last band, or below 0, there is no theme.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ThemeTable,
    ::testing::Values(ThemeCase{Kind::Alphabet, 0, 0}, ThemeCase{Kind::Alphabet, 8, 0}, ThemeCase{Kind::Alphabet, 9, 1},
                      ThemeCase{Kind::Alphabet, 16, 1}, ThemeCase{Kind::Alphabet, 17, 2},
                      ThemeCase{Kind::Alphabet, 24, 2}, ThemeCase{Kind::Alphabet, 25, 3},
                      ThemeCase{Kind::Alphabet, 32, 3}, ThemeCase{Kind::Alphabet, 33, -1},
                      ThemeCase{Kind::Number, 6, 0}, ThemeCase{Kind::Number, 7, 1}, ThemeCase{Kind::Number, 12, 1},
                      ThemeCase{Kind::Number, 13, 2}, ThemeCase{Kind::Number, 16, 2}, ThemeCase{Kind::Number, 17, 3},
                      ThemeCase{Kind::Number, 24, 3}, ThemeCase{Kind::Number, 25, -1}, ThemeCase{Kind::Shape, 3, 0},
                      ThemeCase{Kind::Shape, 4, 1}, ThemeCase{Kind::Shape, 6, 2}, ThemeCase{Kind::Shape, 9, 3},
                      ThemeCase{Kind::Shape, 10, -1}, ThemeCase{Kind::Shape, -1, -1}));

TEST(GiftRules, WrongItemIsNeverTheLevelItemNorTheListsLast) {
  // A fixed seed makes the draws repeat from run to run.
  engine::Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    const auto index = gift_runner::DrawFalseIndex(2, 5);
    ASSERT_TRUE(index);
    seen.insert(*index);
  }
  // Of the indices 0 to 4, the level's own 2 and the last, 4, are ruled out. Comparing whole sets
  // checks both that neither is drawn and that each remaining index does come up.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 3}));
  EXPECT_EQ(gift_runner::DrawFalseIndex(1, 2), 0) << "two entries at level index 1: the first";
  EXPECT_EQ(gift_runner::DrawFalseIndex(5, 3).value_or(-1) < 2, true) << "a level index past the list draws freely";
}

// With two entries the last is ruled out and index 0 is the level's own, so no candidate is left.
TEST(GiftRules, ListsWithoutAPossibleWrongItemGiveNone) {
  EXPECT_FALSE(gift_runner::DrawFalseIndex(0, 2)) << "two entries at level index 0";
  EXPECT_FALSE(gift_runner::DrawFalseIndex(0, 1)) << "one entry";
  EXPECT_FALSE(gift_runner::DrawFalseIndex(0, 0));
}

// The drawn round starts at 1, not 0, so it can't be used directly as an array index.
TEST(GiftRules, WrongRoundIsOneOfTheFirstThree) {
  engine::Random::InitState(3);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(gift_runner::DrawWrongRound(gift_runner::kRounds));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

// Unlike DrawFalseIndex, this returns a plain number. A single entry is still drawn although it is
// the last, and an empty list gives -1, which a caller must check before indexing.
TEST(GiftRules, AllButLastDrawsBelowTheLastEntry) {
  engine::Random::InitState(5);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(gift_runner::AllButLastIndex(3));
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  EXPECT_EQ(gift_runner::AllButLastIndex(1), 0);
  EXPECT_EQ(gift_runner::AllButLastIndex(0), -1);
}

// Speed is 1/6 + layer * 5/6, so layer 3 gives 1/6 + 15/6 = 8/3.
TEST(GiftRules, LayersScrollFiveSixthsOfAUnitFasterEachLayer) {
  EXPECT_FLOAT_EQ(gift_runner::LayerSpeed(0), 1.0f / 6.0f);
  EXPECT_FLOAT_EQ(gift_runner::LayerSpeed(1), 1.0f);
  EXPECT_FLOAT_EQ(gift_runner::LayerSpeed(3), 8.0f / 3.0f);
}

}  // namespace
