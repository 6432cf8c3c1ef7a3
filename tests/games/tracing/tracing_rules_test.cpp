// The reverse rule of double-traced letters over (mode, g, w), and the stepping rules of the path followers and
// the scale pulse.
#include "games/tracing/maths/follower_rules.h"
#include "games/tracing/maths/reverse_rule.h"

#include <gtest/gtest.h>

namespace {

using tracing::ReverseChoice;

// One row of the table: the inputs mode, g and w, the reverse state carried over from before, and
// the choice they must give.
struct ReverseCase {
  int mode;
  int g;
  int w;
  bool previous;
  ReverseChoice expected;
};

class ReverseRuleTest : public ::testing::TestWithParam<ReverseCase> {};

TEST_P(ReverseRuleTest, OnAMiddleScreen) {
  const ReverseCase& c = GetParam();
  // Screen 1 of 4 is neither the first nor the last, so the end-screen exception does not hide the
  // rule under test.
  EXPECT_EQ(tracing::ReverseRule(1, 4, c.g, c.w, c.mode, c.previous), c.expected)
      << "mode " << c.mode << " g " << c.g << " w " << c.w << " previous " << c.previous;
}

// The first field is reverse and the second is swap; the two are independent, so all four
// combinations have a name.
constexpr ReverseChoice kReverse{true, false};
constexpr ReverseChoice kSwap{false, true};
constexpr ReverseChoice kSwapReverse{true, true};
constexpr ReverseChoice kNeither{false, false};

// Where mode, g and w decide the result, previous is set to the opposite of the expected reverse,
// so a rule that merely kept it would fail. In the rows (1, 1, 0), (1, 4, 1), (2, 2, 0) and (2, 3,
// 2) nothing decides and previous is kept: true gives kReverse, false gives kNeither.
INSTANTIATE_TEST_SUITE_P(
    Table, ReverseRuleTest,
    ::testing::Values(
        // None never reverses.
        ReverseCase{0, 2, 2, true, kNeither}, ReverseCase{5, 2, 2, true, kNeither},
        // Vertical.
        ReverseCase{1, 2, 0, false, kReverse}, ReverseCase{1, 5, 0, false, kReverse},
        ReverseCase{1, 7, 9, false, kReverse}, ReverseCase{1, 1, 2, false, kReverse},
        ReverseCase{1, 4, 7, false, kReverse}, ReverseCase{1, 1, 3, true, kSwap}, ReverseCase{1, 4, 8, true, kSwap},
        ReverseCase{1, 1, 0, true, kReverse}, ReverseCase{1, 4, 1, false, kNeither},
        ReverseCase{1, 0, 2, true, kSwap}, ReverseCase{1, 3, 2, true, kSwap}, ReverseCase{1, 6, 2, true, kSwap},
        ReverseCase{1, 8, 2, true, kSwap}, ReverseCase{1, -1, 2, true, kSwap},
        // Horizontal.
        ReverseCase{2, 1, 0, false, kSwapReverse}, ReverseCase{2, 5, 0, false, kSwapReverse},
        ReverseCase{2, 6, 0, false, kSwapReverse}, ReverseCase{2, 2, 1, false, kSwapReverse},
        ReverseCase{2, 3, 6, false, kSwapReverse}, ReverseCase{2, 2, 4, true, kNeither},
        ReverseCase{2, 3, 8, true, kNeither}, ReverseCase{2, 2, 0, true, kReverse},
        ReverseCase{2, 3, 2, false, kNeither}, ReverseCase{2, 0, 1, true, kNeither},
        ReverseCase{2, 4, 1, true, kNeither}, ReverseCase{2, 7, 1, true, kNeither}));

// Mode, g and w stay the same in all three calls, so only the screen makes the difference. Screens
// 0 and 3 of 4 give nothing even with previous true, while screen 2 reverses with previous false.
TEST(ReverseRuleScreensTest, TheFirstAndLastScreensNeverReverse) {
  EXPECT_EQ(tracing::ReverseRule(0, 4, 2, 2, 1, true), kNeither);
  EXPECT_EQ(tracing::ReverseRule(3, 4, 2, 2, 1, true), kNeither);
  EXPECT_EQ(tracing::ReverseRule(2, 4, 2, 2, 1, false), kReverse);
}

TEST(PolylineIndexTest, WrapAndRunOff) {
  struct Case {
    int current;
    bool reverse;
    bool loop;
    int expected;
    bool jumped;
  };
  // The polyline has five points, 0 to 4. Without loop the index may leave that range, to 5 or -1,
  // so a caller must check it before use. With loop it wraps both ways, but jumpedToStart is set
  // only by the forward wrap from 4 to 0.
  const Case cases[] = {{0, false, true, 1, false}, {3, false, true, 4, false}, {4, false, true, 0, true},
                        {0, true, true, 4, false},  {4, false, false, 5, false}, {0, true, false, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << (c.reverse ? " back" : " forward") << (c.loop ? " loop" : ""));
    const tracing::NextIndex next = tracing::NextPolylineIndex(c.current, c.reverse, c.loop, 5);
    EXPECT_EQ(next.index, c.expected);
    EXPECT_EQ(next.jumpedToStart, c.jumped);
  }
}

TEST(PolylineIndexTest, TheHandVisitsEveryPointThenStartsAgain) {
  int current = 0;
  std::vector<int> visited{current};
  // The assignment inside the call feeds each index into the next step. Six steps from 0 are
  // enough to pass the last point and return to 1.
  for (int i = 0; i < 6; ++i) visited.push_back(current = tracing::NextPolylineIndex(current, false, true, 5).index);
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));
}

// For 9 points half is 4.5, so 4 is still before the turn and 5 is past it; for 4 points 3 lies
// above 2. With the flag off there is no turn at any index.
TEST(MirrorTest, TheTurnComesAtTheFirstIndexAboveHalf) {
  EXPECT_FALSE(tracing::MirrorsHalfWay(true, 4, 9));
  EXPECT_TRUE(tracing::MirrorsHalfWay(true, 5, 9));
  EXPECT_FALSE(tracing::MirrorsHalfWay(false, 5, 9));
  EXPECT_TRUE(tracing::MirrorsHalfWay(true, 3, 4));
}

TEST(PulseTest, ALoopingPulseSwingsBetweenStartAndTargetOnItsAxesOnly) {
  const engine::Vector3 start{1, 1, 2};
  const engine::Vector3 target{0.8f, 0.8f, 1};
  tracing::PulseState state{start, target, true};
  const tracing::PulseAxes xy{true, true, false};
  // The extremes start at the opposite ends of the range, so each must be reached by the pulse
  // itself to pass the checks below.
  float smallest = 1.0f;
  float largest = 0.0f;
  int swings = 0;
  engine::Vector3 end = state.end;
  for (int frame = 0; frame < 200; ++frame) {
    // A step is at most 4/60, about 0.067, so the 0.2 between start and target takes about three
    // frames and 200 frames hold many swings.
    tracing::PulseStep(state, xy, target, start, 4.0f / 60.0f, true);
    EXPECT_EQ(state.scale.z, 2.0f) << "z does not pulse";
    EXPECT_EQ(state.scale.x, state.scale.y);
    smallest = std::min(smallest, state.scale.x);
    largest = std::max(largest, state.scale.x);
    // A changed end means that the pulse has turned round, which counts as one swing.
    if (!(state.end == end)) ++swings;
    end = state.end;
  }
  EXPECT_TRUE(state.running);
  EXPECT_FLOAT_EQ(smallest, 0.8f);
  EXPECT_FLOAT_EQ(largest, 1.0f);
  EXPECT_GT(swings, 10);
}

TEST(PulseTest, WithoutLoopThePulseStopsAtItsTarget) {
  tracing::PulseState state{{1, 1, 1}, {0.5f, 1, 1}, true};
  int frames = 0;
  // The cap keeps the test from hanging should the pulse never stop.
  while (state.running && frames < 100) {
    tracing::PulseStep(state, {true, false, false}, {0.5f, 1, 1}, {1, 1, 1}, 0.1f, false);
    ++frames;
  }
  EXPECT_FALSE(state.running);
  // The way from 1 to 0.5 in steps of 0.1 takes five calls, and running turns false in the very
  // call that arrives, not in the one after.
  EXPECT_EQ(frames, 5);
  EXPECT_FLOAT_EQ(state.scale.x, 0.5f);
}

}  // namespace
