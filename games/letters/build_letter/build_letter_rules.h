#pragma once
// Rules of the build-the-letter games that need no world.
//
// - TrayThemeOf(n): the tray theme of letter number n: 0..7 -> 0, 8..13 -> 1, 14..18 -> 2, 19..24 -> 3,
//   25..31 -> 4; no theme outside 0..31.
// - SpokenClipIndex(count): the index of the clip drawn from a list of `count` (> 0): Random::Range(0, count - 1),
//   so the last clip of a longer list is never drawn and a single clip is always clip 0.
// - Scale factors: the outline grows by kArrivalScale when it arrives and by kAnchorScale when anchored; a dragged
//   part by kDragScale (their product), which it keeps once placed.

#include <optional>

namespace build_letter {

inline constexpr float kArrivalScale = 1.3f;
inline constexpr float kAnchorScale = 1.6f;
inline constexpr float kDragScale = kArrivalScale * kAnchorScale;

std::optional<int> TrayThemeOf(int letterNumber);
int SpokenClipIndex(int count);

}  // namespace build_letter
