// The feed-the-aliens rules without a world: what a release does by distance and mouth order, and the shapes the
// aliens ask for.
#include "games/shapes/feed_the_aliens/feed_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using feed_the_aliens::EvaluateRelease;
using feed_the_aliens::ReleaseOutcome;
using Mouths = std::vector<std::optional<engine::Vector2>>;

// The food's number is also the index of its own mouth in the list. An empty mouth keeps its
// place, so the later indexes don't shift, and wrong lists the mistaken mouths in the order they
// are met.
struct ReleaseCase {
  const char* name;
  int food;
  engine::Vector2 at;
  Mouths mouths;
  std::vector<int> wrong;
  bool eaten;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReleaseCase; without it a failing case prints as raw bytes.
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ReleaseTable : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseTable, MouthsWithinReachDecide) {
  const ReleaseCase& c = GetParam();
  const ReleaseOutcome out = EvaluateRelease(c.food, c.at, c.mouths);
  EXPECT_EQ(out.wrongMouths, c.wrong);
  EXPECT_EQ(out.eaten, c.eaten);
}

// The reach is 0.7 and includes its edge. A mouth at (0.5, 0.5) is about 0.707 away, so it is out
// although both offsets are small. Mouths are walked by index and the walk ends at the food's own:
// a wrong one at a lower index counts, one after it doesn't.
INSTANTIATE_TEST_SUITE_P(
    Distances, ReleaseTable,
    ::testing::Values(
        ReleaseCase{"OwnMouthAtExactlyTheReach", 1, {0, 0}, {{{-4, 0}}, {{0.7f, 0}}, {{4, 0}}}, {}, true},
        ReleaseCase{"OwnMouthJustBeyond", 1, {0, 0}, {{{-4, 0}}, {{0, 0.71f}}, {{4, 0}}}, {}, false},
        ReleaseCase{"DiagonalCountsAsTwoDDistance", 0, {0, 0}, {{{0.5f, 0.5f}}}, {}, false},
        ReleaseCase{"ZIsIgnored", 0, {0, 0}, {{{0.6f, 0}}}, {}, true},
        ReleaseCase{"WrongMouthInReach", 0, {4, 0}, {{{-4, 0}}, {{4.3f, 0}}, {{9, 0}}}, {1}, false},
        ReleaseCase{"FarFromEveryMouth", 2, {0, -3}, {{{-4, 1}}, {{0, 1}}, {{4, 1}}}, {}, false},
        ReleaseCase{"WrongBeforeOwnBothInReach", 1, {0, 0}, {{{0.2f, 0}}, {{-0.2f, 0}}}, {0}, true},
        ReleaseCase{"OwnBeforeWrongStopsTheWalk", 0, {0, 0}, {{{0.2f, 0}}, {{-0.2f, 0}}}, {}, true},
        ReleaseCase{"ClearedMouthIsSkipped", 0, {0, 0}, {std::nullopt, {{0.1f, 0}}, {{0, 0.1f}}}, {1, 2}, false},
        ReleaseCase{"TwoWrongMouthsTwoMistakes", 2, {0, 0}, {{{0.1f, 0}}, {{0, 0.1f}}, {{5, 5}}}, {0, 1}, false}),
    [](const ::testing::TestParamInfo<ReleaseCase>& p) { return std::string(p.param.name); });

// Draws with a seeded generator, as the game does with the engine's.
struct SeededDraw {
  // A pointer, so copies of this functor advance the same generator instead of repeating its
  // numbers.
  std::mt19937* engine;
  // The distribution includes both ends, hence n - 1; n must be at least 1.
  int operator()(int n) const { return std::uniform_int_distribution<int>(0, n - 1)(*engine); }
};

TEST(AssignShapes, TheLevelsShapeGoesToTheFirstAlienOfTheOrderAndNoShapeRepeats) {
  std::mt19937 random(7);
  for (int run = 0; run < 200; ++run) {
    std::vector<int> order{0, 1, 2, 3};
    std::shuffle(order.begin(), order.end(), random);
    const int term = run % 6;
    const auto out = feed_the_aliens::AssignShapes(order, 6, term, SeededDraw{&random});
    ASSERT_FALSE(out.repeated);
    // The result is indexed by alien, not by place in the order, so the level's shape is looked up
    // through order[0].
    EXPECT_EQ(out.shapes[static_cast<std::size_t>(order[0])], term);
    EXPECT_EQ(std::count(out.shapes.begin(), out.shapes.end(), term), 1);
    const std::set<int> distinct(out.shapes.begin(), out.shapes.end());
    EXPECT_EQ(distinct.size(), out.shapes.size());
    for (int s : out.shapes) EXPECT_TRUE(s >= 0 && s < 6);
  }
}

TEST(AssignShapes, EveryOtherPictureCanBeDrawnAndTheDrawTakesFromWhatIsLeft) {
  // Always drawing the first candidate left walks the pictures in order, skipping the level's one.
  const auto first = feed_the_aliens::AssignShapes({2, 0, 1}, 5, 1, [](int) { return 0; });
  // Alien 2 comes first and gets picture 1. That leaves 0, 2, 3, 4: alien 0 takes 0 and alien 1
  // takes 2.
  EXPECT_EQ(first.shapes, (std::vector<int>{0, 2, 1}));
  // Always the last: the draw never asks for more than the candidates left.
  std::vector<int> asked;
  const auto last = feed_the_aliens::AssignShapes({0, 1, 2, 3}, 4, 0, [&](int n) {
    asked.push_back(n);
    return n - 1;
  });
  EXPECT_EQ(last.shapes, (std::vector<int>{0, 3, 2, 1}));
  EXPECT_EQ(asked, (std::vector<int>{3, 2, 1}));
}

// Alien 1 gets picture 0 and alien 0 the one picture left, 1. Nothing new remains for alien 2, so
// the second draw gives it 1 again and the result is marked as repeated.
TEST(AssignShapes, TooFewPicturesRepeatInsteadOfDrawingForever) {
  int draws = 0;
  const auto out = feed_the_aliens::AssignShapes({1, 0, 2}, 2, 0, [&](int n) {
    ++draws;
    return n - 1;
  });
  EXPECT_TRUE(out.repeated);
  EXPECT_EQ(out.shapes, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(draws, 2);
  const auto none = feed_the_aliens::AssignShapes({0, 1}, 0, 0, [](int) { return 0; });
  EXPECT_EQ(none.shapes, (std::vector<int>{0, 0})) << "no pictures at all: no draw from an empty range";
}

}  // namespace
