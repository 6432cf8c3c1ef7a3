#pragma once
// The screen-ratio buckets of the number games' layout tables, and the size factor of their numerals.
//
// The ratio (width / height, GameManager::SRRatio) is tested as a 32-bit float; range bounds are excluded and the
// single values are exact equalities (docs/gamekit.md: a screen in a bucket reads exactly the bucket's quotient):
//
//   4:3      1.33 < r < 1.34         size factor 0.75
//   3:2      r == 1.5                0.85
//   16:10    r == 1.6                0.85
//   2:1      r == 2.0                1.0
//   19.5:9   2.16 < r < 2.17         1.0
//   other    anything else (16:9, 20:9, NaN)   0.9

namespace numbers {

enum class RatioBucket { FourThree = 0, ThreeTwo, SixteenTen, TwoOne, NineteenHalfNine, Other };
inline constexpr int kRatioBucketCount = 6;

RatioBucket BucketOf(float ratio);
float NumberScaleFactor(RatioBucket bucket);
inline int ColumnOf(RatioBucket bucket) { return static_cast<int>(bucket); }

}  // namespace numbers
