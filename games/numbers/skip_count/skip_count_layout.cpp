/*
 * Computes a numeral's place from constant tables. The digit gives y, the count and index give a
 * default x, and a tuned entry for the exact count, digit and index may replace that x; the screen
 * bucket selects the column in every row. NumbersPositions rejects bad arguments first, because
 * the lookups behind it do no range checks.
 */
#include "games/numbers/skip_count/skip_count_layout.h"

#include <array>

namespace skip_count {

namespace {

using Row = std::array<float, numbers::kRatioBucketCount>;  // 4:3, 3:2, 16:10, 2:1, 19.5:9, other

// y by first digit 1 .. 9.
constexpr Row kY[] = {
    {0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f},
    {0.82f, 0.84f, 0.84f, 0.84f, 0.84f, 0.84f},
    {0.74f, 0.74f, 0.74f, 0.74f, 0.74f, 0.74f},
    {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f},
    {0.2f, -0.025f, -0.025f, -0.16f, -0.16f, -0.06f},
    {-0.6f, -0.86f, -0.86f, -1.13f, -1.13f, -0.95f},
    {-0.63f, -0.8f, -0.8f, -1.08f, -1.08f, -0.9f},
    {0.84f, 0.78f, 0.78f, 0.84f, 0.84f, 0.84f},
    {-0.675f, -0.915f, -0.915f, -0.95f, -0.95f, -0.95f},
};

// The 4:3 y of a run of four, where it differs.
float FourThreeRunOfFourY(int digit, float y) {
  // Digits without a case keep the y passed in. Digit 5, for example, drops from 0.2 to 0.06,
  // while digit 2 stays at 0.82.
  switch (digit) {
    case 1: return 0.78f;
    case 5: return 0.06f;
    case 6: return -0.67f;
    case 8: return 0.81f;
    default: return y;
  }
}

// Default x of each index, by count 2 .. 4.
constexpr Row kRunOfTwo[] = {
    {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f},
    {-3.0f, -3.75f, -3.75f, -3.75f, -3.75f, -3.75f},
};
constexpr Row kRunOfThree[] = {
    {3.7f, 4.1f, 4.1f, 5.0f, 5.0f, 4.5f},
    {0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 0.6f},
    {-4.5f, -4.5f, -4.5f, -4.5f, -4.5f, -4.5f},
};
constexpr Row kRunOfFour[] = {
    {3.35f, 4.1f, 4.1f, 4.7f, 4.7f, 4.1f},
    {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f},
    {-2.2f, -2.65f, -3.0f, -3.4f, -3.4f, -3.0f},
    {-5.0f, -5.65f, -6.1f, -7.4f, -7.4f, -6.75f},
};

// One override of x for an exact count, digit and index; y is not affected.
struct TunedPlace {
  int count, digit, index;
  Row x;
};

constexpr TunedPlace kTuned[] = {
    {2, 1, 0, {1.78f, 1.78f, 1.78f, 1.78f, 1.78f, 1.78f}},
    {2, 1, 1, {-2.8f, -3.75f, -3.75f, -3.75f, -3.75f, -3.75f}},
    {2, 5, 0, {2.45f, 2.45f, 2.45f, 2.45f, 2.45f, 2.45f}},
    {2, 5, 1, {-2.75f, -2.75f, -2.75f, -2.75f, -2.75f, -2.75f}},
    {3, 8, 0, {3.7f, 4.1f, 4.1f, 5.4f, 5.4f, 4.75f}},
    {3, 8, 1, {0.6f, 0.5f, 0.5f, 0.75f, 0.75f, 0.85f}},
    {3, 8, 2, {-5.0f, -4.5f, -4.5f, -4.5f, -4.5f, -4.5f}},
    {4, 9, 0, {3.5f, 4.3f, 4.4f, 5.25f, 5.25f, 5.25f}},
    {4, 9, 3, {-4.0f, -5.15f, -4.9f, -5.3f, -5.3f, -6.1f}},
};

// Expects a count of 2 to 4 and an index below it. Every other count would land in the table for
// four, and a larger index would read past the rows.
float DefaultX(int count, int index, int column) {
  const auto c = static_cast<std::size_t>(column);
  const auto i = static_cast<std::size_t>(index);
  switch (count) {
    case 2: return kRunOfTwo[i][c];
    case 3: return kRunOfThree[i][c];
    default: return kRunOfFour[i][c];
  }
}

}  // namespace

engine::Vector3 NumbersPositions(int numbersCount, int firstNumber, int index, numbers::RatioBucket bucket) {
  // This must stay ahead of the lookups: digit 0, for instance, would index kY at -1.
  if (numbersCount < 1 || numbersCount > 4 || firstNumber < 1 || firstNumber > 9 || index < 0 ||
      index >= numbersCount) {
    return {0.0f, 0.0f, 0.0f};
  }
  if (numbersCount == 1) return {0.0f, 0.8f, 0.0f};
  const int column = numbers::ColumnOf(bucket);
  const auto c = static_cast<std::size_t>(column);
  float y = kY[firstNumber - 1][c];
  if (numbersCount == 4 && bucket == numbers::RatioBucket::FourThree) y = FourThreeRunOfFourY(firstNumber, y);
  float x = DefaultX(numbersCount, index, column);
  // The loop has no break, so if two entries shared a key the later one would win. For count 3,
  // digit 8, index 2 at 4:3, the default -4.5 becomes -5.0.
  for (const TunedPlace& place : kTuned) {
    if (place.count == numbersCount && place.digit == firstNumber && place.index == index) x = place.x[c];
  }
  return {x, y, 0.0f};
}

}  // namespace skip_count
