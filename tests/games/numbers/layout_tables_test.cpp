// The number games' layout tables: the ratio buckets at their exact values and bounds with the numeral size
// factor, the skip-count run's places, and the number-bond game's silhouettes and numeral offsets.
#include "games/numbers/level_number.h"
#include "games/numbers/number_bond/number_bond_layout.h"
#include "games/numbers/ratio_bucket.h"
#include "games/numbers/skip_count/skip_count_layout.h"

#include "engine/math/vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Vector3;
using numbers::RatioBucket;

// Pins the layout functions to literal values, so that a changed number in a table fails here. The
// order of this array matters: it is the column order of the six-value rows below, and a
// reordering would compare places with the wrong screen ratio. BucketOf turns a width-to-height
// ratio into a bucket, and the skip-count and number-bond functions take that bucket with a digit
// and an index to give a local place. The last test covers the step before the layout, from a
// level name to N and from a number to its leading digit.
constexpr RatioBucket kBuckets[] = {RatioBucket::FourThree,  RatioBucket::ThreeTwo,         RatioBucket::SixteenTen,
                                    RatioBucket::TwoOne,     RatioBucket::NineteenHalfNine, RatioBucket::Other};

// nextafter gives the neighbouring float, so 1.5 and 2.0 must match while the very next value
// falls to Other. 1.33 and 1.34 lie on either side of 4/3 and both miss it. NaN must also end in
// Other, with factor 0.9.
TEST(RatioBuckets, ExactValuesAndExcludedBoundsWithTheirSizeFactor) {
  struct Case {
    float ratio;
    RatioBucket bucket;
    float factor;
  };
  const Case cases[] = {
      {4.0f / 3.0f, RatioBucket::FourThree, 0.75f},
      {1.34f, RatioBucket::Other, 0.9f},
      {1.33f, RatioBucket::Other, 0.9f},
      {1.5f, RatioBucket::ThreeTwo, 0.85f},
      {std::nextafter(1.5f, 2.0f), RatioBucket::Other, 0.9f},
      {1.6f, RatioBucket::SixteenTen, 0.85f},
      {16.0f / 10.0f, RatioBucket::SixteenTen, 0.85f},
      {2.0f, RatioBucket::TwoOne, 1.0f},
      {std::nextafter(2.0f, 1.0f), RatioBucket::Other, 0.9f},
      {19.5f / 9.0f, RatioBucket::NineteenHalfNine, 1.0f},
      {16.0f / 9.0f, RatioBucket::Other, 0.9f},
      {20.0f / 9.0f, RatioBucket::Other, 0.9f},
      {0.0f, RatioBucket::Other, 0.9f},
      {std::numeric_limits<float>::quiet_NaN(), RatioBucket::Other, 0.9f},
  };
  for (const Case& c : cases) {
    // The trace adds the ratio to a failure message, since the rows have no names.
    SCOPED_TRACE(c.ratio);
    EXPECT_EQ(numbers::BucketOf(c.ratio), c.bucket);
    EXPECT_FLOAT_EQ(numbers::NumberScaleFactor(numbers::BucketOf(c.ratio)), c.factor);
  }
}

TEST(SkipCountLayout, TheTunedPlacesInEveryColumn) {
  // Both arrays hold one value per entry of kBuckets. The row for two numbers, digit 1, index 1
  // expects x -2.8 at 4:3 and -3.75 in the other five columns.
  struct Case {
    int count, digit, index;
    float x[6];
    float y[6];
  };
  const Case cases[] = {
      {2, 1, 0, {1.78f, 1.78f, 1.78f, 1.78f, 1.78f, 1.78f}, {0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f}},
      {2, 1, 1, {-2.8f, -3.75f, -3.75f, -3.75f, -3.75f, -3.75f}, {0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f}},
      {2, 5, 0, {2.45f, 2.45f, 2.45f, 2.45f, 2.45f, 2.45f}, {0.2f, -0.025f, -0.025f, -0.16f, -0.16f, -0.06f}},
      {2, 5, 1, {-2.75f, -2.75f, -2.75f, -2.75f, -2.75f, -2.75f}, {0.2f, -0.025f, -0.025f, -0.16f, -0.16f, -0.06f}},
      {3, 8, 0, {3.7f, 4.1f, 4.1f, 5.4f, 5.4f, 4.75f}, {0.84f, 0.78f, 0.78f, 0.84f, 0.84f, 0.84f}},
      {3, 8, 1, {0.6f, 0.5f, 0.5f, 0.75f, 0.75f, 0.85f}, {0.84f, 0.78f, 0.78f, 0.84f, 0.84f, 0.84f}},
      {3, 8, 2, {-5.0f, -4.5f, -4.5f, -4.5f, -4.5f, -4.5f}, {0.84f, 0.78f, 0.78f, 0.84f, 0.84f, 0.84f}},
      {4, 4, 0, {3.35f, 4.1f, 4.1f, 4.7f, 4.7f, 4.1f}, {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f}},
      {4, 4, 1, {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f}, {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f}},
      {4, 4, 2, {-2.2f, -2.65f, -3.0f, -3.4f, -3.4f, -3.0f}, {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f}},
      {4, 4, 3, {-5.0f, -5.65f, -6.1f, -7.4f, -7.4f, -6.75f}, {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f}},
      {4, 9, 0, {3.5f, 4.3f, 4.4f, 5.25f, 5.25f, 5.25f}, {-0.675f, -0.915f, -0.915f, -0.95f, -0.95f, -0.95f}},
      {4, 9, 3, {-4.0f, -5.15f, -4.9f, -5.3f, -5.3f, -6.1f}, {-0.675f, -0.915f, -0.915f, -0.95f, -0.95f, -0.95f}},
      {4, 1, 2, {}, {0.78f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f}},
      {4, 5, 0, {}, {0.06f, -0.025f, -0.025f, -0.16f, -0.16f, -0.06f}},
      {4, 6, 1, {}, {-0.67f, -0.86f, -0.86f, -1.13f, -1.13f, -0.95f}},
      {4, 8, 3, {}, {0.81f, 0.78f, 0.78f, 0.84f, 0.84f, 0.84f}},
  };
  for (const Case& c : cases) {
    for (int column = 0; column < 6; ++column) {
      SCOPED_TRACE(testing::Message() << c.count << " numbers, digit " << c.digit << ", index " << c.index
                                      << ", column " << column);
      const Vector3 p = skip_count::NumbersPositions(c.count, c.digit, c.index, kBuckets[column]);
      // An empty x list is filled with zeros, and a zero in its first place means that the row
      // checks just y and z. A row whose real x in the first column is 0 would therefore lose its
      // x check.
      if (c.x[0] != 0.0f) {
        EXPECT_FLOAT_EQ(p.x, c.x[column]);
      }
      EXPECT_FLOAT_EQ(p.y, c.y[column]);
      EXPECT_EQ(p.z, 0.0f);
    }
  }
}

// Index 0 is the rightmost number and each later index lies further left. Equal x values would put
// two numbers in one column, hence the strict comparison.
TEST(SkipCountLayout, XFallsStrictlyWithTheIndexEverywhereAndOutsidePlacesAreTheOrigin) {
  for (const RatioBucket bucket : kBuckets) {
    for (int digit = 1; digit <= 9; ++digit) {
      // A single number has the same place for every digit and ratio.
      EXPECT_EQ(skip_count::NumbersPositions(1, digit, 0, bucket), Vector3(0, 0.8f, 0));
      for (int count = 2; count <= 4; ++count) {
        for (int index = 1; index < count; ++index) {
          EXPECT_LT(skip_count::NumbersPositions(count, digit, index, bucket).x,
                    skip_count::NumbersPositions(count, digit, index - 1, bucket).x)
              << count << " numbers, digit " << digit << ", index " << index;
        }
      }
    }
    // These are counts outside 1 to 4, digits outside 1 to 9, an index equal to the count, and a
    // negative index. The first entry names std::tuple so that the bare braces after it have a
    // type to convert to.
    for (const auto& [count, digit, index] : {std::tuple{0, 1, 0}, {5, 1, 0}, {2, 0, 0}, {2, 10, 0}, {3, 2, 3},
                                              {2, 2, -1}}) {
      EXPECT_EQ(skip_count::NumbersPositions(count, digit, index, bucket), Vector3(0, 0, 0));
    }
  }
}

TEST(NumberBondLayout, SilhouettesAndNumeralOffsetsOfThePublishedCases) {
  using number_bond::SilhouettePosition;
  // [15, 10, 5] at 16:9 and [100, 75, 25] at 4:3.
  EXPECT_EQ(SilhouettePosition(1, 0, numbers::BucketOf(16.0f / 9.0f)), Vector3(1.78f, 0.8f, 0));
  // The digit is the leading one of the addend and the index its rank, so 5 is digit 5 at index 1,
  // and 75 below is digit 7 at index 0.
  EXPECT_EQ(SilhouettePosition(5, 1, numbers::BucketOf(16.0f / 9.0f)), Vector3(-2.75f, -0.06f, 0));
  EXPECT_EQ(SilhouettePosition(7, 0, RatioBucket::FourThree), Vector3(2.0f, -0.63f, 0));
  EXPECT_EQ(SilhouettePosition(2, 1, RatioBucket::FourThree), Vector3(-3.5f, 0.82f, 0));
  // 20:9 takes the column of other ratios, not the 19.5:9 one.
  EXPECT_EQ(SilhouettePosition(2, 1, numbers::BucketOf(20.0f / 9.0f)), Vector3(-3.75f, 0.84f, 0));
  EXPECT_EQ(SilhouettePosition(2, 1, RatioBucket::NineteenHalfNine), Vector3(-4.25f, 0.84f, 0));
  for (const RatioBucket bucket : kBuckets) {
    // Zero has a place of its own here, unlike in the skip-count table, because 1 splits into 1
    // and 0.
    EXPECT_EQ(SilhouettePosition(0, 1, bucket), Vector3(-2.7f, 0, 0));
    EXPECT_EQ(SilhouettePosition(10, 0, bucket), Vector3(0, 0, 0));
    EXPECT_EQ(SilhouettePosition(3, 2, bucket), Vector3(0, 0, 0));
    for (int digit = 0; digit <= 9; ++digit) {
      // The larger addend's silhouette lies to the right of the smaller one's for every digit and
      // ratio.
      EXPECT_GT(SilhouettePosition(digit, 0, bucket).x, SilhouettePosition(digit, 1, bucket).x) << digit;
    }
  }
  // Digit 0 has no offset, and -1, which is no digit, gets the same zero vector.
  EXPECT_EQ(number_bond::NumeralOffset(0), Vector3(0, 0, 0));
  EXPECT_EQ(number_bond::NumeralOffset(4), Vector3(-0.38f, 0.75f, 0));
  EXPECT_EQ(number_bond::NumeralOffset(9), Vector3(0.2f, -1.0f, 0));
  EXPECT_EQ(number_bond::NumeralOffset(-1), Vector3(0, 0, 0));
}

// The result is the name's value plus one, so "100" would give 101 and is refused. The whole text
// has to be digits: a sign, a leading space, a trailing letter or a decimal point gives no value,
// and so does a number too long for an int.
TEST(LevelNumber, LevelNamesZeroToNinetyNineGiveOneToHundredAndNothingElse) {
  EXPECT_EQ(numbers::LevelNumber("0"), 1);
  EXPECT_EQ(numbers::LevelNumber("14"), 15);
  EXPECT_EQ(numbers::LevelNumber("99"), 100);
  for (const char* bad : {"", "-1", "100", "abc", "3x", " 4", "1.5", "99999999999"}) {
    EXPECT_EQ(numbers::LevelNumber(bad), std::nullopt) << bad;
  }
  // For 12 and 100 the result is the leading digit, 1, and zero gives 0.
  EXPECT_EQ(numbers::FirstDigit(0), 0);
  EXPECT_EQ(numbers::FirstDigit(7), 7);
  EXPECT_EQ(numbers::FirstDigit(12), 1);
  EXPECT_EQ(numbers::FirstDigit(100), 1);
}

}  // namespace
