/*
 * Checks how colours move between float channels and bytes, and how both forms interpolate. The
 * two paths round differently: byte interpolation cuts the fraction off, while conversion from
 * float rounds to the nearest byte. A table of named cases drives the interpolation checks, and
 * plain tests cover conversion, tolerant equality, the constants and index checks.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/color.h"

namespace {

using engine::Color;
using engine::Color32;

struct ByteLerpCase {
  const char* name;
  std::uint8_t from, to;
  float t;
  bool clamped;
  std::uint8_t expected;
};

class Color32Lerp : public testing::TestWithParam<ByteLerpCase> {};

TEST_P(Color32Lerp, TruncatesTowardZero) {
  const ByteLerpCase& c = GetParam();
  const Color32 a{c.from, c.from, c.from, c.from};
  // Red and blue get the same endpoints, so both must give the expected byte.
  const Color32 b{c.to, 0, c.to, 255};
  const Color32 r = c.clamped ? Color32::Lerp(a, b, c.t) : Color32::LerpUnclamped(a, b, c.t);
  EXPECT_EQ(int{r.r}, int{c.expected});
  EXPECT_EQ(int{r.b}, int{c.expected}) << "every channel is lerped alike";
}

// From 0 to 255 at 0.5 is 127.5, which is cut to 127, and 10 to 20 at 0.99 is 19.9, cut to 19.
// Unclamped results can leave the byte range: 200 to 255 at 2 gives 310, held at 255 rather than
// wrapping to 54.
const ByteLerpCase kByteLerpCases[] = {
    {"HalfUpTruncates", 0, 255, 0.5f, true, 127},
    {"HalfDownTruncates", 255, 0, 0.5f, true, 127},
    {"AlmostThere", 10, 20, 0.99f, true, 19},
    {"End", 0, 3, 1.0f, true, 3},
    {"Start", 40, 200, 0.0f, true, 40},
    {"TClampedBelow", 40, 200, -1.0f, true, 40},
    {"TClampedAbove", 40, 200, 2.0f, true, 200},
    {"UnclampedPastTopStaysAt255", 200, 255, 2.0f, false, 255},
    {"UnclampedBelowZeroStaysAt0", 10, 0, 2.0f, false, 0},
    {"UnclampedInside", 100, 200, 0.25f, false, 125},
};

INSTANTIATE_TEST_SUITE_P(Cases, Color32Lerp, testing::ValuesIn(kByteLerpCases),
                         [](const testing::TestParamInfo<ByteLerpCase>& param) { return param.param.name; });

TEST(Color, ConversionToBytesClampsAndRounds) {
  struct Case {
    float channel;
    int expected;
  };
  const Case cases[] = {{0.0f, 0},   {1.0f, 255},  {0.5f, 128} /* 127.5 to even */, {1.2f, 255},
                        {-0.1f, 0}, {0.2f, 51},   {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    const Color32 bytes = Color(c.channel, 0, 0, 1);
    EXPECT_EQ(int{bytes.r}, c.expected);
    EXPECT_EQ(int{bytes.a}, 255);
  }
  // Runs through all 256 byte values, since a conversion that cut instead of rounding could lose
  // one on the way back.
  for (int v = 0; v < 256; ++v) {
    const Color32 original{static_cast<std::uint8_t>(v), 0, 0, 0};
    const Color asFloat = original;
    ASSERT_EQ(Color32(asFloat), original) << v;
  }
}

TEST(Color, LerpEqualityAndConstants) {
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 3.0f) == Color::white);
  // Twice the way from black to mid gray is 2 * 0.5 = 1 per channel; alpha is 1 at both ends and
  // stays there.
  EXPECT_TRUE(Color::LerpUnclamped(Color::black, Color::gray, 2.0f) == Color(1, 1, 1, 1));
  // Equality allows a small error, here 5e-6 in one channel.
  EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f) == Color(0.5f + 5e-6f, 0.5f, 0.5f));
  // Both have black channels, so only alpha tells them apart.
  EXPECT_FALSE(Color::clear == Color::black);
  EXPECT_EQ(Color::clear.a, 0.0f);
  EXPECT_EQ(Color(1, 0, 0).a, 1.0f) << "alpha defaults to opaque";
  // The factor scales alpha too, not just the three colour channels.
  EXPECT_TRUE(Color::red * 0.5f == Color(0.5f, 0, 0, 0.5f));
  EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
  EXPECT_THROW(Color::red[4], std::out_of_range);
  Color32 bytes;
  EXPECT_THROW(bytes[-1] = 3, std::out_of_range);
}

}  // namespace
