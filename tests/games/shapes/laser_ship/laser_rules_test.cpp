// The laser-ship rules as tables: where the ship may go, the laser's reach, who is named, the deal, the meteor edges.
#include "games/shapes/laser_ship/laser_rules.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

namespace {

using engine::Vector2;
using engine::Vector3;

// One row of the clamping table. The cameraWidth value is half the view's width: with 8 the ship
// stops at 6 and -6, two units inside the sides. The height limit of 2.7 is the same for widths 8
// and 6.
struct ClampCase {
  std::string name;
  Vector2 touch;
  float cameraWidth;
  Vector3 ship;
};

class ClampTable : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTable, KeepsTheShipInsideTheView) {
  const ClampCase& c = GetParam();
  const Vector3 got = laser_ship::ClampToView(c.touch, c.cameraWidth);
  EXPECT_FLOAT_EQ(got.x, c.ship.x);
  EXPECT_FLOAT_EQ(got.y, c.ship.y);
  EXPECT_FLOAT_EQ(got.z, 0.0f);
}

// In the last row the side limit is 1.5 - 2 = -0.5, which leaves no range, so x must become 0
// while y still follows the touch.
INSTANTIATE_TEST_SUITE_P(
    LaserShip, ClampTable,
    ::testing::Values(ClampCase{"inside", {1.5f, -1.0f}, 8.0f, {1.5f, -1.0f, 0}},
                      ClampCase{"farRight", {100.0f, 0.0f}, 8.0f, {6.0f, 0.0f, 0}},
                      ClampCase{"farLeft", {-100.0f, 0.5f}, 8.0f, {-6.0f, 0.5f, 0}},
                      ClampCase{"above", {0.0f, 4.4f}, 8.0f, {0.0f, 2.7f, 0}},
                      ClampCase{"below", {-3.0f, -4.4f}, 8.0f, {-3.0f, -2.7f, 0}},
                      ClampCase{"corner", {7.5f, 3.0f}, 6.0f, {4.0f, 2.7f, 0}},
                      ClampCase{"onTheEdges", {6.0f, -2.7f}, 8.0f, {6.0f, -2.7f, 0}},
                      ClampCase{"viewNarrowerThanTheMargins", {1.0f, 1.0f}, 1.5f, {0.0f, 1.0f, 0}}),
    [](const auto& param) { return param.param.name; });

TEST(LaserReach, IsInclusiveAtFourUnits) {
  EXPECT_TRUE(laser_ship::IsLaserNear({0, 0}, {4.0f, 0}));
  // The offset (2.4, -3.2) has length 4, as 5.76 + 10.24 = 16, so the straight distance counts and
  // not the sum of both offsets, 5.6.
  EXPECT_TRUE(laser_ship::IsLaserNear({1, 1}, {1.0f + 2.4f, 1.0f - 3.2f}));
  EXPECT_FALSE(laser_ship::IsLaserNear({0, 0}, {4.01f, 0}));
  EXPECT_FALSE(laser_ship::IsLaserNear({0, 0}, {0, -4.01f}));
}

TEST(NamedItem, KIsAMultipleOfFour) {
  // k is v times 100 with the fraction cut off: 0.521 gives 52, and 0.999 gives 99, not 100.
  // Values such as 0.081 sit just above a hundredth so that float rounding cannot lower k by one.
  for (float v : {0.0f, 0.041f, 0.081f, 0.521f, 0.961f, 1.0f}) EXPECT_TRUE(laser_ship::NamesLevelItem(v)) << v;
  for (float v : {0.011f, 0.031f, 0.051f, 0.501f, 0.971f, 0.999f}) EXPECT_FALSE(laser_ship::NamesLevelItem(v)) << v;
}

// A draw that hands out the queued values (clamped by the deal), then 0.
auto Queue(std::deque<int> values) {
  // The lambda owns its copy of the queue and must be mutable to pop from it. It ignores the
  // number of items left, so a test can also queue a draw that is too large.
  return [values](int) mutable {
    if (values.empty()) return 0;
    const int v = values.front();
    values.pop_front();
    return v;
  };
}

TEST(Deal, TheLevelItemRisesFirstAndIsNamedWhenKIsAMultipleOfFour) {
  // k is 8. Hole 2 is visited first and takes item 6; the zero draws then give the lowest item
  // left to holes 0, 3 and 1 in turn: 0, 1 and 2.
  const laser_ship::HoleDeal deal = laser_ship::DealHoles({2, 0, 3, 1}, 10, 6, 0.081f, Queue({0, 0, 0}));
  EXPECT_EQ(deal.itemOfHole, (std::vector<int>{0, 2, 6, 1}));
  EXPECT_EQ(deal.trueHole, 2);
  EXPECT_EQ(deal.namedItem, 6);
  EXPECT_FALSE(deal.repeated);
}

TEST(Deal, OtherwiseTheSecondHoleVisitedIsNamedAndTheLevelItemIsADistractor) {
  // Candidates left after item 6: 0..5, 7..9; draw 6 picks item 7, then 0 picks item 0, then 0 picks item 1.
  const laser_ship::HoleDeal deal = laser_ship::DealHoles({2, 0, 3, 1}, 10, 6, 0.051f, Queue({6, 0, 0}));
  // The array is indexed by hole, not by visit: holes 0, 3 and 1 received 7, 0 and 1 in that
  // order.
  EXPECT_EQ(deal.itemOfHole, (std::vector<int>{7, 1, 6, 0}));
  EXPECT_EQ(deal.trueHole, 0);
  EXPECT_EQ(deal.namedItem, 7);
}

TEST(Deal, EveryDrawIsAmongTheItemsLeftSoItemsNeverRepeat) {
  for (int last = 0; last < 10; ++last) {
    // Only 3, 2 and then 1 items are left to draw from, so most values of last are out of range
    // and must still land on an item that is left.
    const laser_ship::HoleDeal deal =
        laser_ship::DealHoles({0, 1, 2, 3}, 4, 3, 0.501f, Queue({last, last, last}));
    EXPECT_EQ(std::set<int>(deal.itemOfHole.begin(), deal.itemOfHole.end()), (std::set<int>{0, 1, 2, 3})) << last;
    EXPECT_FALSE(deal.repeated);
  }
}

TEST(Deal, FewerItemsThanHolesRepeatsInsteadOfLoopingAndSaysSo) {
  int draws = 0;
  // Returning n - 1 picks the last candidate. Hole 3 takes item 1 and hole 2 the remaining item 0;
  // holes 1 and 0 find nothing left and may repeat either item.
  const laser_ship::HoleDeal deal = laser_ship::DealHoles({3, 2, 1, 0}, 2, 1, 0.051f, [&draws](int n) {
    ++draws;
    return n - 1;
  });
  EXPECT_EQ(draws, 3) << "one draw per later hole";
  EXPECT_TRUE(deal.repeated);
  EXPECT_EQ(deal.itemOfHole[3], 1);
  EXPECT_EQ(deal.itemOfHole[2], 0);
  EXPECT_EQ(deal.trueHole, 2);
  for (int item : deal.itemOfHole) EXPECT_TRUE(item == 0 || item == 1);
}

// The number a chooses the pair of edges (1 top or bottom, 2 right or left) and b the side within
// it.
struct EdgeCase {
  std::string name;
  int a, b;
  Vector3 viewport;
  Vector3 outward;
};

class MeteorEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(MeteorEdges, PointAndOutwardPush) {
  const EdgeCase& c = GetParam();
  // The position 0.25 is off the middle, so a result measured from the wrong end would read 0.75
  // and fail.
  const laser_ship::MeteorEdgePoint edge = laser_ship::MeteorEdge(c.a, c.b, 0.25f);
  EXPECT_EQ(edge.viewport, c.viewport);
  EXPECT_EQ(edge.outward, c.outward);
}

INSTANTIATE_TEST_SUITE_P(LaserShip, MeteorEdges,
                         ::testing::Values(EdgeCase{"top", 1, 1, {0.25f, 1, 0}, {0, 1, 0}},
                                           EdgeCase{"bottom", 1, 2, {0.25f, 0, 0}, {0, -1, 0}},
                                           EdgeCase{"right", 2, 1, {1, 0.25f, 0}, {1, 0, 0}},
                                           EdgeCase{"left", 2, 2, {0, 0.25f, 0}, {-1, 0, 0}}),
                         [](const auto& param) { return param.param.name; });

}  // namespace
