/*
 * Sorts a screen ratio into a layout bucket and gives the numeral size for that bucket.
 */
#include "games/numbers/ratio_bucket.h"

namespace numbers {

RatioBucket BucketOf(float ratio) {
  if (ratio > 1.33f && ratio < 1.34f) return RatioBucket::FourThree;
  if (ratio == 1.5f) return RatioBucket::ThreeTwo;
  // The f suffix matters: 1.6 has no exact binary form, so a float ratio would never equal the
  // double 1.6.
  if (ratio == 1.6f) return RatioBucket::SixteenTen;
  if (ratio == 2.0f) return RatioBucket::TwoOne;
  if (ratio > 2.16f && ratio < 2.17f) return RatioBucket::NineteenHalfNine;
  return RatioBucket::Other;
}

float NumberScaleFactor(RatioBucket bucket) {
  switch (bucket) {
    case RatioBucket::FourThree: return 0.75f;
    case RatioBucket::ThreeTwo:
    case RatioBucket::SixteenTen: return 0.85f;
    case RatioBucket::TwoOne:
    case RatioBucket::NineteenHalfNine: return 1.0f;
    case RatioBucket::Other: break;
  }
  return 0.9f;
}

}  // namespace numbers
