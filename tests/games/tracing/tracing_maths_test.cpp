// The tracing model's plain rules: Bezier control points and subdivision, the radial angle and its offsets, the
// quarter window, linear fill, completion, averages over nothing, and the texts of stroke names and colours.
#include "games/tracing/maths/bezier.h"
#include "games/tracing/maths/fill_rules.h"
#include "games/tracing/maths/tracing_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;

// Compares axis by axis, so a failure names the coordinate that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BezierTest, ThreeMarkersGiveTwoSegmentsWithTheKnownControlPointsThroughEveryMarker) {
  Bezier bezier;
  // Two segments share the middle point, hence 2 * 3 + 1 = 7 control points. An end handle goes
  // 0.3 of the way to its neighbour: (0.3, 0.3). The middle handles follow the direction between
  // the outer markers, here along x, for 0.3 of the distance to the neighbour: 0.3 * 1.4142 =
  // 0.4243, so x is 0.5757 before the marker and 1.4243 after it.
  bezier.Interpolate({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 0.3f);
  const std::vector<Vector3> expected = {{0, 0, 0},      {0.3f, 0.3f, 0}, {0.5757f, 1, 0}, {1, 1, 0},
                                         {1.4243f, 1, 0}, {1.7f, 0.3f, 0}, {2, 0, 0}};
  ASSERT_EQ(bezier.controlPoints.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) ExpectNear(bezier.controlPoints[i], expected[i]);
  EXPECT_EQ(bezier.curveCount, 2);

  const std::vector<Vector3> drawn = bezier.GetDrawingPoints2();
  ExpectNear(drawn.front(), {0, 0, 0});
  ExpectNear(drawn.back(), {2, 0, 0});
  int throughMiddle = 0;
  for (const Vector3& p : drawn) throughMiddle += Vector3::Distance(p, {1, 1, 0}) < 1e-5f ? 1 : 0;
  EXPECT_EQ(throughMiddle, 1) << "the shared end of the two segments appears once";
  for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_GT(drawn[i].x, drawn[i - 1].x) << "in order along x";
}

// The handles of a straight segment lie on the line itself, so its curve point at one half is x 2
// and splitting further would add no shape.
TEST(BezierTest, AStraightSegmentYieldsItsEndsAndItsMidpointOnly) {
  Bezier bezier;
  bezier.Interpolate({{0, 0, 0}, {4, 0, 0}}, 0.3f);
  EXPECT_EQ(bezier.curveCount, 1);
  const std::vector<Vector3> drawn = bezier.GetDrawingPoints2();
  ASSERT_EQ(drawn.size(), 3u);
  ExpectNear(drawn[0], {0, 0, 0});
  ExpectNear(drawn[1], {2, 0, 0});
  ExpectNear(drawn[2], {4, 0, 0});
}

TEST(BezierTest, EndsCloserThanATenthAreNotSplitAndFewerThanTwoPointsGiveNoSegment) {
  Bezier bezier;
  bezier.Interpolate({{0, 0, 0}, {0.05f, 0, 0}}, 0.3f);
  EXPECT_EQ(bezier.GetDrawingPoints2().size(), 2u);
  // The same object is used again, so the segment of the previous call must be gone. One point
  // makes no segment, and asking for segment 3 must give the zero vector instead of reading beyond
  // the control points.
  bezier.Interpolate({{1, 1, 0}}, 0.3f);
  EXPECT_EQ(bezier.curveCount, 0);
  EXPECT_TRUE(bezier.GetDrawingPoints2().empty());
  ExpectNear(bezier.CalculateBezierPoint(3, 0.5f), {0, 0, 0});
}

TEST(BezierTest, ABendIsSubdividedMoreFinelyThanAStraightRun) {
  Bezier bezier;
  bezier.Interpolate({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}}, 0.3f);
  const std::vector<Vector3> drawn = bezier.GetDrawingPoints2();
  int bent = 0;
  int straight = 0;
  for (const Vector3& p : drawn) {
    // The strict comparisons leave out the markers at x 4 and 6, where segments meet. Beyond 6
    // only the midpoint at 7 and the end at 8 remain, while the bend before 4 must yield more than
    // four points.
    if (p.x < 4.0f) ++bent;
    if (p.x > 6.0f) ++straight;
  }
  EXPECT_GT(bent, 4);
  EXPECT_EQ(straight, 2) << "the last straight segment: its midpoint and its end";
  for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_GE(Vector3::SqrDistance(drawn[i], drawn[i - 1]), 0.0f);
}

struct RadialCase {
  const char* name;
  int method;
  int origin;
  bool clockwise;
  Vector2 direction;
  float angle;
};

class RadialAngleTest : public ::testing::TestWithParam<RadialCase> {};

// Follows the path a finger takes in the game: the image settings give an offset, the offset and
// the direction from the centre give an angle, and the angle gives the fill. Being right of the
// centre on a clockwise image that starts at the top is 90 degrees, a fill of 0.25.
TEST_P(RadialAngleTest, AngleAndFillFollowTheImageOrigin) {
  const RadialCase& c = GetParam();
  const float offset = tracing::RadialAngleOffset(c.method, c.origin, c.clockwise);
  const float angle = tracing::RadialAngle(c.direction, c.clockwise, offset);
  EXPECT_NEAR(angle, c.angle, 1e-3f);
  EXPECT_NEAR(tracing::RadialFillAmount(angle), c.angle / 360.0f, 1e-5f);
}

// Method 4 is the full circle and 2 the quarter, as the case names tell. Without an offset the
// clockwise angle starts straight below the centre, which is why the last case gives 0 there.
// Starting at the top, the same direction becomes 0 - 180 and wraps to 180, the second case.
INSTANTIATE_TEST_SUITE_P(
    Table, RadialAngleTest,
    ::testing::Values(RadialCase{"full_top_cw_right", 4, 2, true, {1, 0}, 90},
                      RadialCase{"full_top_cw_below", 4, 2, true, {0, -1}, 180},
                      RadialCase{"full_top_cw_left", 4, 2, true, {-1, 0}, 270},
                      RadialCase{"full_bottom_cw_left", 4, 0, true, {-1, 0}, 90},
                      RadialCase{"full_right_ccw_above", 4, 1, false, {0, 1}, 90},
                      RadialCase{"quarter_bottom_left_cw_above", 2, 0, true, {0, 1}, 90},
                      RadialCase{"quarter_bottom_left_ccw_right", 2, 0, false, {1, 0}, 90},
                      RadialCase{"quarter_top_right_cw_below", 2, 2, true, {0, -1}, 90},
                      RadialCase{"other_method_has_no_offset", 0, 3, true, {0, -1}, 0}),
    [](const ::testing::TestParamInfo<RadialCase>& param) { return param.param.name; });

TEST(RadialOffsetTest, TheTableOfOffsets) {
  // The index is the image origin, 0 to 3. The values are whole degrees picked from a table, so
  // they are compared exactly. The loop also asks for method 3, which has no entries and must give
  // 0 for each origin.
  const float quarterClockwise[] = {-90, -180, 90, 0};
  const float quarterCounter[] = {0, 90, -180, -90};
  const float fullClockwise[] = {0, 90, -180, -90};
  const float fullCounter[] = {0, -90, -180, 90};
  for (int origin = 0; origin < 4; ++origin) {
    SCOPED_TRACE(origin);
    EXPECT_EQ(tracing::RadialAngleOffset(2, origin, true), quarterClockwise[origin]);
    EXPECT_EQ(tracing::RadialAngleOffset(2, origin, false), quarterCounter[origin]);
    EXPECT_EQ(tracing::RadialAngleOffset(4, origin, true), fullClockwise[origin]);
    EXPECT_EQ(tracing::RadialAngleOffset(4, origin, false), fullCounter[origin]);
    EXPECT_EQ(tracing::RadialAngleOffset(3, origin, true), 0.0f);
  }
}

TEST(QuarterWindowTest, TheFingerMustSweepRoundAQuarterAtATime) {
  // The window is passed by reference and carries over from call to call, so the order of the
  // calls below matters.
  float window = tracing::kFirstQuarter;
  EXPECT_EQ(tracing::QuarterRestrictedFill(200, window), 0.0f) << "a fresh window refuses 200 degrees";
  EXPECT_EQ(window, 90.0f);
  struct Step {
    float angle;
    float windowAfter;
  };
  // The limit opens by a quarter when the finger reaches 45, 90 and 135 degrees, ahead of the
  // limit then in force. After 135 the whole circle is open, which is why the jump from there to
  // 300 is accepted although 200 was refused at the start.
  const Step steps[] = {{30, 90}, {45, 180}, {90, 270}, {135, 360}, {300, 360}, {359, 360}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.angle);
    EXPECT_NEAR(tracing::QuarterRestrictedFill(step.angle, window), step.angle / 360.0f, 1e-6f);
    EXPECT_EQ(window, step.windowAfter);
  }
  EXPECT_NEAR(tracing::QuarterRestrictedFill(10, window), 10.0f / 360.0f, 1e-6f);
  EXPECT_EQ(window, 90.0f) << "going back below 45 closes the window to the first quarter";
}

TEST(LinearFillTest, ThePointerIsClampedToTheMarkersBoxPerAxis) {
  const Vector3 first{0, 0, 0};
  const Vector3 last{4, 2, 0};
  EXPECT_FLOAT_EQ(tracing::LinearFillAmount(first, last, {9, 7, 0}), 1.0f) << "beyond on both axes";
  // The pointer is clamped to (4, 0), and the fill is its distance from the first marker over the
  // distance between the markers: 4 / sqrt(20), about 0.89. Being past the end on one axis is thus
  // not enough for a full stroke.
  EXPECT_FLOAT_EQ(tracing::LinearFillAmount(first, last, {9, 0, 0}), 4.0f / std::sqrt(20.0f)) << "one axis";
  EXPECT_FLOAT_EQ(tracing::LinearFillAmount(first, last, {-3, -3, 0}), 0.0f);
  // The point (2, 1) lies half-way along the diagonal; the z of 5 has no influence.
  EXPECT_FLOAT_EQ(tracing::LinearFillAmount(first, last, {2, 1, 5}), 0.5f);
  EXPECT_FLOAT_EQ(tracing::LinearFillAmount({1, 1, 0}, {1, 1, 0}, {3, 0, 0}), 1.0f)
      << "coinciding markers count as full, never NaN";
}

TEST(CompletionTest, AllMarkersAndTheCompleteOffset) {
  // Both conditions must hold: 0.84 fails with all markers traced, and 4 of 5 markers fail even
  // with a full fill. The threshold itself counts as reached.
  EXPECT_FALSE(tracing::FillStrokeComplete(5, 5, 0.84f, 0.85f));
  EXPECT_TRUE(tracing::FillStrokeComplete(5, 5, 0.85f, 0.85f));
  EXPECT_FALSE(tracing::FillStrokeComplete(4, 5, 1.0f, 0.85f));
  // The same 2.9 passes a limit of 3 and fails one of 0.5; the limit is an argument, so each
  // controller layer can have its own.
  EXPECT_TRUE(tracing::LineStrokeComplete(3, 3, {0, 0, 0}, {2.9f, 0, 0}, 3.0f));
  EXPECT_FALSE(tracing::LineStrokeComplete(3, 3, {0, 0, 0}, {2.9f, 0, 0}, 0.5f));
  EXPECT_TRUE(tracing::LineStrokeComplete(3, 3, {0, 0, 0}, {0.4f, 0, -9}, 0.5f)) << "2D distance";
}

TEST(AveragesTest, NothingAveragesToZero) {
  ExpectNear(tracing::Centroid({}), {0, 0, 0});
  // x and y are averaged to 2 and 3, but z comes back as 0 although both points have 5.
  ExpectNear(tracing::Centroid({{1, 2, 5}, {3, 4, 5}}), {2, 3, 0});
  EXPECT_EQ(tracing::StarsRate(0, 0), 0);
  // The rate is a whole number rounded down: 5 over 3 gives 1. A divisor of zero gives 0.
  EXPECT_EQ(tracing::StarsRate(5, 3), 1);
  EXPECT_EQ(tracing::StarsRate(9, 3), 3);
}

TEST(StrokeNameTest, TheTwoNumbersOfTheName) {
  struct Case {
    const char* name;
    int from;
    int to;
    bool valid;
  };
  // The name is split at each dash, so a dash is never a minus sign: "Path--1-2" has an empty
  // first number, read as 0, and 1 as its second. A part that cannot be read leaves 0 and makes
  // the result invalid, yet the other number is still returned, as "Path-a-2" shows. Further parts
  // after the second number are ignored.
  const Case cases[] = {{"Path-1-2", 1, 2, true},  {"Path-10-3-x", 10, 3, true}, {"Path-1", 1, 0, false},
                        {"Path-a-2", 0, 2, false}, {"Path", 0, 0, false},        {"Path-+4--5", 4, 0, false},
                        {"Path--1-2", 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const tracing::StrokeNumbers numbers = tracing::ParseStrokeNumbers(c.name);
    EXPECT_EQ(numbers.from, c.from);
    EXPECT_EQ(numbers.to, c.to);
    EXPECT_EQ(numbers.valid, c.valid);
  }
}

TEST(ColorTextTest, ColoursRoundTripWithPointDecimalsWhateverTheLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because the text setlocale returns may be overwritten by the next call.
  const std::string saved = previous != nullptr ? previous : "C";
  // When the locale is not installed the call fails and leaves the current one in force, so the
  // checks below still run, only without the comma.
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma-decimal locale where one is installed
  EXPECT_EQ(tracing::FormatColor({1, 0.5f, 0, 1}), "1,0.5,0,1");
  EXPECT_EQ(tracing::FormatColor({0.3f, 0.25f, 1, 0.3f}), "0.3,0.25,1,0.3");
  const auto back = tracing::ParseColor("0.3,0.25,1,0.3");
  ASSERT_TRUE(back.has_value());
  // Exact equality is meant: the short text "0.3" must read back as the very float it was written
  // from.
  EXPECT_EQ(back->r, 0.3f);
  EXPECT_EQ(back->a, 0.3f);
  std::setlocale(LC_ALL, saved.c_str());
  // Wrong counts, words, a wrong separator and a missing last number are all refused. So is "nan",
  // which common number parsers accept.
  for (const char* bad : {"", "1,1,1", "1,1,1,1,1", "a,b,c,d", "1;1;1;1", "1,1,1,", "nan,1,1,1"}) {
    EXPECT_FALSE(tracing::ParseColor(bad).has_value()) << bad;
  }
}

}  // namespace
