/*
 * Looks up the layout values for a screen ratio and picks the wrong item. A ratio goes through
 * BucketOf to a bucket, whose enum value is the row that LayoutOf returns; the functions keep no
 * changing state.
 */
#include "games/arcade/runner/runner_rules.h"

#include <array>

namespace runner {

// A ratio between the listed ones, such as 1.9, falls through to Default, as does a portrait one
// such as 0.56.
Bucket BucketOf(float r) {
  if (r > 1.33f && r < 1.34f) return Bucket::FourThree;
  if (r == 1.5f) return Bucket::ThreeTwo;
  if (r == 1.6f) return Bucket::SixteenTen;
  if (r > 1.77f && r < 1.78f) return Bucket::SixteenNine;
  if (r == 2.0f) return Bucket::TwoOne;
  if (r > 2.16f && r < 2.17f) return Bucket::NineteenHalfNine;
  if (r > 2.22f && r < 2.23f) return Bucket::TwentyNine;
  return Bucket::Default;
}

const BucketLayout& LayoutOf(Bucket bucket) {
  // In the order of the Bucket enum.
  static constexpr std::array<BucketLayout, 8> kLayouts{{
      {-3.05f, 2224.0f, 1112.0f, 3336.0f, 5, 5},  // 4:3
      {-2.9f, 1500.0f, 750.0f, 2250.0f, 1, 1},    // 3:2
      {-2.82f, 1600.0f, 800.0f, 2400.0f, 4, 4},   // 16:10
      {-2.62f, 1600.0f, 800.0f, 2400.0f, 0, 0},   // 16:9
      {-2.62f, 1800.0f, 800.0f, 2600.0f, 2, 2},   // 2:1
      {-2.62f, 1950.0f, 800.0f, 2750.0f, 3, 3},   // 19.5:9
      {-2.62f, 2000.0f, 800.0f, 2800.0f, 3, 3},   // 20:9 shares entry 3 with 19.5:9
      {-2.62f, 1600.0f, 800.0f, 2400.0f, -1, 0},  // any other ratio: the fixed scale
  }};
  return kLayouts[static_cast<std::size_t>(bucket)];
}

// With five entries, index 1 gives 2 and the last index 4 gives 3; requiring two entries keeps the
// neighbour inside the list.
std::optional<int> WrongItemIndex(int levelIndex, std::size_t count) {
  if (count < 2 || levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= count) return std::nullopt;
  return static_cast<std::size_t>(levelIndex) == count - 1 ? levelIndex - 1 : levelIndex + 1;
}

}  // namespace runner
