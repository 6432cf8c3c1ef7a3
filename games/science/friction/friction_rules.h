#pragma once
// The edge tables of the friction lab's ground: which of its edge colliders are the flag edge and the end edge.
#include <vector>

namespace science::friction {

// The flag edge: the one with strictly fewer points than the running smallest count, which starts at the first
// edge that has points (that edge is never the flag edge). -1 when none.
int FlagEdgeIndex(const std::vector<int>& pointCounts);

// The end edge: the edge that raised the running largest x last, walking every point of every edge in order. The
// running x starts at 0 and, while it is exactly 0, a point's x replaces it without making its edge the end edge.
// -1 when none.
int EndEdgeIndex(const std::vector<std::vector<float>>& pointXs);

}  // namespace science::friction
