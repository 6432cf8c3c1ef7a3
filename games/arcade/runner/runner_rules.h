#pragma once
// The endless runner's pure rules: the screen-ratio buckets and their layout values, the tile loop and the box
// stop, the choice of the wrong item and the filling of the boxes. No world is needed; the component
// (infinite_runner_controller.h) reads these.

#include <cstddef>
#include <optional>

namespace runner {

// The screen-ratio buckets. The ratio is compared as a float; range bounds are excluded, the three single
// values are exact (1920 x 1080 reads 16 / 9, 2400 x 1080 reads 2.2222223, both inside their ranges).
enum class Bucket { FourThree, ThreeTwo, SixteenTen, SixteenNine, TwoOne, NineteenHalfNine, TwentyNine, Default };

Bucket BucketOf(float ratio);

// The per-bucket layout. Tile width and tile x are in the canvas units of the tiles' anchored positions; the box
// height in world units. scaleEntry / friendEntry index the designer arrays objectsScales / friendsPositions;
// scaleEntry -1 means the fixed kDefaultScale.
struct BucketLayout {
  float boxHeight;
  float tileWidth;
  float firstTileX;
  float secondTileX;
  int scaleEntry;
  int friendEntry;
};

inline constexpr float kDefaultScale = 0.9f;

const BucketLayout& LayoutOf(Bucket bucket);

// A layer loops when its tile 1 has scrolled to first tile x + 6 or further left.
inline constexpr float kLoopMargin = 6.0f;
inline bool TileLoops(float tile1AnchoredX, float firstTileX) { return tile1AnchoredX <= firstTileX + kLoopMargin; }

// The first box stops (and opens) once its world x is at most half the view width less 2.5.
inline constexpr float kStopInset = 2.5f;
inline bool BoxStops(float boxWorldX, float camWidth) { return boxWorldX <= camWidth * 0.5f - kStopInset; }

// Box i (from 0) stands (i + 1) x (camWidth + 2) right of the world origin.
inline constexpr float kBoxGap = 2.0f;
inline float BoxX(int i, float camWidth) { return static_cast<float>(i + 1) * (camWidth + kBoxGap); }

// The wrong item's entry: the one after the level's, or the one before it for the list's last index. None when
// the level index is not an entry of a list of at least two.
std::optional<int> WrongItemIndex(int levelIndex, std::size_t count);

// The item of box position i before the shuffle: the right item (0) at even positions, the wrong one (1) at odd.
inline int ItemOfPosition(int i) { return i % 2; }

}  // namespace runner
