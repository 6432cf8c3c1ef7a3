/*
 * Builds the fan by casting rays from a pivot to the border of the unit square. Method and origin
 * choose the pivot, first direction and full sweep; the amount shortens that sweep, which is cut
 * into equal steps, and EdgePoint turns each step's angle into a border point.
 */
#include "backend/radial_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace backend {

namespace {

constexpr float kStepDegrees = 2.0f;

// Where the ray from `p` (inside or on the unit square) at `degrees` leaves the square.
engine::Vector2 EdgePoint(engine::Vector2 p, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float dx = std::cos(radians);
  const float dy = std::sin(radians);
  float t = 1e9f;
  // Only sides the ray heads towards count, and the nearest wins; the thresholds avoid dividing by
  // a component near zero.
  if (dx > 1e-6f) t = std::min(t, (1.0f - p.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -p.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - p.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -p.y / dy);
  return {std::clamp(p.x + t * dx, 0.0f, 1.0f), std::clamp(p.y + t * dy, 0.0f, 1.0f)};
}

}  // namespace

void RadialFillFan(engine::Image::FillMethod method, int origin, bool clockwise, float amount,
                   std::vector<engine::Vector2>& out) {
  out.clear();
  // Written as a negation so that a NaN amount also yields no points.
  if (!(amount > 0.0f)) return;
  amount = std::min(amount, 1.0f);
  engine::Vector2 pivot{0.5f, 0.5f};
  float start = 0.0f;  // the sweep's first direction, degrees (0 = right, 90 = up)
  float sweep = 360.0f;
  switch (method) {
    case engine::Image::FillMethod::Radial90: {
      static constexpr engine::Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float kInto[4] = {45.0f, -45.0f, -135.0f, 135.0f};
      pivot = kCorners[origin & 3];
      // kInto is the diagonal into the square: origin 0 clockwise starts at 45 + 45 = 90 (up) and
      // ends at 0 (right).
      start = kInto[origin & 3] + (clockwise ? 45.0f : -45.0f);
      sweep = 90.0f;
      break;
    }
    case engine::Image::FillMethod::Radial180: {
      static constexpr engine::Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float kInto[4] = {90.0f, 0.0f, -90.0f, 180.0f};
      pivot = kEdges[origin & 3];
      start = kInto[origin & 3] + (clockwise ? 90.0f : -90.0f);
      sweep = 180.0f;
      break;
    }
    default: {
      static constexpr float kStarts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
      start = kStarts[origin & 3];
      break;
    }
  }
  const float turn = sweep * amount;
  // A quarter of a 360 sweep turns 90 degrees: 45 steps, 46 edge points. The minimum of one step
  // leaves two edge points for a tiny amount.
  const int steps = std::max(1, static_cast<int>(std::ceil(turn / kStepDegrees)));
  out.push_back(pivot);
  for (int i = 0; i <= steps; ++i) {
    const float degrees = turn * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back(EdgePoint(pivot, clockwise ? start - degrees : start + degrees));
  }
}

}  // namespace backend
