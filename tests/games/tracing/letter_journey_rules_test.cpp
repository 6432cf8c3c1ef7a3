// The letter journey's plain rules: the eight camera moves, the background tiles each move places (by their in-use
// flags, not by position), the box the flying character must stay in and the level name as a set index.
#include "games/tracing/journey/journey_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;

// A move code and the camera offset it must give; y grows upwards, so code 1 is up and code 4 is
// down.
struct OffsetCase {
  int code;
  Vector2 offset;  // for a view of half size 8 x 4.5
};

class CameraOffsetTable : public ::testing::TestWithParam<OffsetCase> {};

// CameraOffset takes half sizes, so one whole screen is twice each: 8 x 4.5 gives 16 across and 9
// up. A diagonal code joins both steps, as 6 does with {16, 9}.
TEST_P(CameraOffsetTable, EachCodeMovesOneWholeScreen) {
  const OffsetCase& c = GetParam();
  const Vector2 got = journey::CameraOffset(c.code, {8.0f, 4.5f});
  EXPECT_FLOAT_EQ(got.x, c.offset.x);
  EXPECT_FLOAT_EQ(got.y, c.offset.y);
  EXPECT_EQ(journey::IsDiagonal(c.code), c.code >= 5 && c.code <= 8);
}

// Codes 0 and 9 lie just outside the valid range on either side and must give no movement.
INSTANTIATE_TEST_SUITE_P(Codes, CameraOffsetTable,
                         ::testing::Values(OffsetCase{1, {0, 9}}, OffsetCase{2, {-16, 0}}, OffsetCase{3, {16, 0}},
                                           OffsetCase{4, {0, -9}}, OffsetCase{5, {-16, 9}}, OffsetCase{6, {16, 9}},
                                           OffsetCase{7, {-16, -9}}, OffsetCase{8, {16, -9}}, OffsetCase{0, {0, 0}},
                                           OffsetCase{9, {0, 0}}));

// PlaceBackgroundTiles updates the flags it is given, so the second call starts from what the
// first one left. With tile 0 in use the search takes tile 1 and frees tile 0; the way back
// therefore finds tile 0 free and frees tile 1.
TEST(BackgroundTiles, AStraightMoveTakesTheFirstFreeTileAndFreesTheOldOne) {
  std::vector<bool> inUse{true, false, false, false};
  auto moves = journey::PlaceBackgroundTiles(inUse, 3, {0, 0, -10}, {16, 0, -10});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].tile, 1);
  // The camera's z of -10 is not carried over; tiles are placed at z 0.
  EXPECT_EQ(moves[0].position, (Vector3{16, 0, 0}));
  EXPECT_EQ(inUse, (std::vector<bool>{false, true, false, false}));
  // Back to the previous screen: the first free tile is tile 0 again, wherever it lies.
  moves = journey::PlaceBackgroundTiles(inUse, 2, {16, 0, -10}, {0, 0, -10});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].tile, 0);
  EXPECT_EQ(inUse, (std::vector<bool>{true, false, false, false}));
}

// Tile 1 is in use at the start, so the free tiles 0, 2 and 3 are handed out in that order. Each
// neighbour takes one coordinate from the target and the other from the old camera place: {16, 0}
// and {0, 9}. Their flags are clear again afterwards, although both tiles were moved.
TEST(BackgroundTiles, ADiagonalMovePlacesBothNeighboursAndTheTargetWhichAloneIsInUse) {
  std::vector<bool> inUse{false, true, false, false};
  const auto moves = journey::PlaceBackgroundTiles(inUse, 6, {0, 0, -10}, {16, 9, -10});
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].tile, 0);
  EXPECT_EQ(moves[0].position, (Vector3{16, 0, 0})) << "the horizontal neighbour";
  EXPECT_EQ(moves[1].tile, 2);
  EXPECT_EQ(moves[1].position, (Vector3{0, 9, 0})) << "the vertical neighbour";
  EXPECT_EQ(moves[2].tile, 3);
  EXPECT_EQ(moves[2].position, (Vector3{16, 9, 0})) << "the target";
  EXPECT_EQ(inUse, (std::vector<bool>{false, false, false, true}));
}

// Code 8 wants three places but only tile 1 is free. The horizontal neighbour is served first and
// takes it, which leaves none for the vertical neighbour or the target.
TEST(BackgroundTiles, TooFewTilesLeaveTheMissingPlacesOutAndNoTilesIsHarmless) {
  std::vector<bool> two{true, false};
  const auto moves = journey::PlaceBackgroundTiles(two, 8, {0, 0, -10}, {16, -9, -10});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].position, (Vector3{16, 0, 0}));
  EXPECT_EQ(two, (std::vector<bool>{false, false})) << "the target got no tile, so none is in use";
  std::vector<bool> none;
  EXPECT_TRUE(journey::PlaceBackgroundTiles(none, 1, {}, {0, 9, 0}).empty());
  EXPECT_TRUE(journey::PlaceBackgroundTiles(none, 5, {}, {-16, 9, 0}).empty());
}

TEST(CharacterBoxRule, PaddingsFollowTheViewAndTheEdgesCountAsOutside) {
  const journey::CharacterBox box = journey::BoxForView({8.0f, 4.5f});
  EXPECT_FLOAT_EQ(box.up, 0.45f);
  EXPECT_FLOAT_EQ(box.down, 3.15f);
  EXPECT_FLOAT_EQ(box.side, 6.4f);
  const Vector3 centre{16, 9, -10};
  EXPECT_FALSE(journey::OutsideBox({16, 9, 0}, centre, box));
  EXPECT_TRUE(journey::OutsideBox({16, 9.45f, 0}, centre, box)) << "on the upper edge";
  EXPECT_TRUE(journey::OutsideBox({16, 5.85f, 0}, centre, box)) << "on the lower edge";
  EXPECT_TRUE(journey::OutsideBox({9.6f, 9, 0}, centre, box));
  EXPECT_TRUE(journey::OutsideBox({22.4f, 9, 0}, centre, box));
  // Just inside two edges at once: 22.3 is below 22.4 and 6 is above 5.85.
  EXPECT_FALSE(journey::OutsideBox({22.3f, 6, 0}, centre, box));
}

struct NameCase {
  const char* name;
  // Empty when the name must be refused.
  std::optional<int> index;  // with 32 sets
};

class SetIndexTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(SetIndexTable, OnlyADecimalIndexIntoTheSetsIsAccepted) {
  EXPECT_EQ(journey::SetIndex(GetParam().name, 32), GetParam().index) << GetParam().name;
}

// "31" and "32" sit on either side of the limit for 32 sets. "3a" and " 3" show that the whole
// name must be digits, with nothing skipped or ignored, and the last name is too large for a
// 32-bit int, so it must be refused too.
INSTANTIATE_TEST_SUITE_P(Names, SetIndexTable,
                         ::testing::Values(NameCase{"0", 0}, NameCase{"31", 31}, NameCase{"32", std::nullopt},
                                           NameCase{"-1", std::nullopt}, NameCase{"", std::nullopt},
                                           NameCase{"3a", std::nullopt}, NameCase{" 3", std::nullopt},
                                           NameCase{"AlphabetTracing", std::nullopt},
                                           NameCase{"99999999999", std::nullopt}));

}  // namespace
