// The reading games' tables: which level names are valid indexes, and the complete-a-sentence ratio table.
#include "games/letters/complete_sentence/sentence_layout.h"
#include "games/letters/reader/reader_parts.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The expected value is a plain int so one test body covers both outcomes: value_or(-1) turns an
// absent index into -1, which no valid index can equal.
struct IndexCase {
  const char* name;
  int expected;  // -1: no index
};

class LevelIndex : public testing::TestWithParam<IndexCase> {};

TEST_P(LevelIndex, IsAWholeDecimalIndexOfTheList) {
  const auto index = reader::LevelIndexOf(GetParam().name, 32);
  EXPECT_EQ(index.value_or(-1), GetParam().expected);
}

// The list has 32 entries, so "31" is the last index and "32" is refused. Leading zeros are
// allowed ("007" gives 7), but a sign or a blank at either end is not. Twenty nines exceed 64 bits
// and must give no index, not a wrapped one.
INSTANTIATE_TEST_SUITE_P(Names, LevelIndex,
                         testing::Values(IndexCase{"0", 0}, IndexCase{"31", 31}, IndexCase{"007", 7},
                                         IndexCase{"32", -1}, IndexCase{"-1", -1}, IndexCase{"+1", -1},
                                         IndexCase{" 1", -1}, IndexCase{"1 ", -1}, IndexCase{"1a", -1},
                                         IndexCase{"", -1}, IndexCase{"99999999999999999999", -1}));

struct RatioCase {
  float ratio;
  float x;  // sentencePos entry i is placed at x = i + 1; -20 when the ratio has no entry
  float sentenceScale;
  float mainWordScale;
};

class SentenceRatio : public testing::TestWithParam<RatioCase> {};

TEST_P(SentenceRatio, ChoosesThePlaceAndBothScales) {
  // Each x is its entry's number plus one, so the returned x shows which entry was picked.
  const std::vector<engine::Vector3> positions{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}};
  const RatioCase& c = GetParam();
  EXPECT_EQ(sentence::SentencePosition(c.ratio, positions), engine::Vector3(c.x, 0, 0));
  EXPECT_FLOAT_EQ(sentence::LayoutFor(c.ratio).sentenceScale, c.sentenceScale);
  EXPECT_FLOAT_EQ(sentence::LayoutFor(c.ratio).mainWordScale, c.mainWordScale);
  // Both scales must change together: 0.2056 x 1.1 gives the 0.22616 of 16:9.
  EXPECT_NEAR(c.mainWordScale, 0.2056f * c.sentenceScale, 1e-5f);
}

// The last three ratios have no entry and share the fallback: x -20 with the 16:9 scales. NaN
// equals nothing, so it must land there too.
INSTANTIATE_TEST_SUITE_P(
    Buckets, SentenceRatio,
    testing::Values(RatioCase{16.0f / 9.0f, 1, 1.1f, 0.22616f}, RatioCase{3.0f / 2.0f, 2, 1.0f, 0.2056f},
                    RatioCase{2.0f, 3, 1.2f, 0.24672f}, RatioCase{19.5f / 9.0f, 4, 1.2f, 0.24672f},
                    RatioCase{16.0f / 10.0f, 5, 1.0f, 0.2056f}, RatioCase{4.0f / 3.0f, 6, 0.9f, 0.18504f},
                    RatioCase{20.0f / 9.0f, -20, 1.1f, 0.22616f}, RatioCase{0.0f, -20, 1.1f, 0.22616f},
                    RatioCase{std::numeric_limits<float>::quiet_NaN(), -20, 1.1f, 0.22616f}));

// 4:3 wants the sixth entry; with one given, the fallback place is returned.
TEST(SentenceRatio, AShortPositionListPlacesTheSentenceOffScreen) {
  EXPECT_EQ(sentence::SentencePosition(4.0f / 3.0f, {{1, 0, 0}}), engine::Vector3(-20, 0, 0));
}

}  // namespace
