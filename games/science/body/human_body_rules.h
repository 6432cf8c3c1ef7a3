#pragma once
// The plain rules of the human-body lab: the screen-ratio buckets of the designer tables and the body's phase pose.
#include "engine/math/vector3.h"

#include <vector>

namespace science::body {

inline constexpr int kRatioBuckets = 6;

// The table entry for a screen ratio (width / height): 0 for 16:9, 1 for 3:2, 2 for 2:1, 3 for about 2.165, 4 for
// 1.6, 5 for 4:3; -1 for any other ratio.
int RatioBucket(float ratio);

// The body's target for a placed-part count: poses[0] before the first threshold, poses[i + 1] for the last
// threshold i equal to the count, and (1, 1, 1) when the count is past the first threshold but equals none.
// Missing pose entries also give (1, 1, 1).
engine::Vector3 BodyPoseFor(int partCounter, const std::vector<int>& partcount,
                            const std::vector<engine::Vector3>& poses);

}  // namespace science::body
