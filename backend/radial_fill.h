#pragma once
// The part of a rect a radial fill (Image::FillMethod Radial90 / Radial180 / Radial360) covers, as a fan of
// points in the rect's normalised space ((0, 0) bottom-left, (1, 1) top-right): first the pivot, then points on
// the rect's edge, in sweep order. The pivot is a corner (Radial90; origin BottomLeft 0, TopLeft 1, TopRight 2,
// BottomRight 3), an edge's middle (Radial180; Bottom 0, Left 1, Top 2, Right 3) or the centre (Radial360;
// the sweep starts towards Bottom 0, Right 1, Top 2, Left 3). Clockwise sweeps turn as a clock's hands on the
// screen. An amount of 0 gives no points.

#include <vector>

#include "engine/math/vector2.h"
#include "engine/ui/image.h"

namespace backend {

void RadialFillFan(engine::Image::FillMethod method, int origin, bool clockwise, float amount,
                   std::vector<engine::Vector2>& out);

}  // namespace backend
