#pragma once
// The pure rules of the shape-bubbles game: which shape a level plays, which bubble contents the spawner may
// release next, and how far the liquid rises per right pop.

#include <optional>
#include <vector>

namespace shape_bubbles {

inline constexpr int kShapeCount = 10;

// The level number (a catalogue shape item, 0..9) to the game's shape index; nothing outside 0..9.
std::optional<int> TargetForLevel(int levelNumber);

// The entries of `contentShapes` (each entry's shape index) the next bubble may show: the target's own entries when
// no bubble of the target is in flight, else the entries of every other shape, written into `out` (emptied first;
// empty when the content has none).
void SpawnCandidates(const std::vector<int>& contentShapes, int target, bool targetInFlight, std::vector<int>& out);

// The liquid height a right pop aims at: the start height plus `pops` steps of (highest - lowest) / needed.
float LiquidTarget(float startHeight, float lowest, float highest, float needed, float pops);

// The index an intro or praise clip is drawn at: uniform over [0, count - 1), so never the last entry of a longer
// list; the only entry of a list of one. `draw(a, b)` returns a value in [a, b). -1 for an empty list.
template <class Draw>
int AllButLast(int count, Draw&& draw) {
  if (count <= 0) return -1;
  return draw(0, count > 1 ? count - 1 : 1);
}

}  // namespace shape_bubbles
