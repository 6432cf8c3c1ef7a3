#pragma once
// The layout tables of the number-bond game, all in local units under the numerals' or silhouettes' parent.
//
// - NumeralOffset(firstDigit): where a numeral stands by the first digit of its value (0 or any other digit:
//   the origin).
// - SilhouettePosition(firstDigit, index, bucket): silhouette 0 (the first addend's, on the right) or 1 (the
//   second addend's, on the left) by its addend's first digit 0 .. 9 and the screen-ratio bucket; any other digit
//   or index gives the origin.
// The size factor of the numerals is numbers::NumberScaleFactor (games/numbers/ratio_bucket.h).

#include "engine/math/vector3.h"
#include "games/numbers/ratio_bucket.h"

namespace number_bond {

engine::Vector3 NumeralOffset(int firstDigit);
engine::Vector3 SilhouettePosition(int firstDigit, int index, numbers::RatioBucket bucket);

}  // namespace number_bond
