#pragma once
// Where the numerals of the skip-count run stand when laid out: a local position (x, y, 0) under the numerals'
// parent by the count of numbers (1 .. 4), the first decimal digit of the number at that place (1 .. 9; 100 counts
// as 1), its index in the run (0 = N) and the screen-ratio bucket.
//
// - Count 1: (0, 0.8) whatever the digit and index. Any other place outside the table (count 0 or above 4, digit
//   outside 1 .. 9, index negative or not below the count) gives (0, 0, 0).
// - y depends on the first digit and the bucket only (4:3 has its own values for a few digits in a run of four).
// - x strictly falls with the index in every column, so N stands rightmost and the smaller numbers follow to its
//   left. Hand-tuned places override a per-count default row (a run of four uses the spacing of the 4-row).

#include "engine/math/vector3.h"
#include "games/numbers/ratio_bucket.h"

namespace skip_count {

engine::Vector3 NumbersPositions(int numbersCount, int firstNumber, int index, numbers::RatioBucket bucket);

}  // namespace skip_count
