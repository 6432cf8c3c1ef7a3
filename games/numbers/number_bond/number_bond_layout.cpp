/*
 * Turns a first digit, and for silhouettes also a side and a screen-ratio bucket, into a fixed
 * position read from constant tables. Both lookups check their digit before indexing, answer bad
 * input with the origin and always set z to 0. Nothing is computed or remembered, so a layout
 * change is an edit to a table cell.
 */
#include "games/numbers/number_bond/number_bond_layout.h"

#include <array>
#include <cstddef>

namespace number_bond {

namespace {

// One table cell. A row that lists fewer cells than the bucket count still compiles and fills the
// rest with zeros, so raising that count without extending the rows would put silhouettes at the
// origin.
struct XY {
  float x, y;
};
using Row = std::array<XY, numbers::kRatioBucketCount>;  // 4:3, 3:2, 16:10, 2:1, 19.5:9, other

// Indexed by first digit, so the entry order is fixed: 42 uses entry 4 and stands at (-0.38,
// 0.75).
constexpr XY kNumeralOffsets[] = {
    {0.0f, 0.0f}, {-0.25f, 1.0f}, {-0.4f, 1.0f}, {-0.4f, 1.0f}, {-0.38f, 0.75f},
    {0.0f, 0.0f}, {-0.55f, -1.0f}, {0.0f, -0.9f}, {0.0f, 1.0f}, {0.2f, -1.0f},
};

// Silhouette 0 (first addend), by first digit 0 .. 9.
constexpr Row kFirstSilhouette[] = {
    {{{4.3f, -0.675f}, {4.3f, -0.915f}, {4.3f, -0.915f}, {4.3f, -0.95f}, {4.3f, -0.95f}, {4.3f, -0.95f}}},
    {{{1.78f, 0.8f}, {1.78f, 0.8f}, {1.78f, 0.8f}, {1.78f, 0.8f}, {1.78f, 0.8f}, {1.78f, 0.8f}}},
    {{{2.0f, 0.82f}, {2.0f, 0.84f}, {2.0f, 0.84f}, {2.0f, 0.84f}, {2.0f, 0.84f}, {2.0f, 0.84f}}},
    {{{1.65f, 0.74f}, {1.85f, 0.74f}, {1.85f, 0.74f}, {1.85f, 0.74f}, {1.85f, 0.74f}, {1.85f, 0.74f}}},
    {{{1.6f, 0.6f}, {1.6f, 0.6f}, {1.6f, 0.6f}, {1.6f, 0.6f}, {1.6f, 0.6f}, {1.6f, 0.6f}}},
    {{{2.45f, 0.2f}, {2.45f, -0.025f}, {2.45f, -0.025f}, {2.45f, -0.16f}, {2.45f, -0.16f}, {2.45f, -0.06f}}},
    {{{1.75f, -0.6f}, {1.75f, -0.86f}, {1.75f, -0.86f}, {1.75f, -1.13f}, {1.75f, -1.13f}, {1.75f, -0.95f}}},
    {{{2.0f, -0.63f}, {2.3f, -0.8f}, {2.3f, -0.8f}, {2.3f, -1.08f}, {2.3f, -1.08f}, {2.3f, -0.9f}}},
    {{{2.0f, 0.84f}, {2.25f, 0.78f}, {2.25f, 0.78f}, {2.25f, 0.84f}, {2.25f, 0.84f}, {2.25f, 0.84f}}},
    {{{4.3f, -0.675f}, {4.3f, -0.915f}, {4.3f, -0.915f}, {4.3f, -0.95f}, {4.3f, -0.95f}, {4.3f, -0.95f}}},
};

// Silhouette 1 (second addend), by first digit 0 .. 9.
constexpr Row kSecondSilhouette[] = {
    {{{-2.7f, 0.0f}, {-2.7f, 0.0f}, {-2.7f, 0.0f}, {-2.7f, 0.0f}, {-2.7f, 0.0f}, {-2.7f, 0.0f}}},
    {{{-2.8f, 0.8f}, {-3.5f, 0.8f}, {-3.5f, 0.8f}, {-3.5f, 0.8f}, {-3.5f, 0.8f}, {-3.5f, 0.8f}}},
    {{{-3.5f, 0.82f}, {-3.75f, 0.84f}, {-3.75f, 0.84f}, {-4.25f, 0.84f}, {-4.25f, 0.84f}, {-3.75f, 0.84f}}},
    {{{-3.5f, 0.74f}, {-4.1f, 0.74f}, {-4.1f, 0.74f}, {-4.1f, 0.74f}, {-4.1f, 0.74f}, {-4.1f, 0.74f}}},
    {{{-3.6f, 0.6f}, {-4.0f, 0.6f}, {-4.0f, 0.6f}, {-4.0f, 0.6f}, {-4.0f, 0.6f}, {-4.0f, 0.6f}}},
    {{{-2.75f, 0.2f}, {-2.75f, -0.025f}, {-2.75f, -0.025f}, {-2.75f, -0.16f}, {-2.75f, -0.16f}, {-2.75f, -0.06f}}},
    {{{-3.0f, -0.6f}, {-3.0f, -0.86f}, {-3.0f, -0.86f}, {-3.0f, -1.13f}, {-3.0f, -1.13f}, {-3.0f, -0.95f}}},
    {{{-1.8f, -0.63f}, {-1.8f, -0.8f}, {-1.8f, -0.8f}, {-1.8f, -1.08f}, {-1.8f, -1.08f}, {-1.8f, -0.9f}}},
    {{{-2.45f, 0.84f}, {-2.45f, 0.78f}, {-2.45f, 0.78f}, {-2.45f, 0.84f}, {-2.45f, 0.84f}, {-2.45f, 0.84f}}},
    {{{-2.2f, -0.675f}, {-2.2f, -0.915f}, {-2.2f, -0.915f}, {-2.2f, -0.95f}, {-2.2f, -0.95f}, {-2.2f, -0.95f}}},
};

}  // namespace

engine::Vector3 NumeralOffset(int firstDigit) {
  // The table has ten entries, so the check must come before the lookup. Digits 0 and 5 also yield
  // the origin, so a caller cannot tell a rejected digit from those two.
  if (firstDigit < 0 || firstDigit > 9) return {0.0f, 0.0f, 0.0f};
  const XY offset = kNumeralOffsets[firstDigit];
  return {offset.x, offset.y, 0.0f};
}

engine::Vector3 SilhouettePosition(int firstDigit, int index, numbers::RatioBucket bucket) {
  // No table cell holds the origin here, so a zero result means a bad digit or index.
  if (firstDigit < 0 || firstDigit > 9 || (index != 0 && index != 1)) return {0.0f, 0.0f, 0.0f};
  const Row& row = index == 0 ? kFirstSilhouette[firstDigit] : kSecondSilhouette[firstDigit];
  // The array index is unchecked, so ColumnOf must return a column within the row. Digit 4 with
  // index 1 in column 1 gives (-4.0, 0.6).
  const XY p = row[static_cast<std::size_t>(numbers::ColumnOf(bucket))];
  return {p.x, p.y, 0.0f};
}

}  // namespace number_bond
