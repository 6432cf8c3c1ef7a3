// A picture's opaque runs as bands of rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backend/opaque_bands.h"

namespace {

// Rows of a picture as text: '#' opaque, '+' translucent, '.' clear.
std::vector<std::uint32_t> Picture(const std::vector<std::string>& rows) {
  std::vector<std::uint32_t> pixels;
  for (const std::string& row : rows) {
    for (const char c : row) pixels.push_back(c == '#' ? 0xff336699u : c == '+' ? 0x80336699u : 0x00336699u);
  }
  return pixels;
}

struct BandsCase {
  const char* name;
  std::vector<std::string> rows;
  std::size_t mostBands;
  std::vector<backend::OpaqueBand> bands;  // y, height, left, right
};

class OpaqueBandsTest : public ::testing::TestWithParam<BandsCase> {};

TEST_P(OpaqueBandsTest, FindsTheOpaqueRunThroughTheMiddleOfEveryRow) {
  const BandsCase& c = GetParam();
  const int width = static_cast<int>(c.rows.front().size());
  std::vector<backend::OpaqueBand> bands = {{9, 9, 9, 9}};  // left over from another picture
  backend::FindOpaqueBands(Picture(c.rows), width, static_cast<int>(c.rows.size()), c.mostBands, bands);
  ASSERT_EQ(bands.size(), c.bands.size()) << c.name;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    EXPECT_EQ(bands[i].y, c.bands[i].y) << c.name << " band " << i;
    EXPECT_EQ(bands[i].height, c.bands[i].height) << c.name << " band " << i;
    EXPECT_EQ(bands[i].left, c.bands[i].left) << c.name << " band " << i;
    EXPECT_EQ(bands[i].right, c.bands[i].right) << c.name << " band " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OpaqueBandsTest,
    ::testing::Values(
        // Rounded corners: a band per corner row, one tall band between them.
        BandsCase{"RoundedPanel",
                  {"..++##++..", ".+######+.", "##########", "##########", "##########", ".+######+.", "..++##++.."},
                  64,
                  {{0, 1, 4, 6}, {1, 1, 2, 8}, {2, 3, 0, 10}, {5, 1, 2, 8}, {6, 1, 4, 6}}},
        BandsCase{"WhollyOpaque", {"####", "####", "####"}, 64, {{0, 3, 0, 4}}},
        // No opaque pixel under the middle column: every row blended (empty runs).
        BandsCase{"ClearMiddle", {"##..##", "##..##"}, 64, {{0, 2, 3, 3}}},
        // Only the run that holds the middle counts, not opaque pixels beyond a gap.
        BandsCase{"GapInTheRow", {"##.####.##", "##########"}, 64, {{0, 1, 3, 7}, {1, 1, 0, 10}}},
        BandsCase{"TooManyBands", {"#..#", "####", "#..#", "####"}, 3, {}}));

}  // namespace
