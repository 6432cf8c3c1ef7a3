/*
 * Pure functions that turn a pointer position into a fill amount and decide when a stroke is
 * complete. For a radial fill, RadialAngleOffset supplies the offset for RadialAngle, and the
 * resulting angle goes to RadialFillAmount directly or through QuarterRestrictedFill. Nothing is
 * stored here: the quarter window belongs to the caller, who passes it in again for the next
 * pointer position.
 */
#include "games/tracing/maths/fill_rules.h"

#include <algorithm>
#include <cmath>

namespace tracing {

float RadialAngleOffset(int fillMethod, int fillOrigin, bool clockwise) {
  const float sign = clockwise ? 1.0f : -1.0f;
  if (fillMethod == 2) {
    switch (fillOrigin) {
      case 0: return clockwise ? -90.0f : 0.0f;
      case 1: return clockwise ? -180.0f : 90.0f;
      case 2: return clockwise ? 90.0f : -180.0f;
      case 3: return clockwise ? 0.0f : -90.0f;
      default: return 0.0f;
    }
  }
  if (fillMethod == 4) {
    switch (fillOrigin) {
      case 1: return 90.0f * sign;
      case 2: return -180.0f;
      case 3: return -90.0f * sign;
      default: return 0.0f;
    }
  }
  return 0.0f;
}

float RadialAngle(engine::Vector2 d, bool clockwise, float angleOffset) {
  const float sign = clockwise ? 1.0f : -1.0f;
  // Before the offset, 0 lies at negative y from the centroid. For a clockwise fill, d = (-1, 0)
  // gives 90 and d = (1, 0) gives -90, which becomes 270. The raw angle is within -180..180 and
  // the offsets above within -180..90, so adding 360 once is enough.
  float angle = std::atan2(-(sign * d.x), -d.y) * kDegrees + angleOffset;
  if (angle < 0.0f) angle += 360.0f;
  if (!(angle >= 0.0f)) return 0.0f;  // NaN from a non-finite pointer
  return std::min(angle, 360.0f);
}

float QuarterRestrictedFill(float angle, float& targetQuarter) {
  // The window stays as it was, so the fill resumes as soon as the pointer returns inside it.
  if (angle > targetQuarter) return 0.0f;
  // One call opens at most one step of 90. With a window of 270, an angle of 140 opens 360, 100
  // leaves it alone and 30 closes it to 90.
  if (angle >= targetQuarter * 0.5f) {
    targetQuarter += 90.0f;
  } else if (angle < 45.0f) {
    targetQuarter = kFirstQuarter;
  }
  // Keeps a fully open window at 360: an angle of 200 would otherwise raise it to 450.
  targetQuarter = std::clamp(targetQuarter, kFirstQuarter, 360.0f);
  return RadialFillAmount(angle);
}

float RadialFillAmount(float angle) { return std::fabs(angle / 360.0f); }

float LinearFillAmount(engine::Vector3 first, engine::Vector3 last, engine::Vector3 pointer) {
  const engine::Vector2 a{first.x, first.y};
  const engine::Vector2 b{last.x, last.y};
  // The markers can lie in either order on an axis, and std::clamp needs its lower bound first,
  // hence min and max. The pointer is clamped to the box, not projected onto the line: with
  // markers (0, 0) and (3, 4), a pointer at (3, 0) gives 3 / 5 = 0.6.
  const engine::Vector2 p{std::clamp(pointer.x, std::min(a.x, b.x), std::max(a.x, b.x)),
                          std::clamp(pointer.y, std::min(a.y, b.y), std::max(a.y, b.y))};
  const float length = engine::Vector2::Distance(a, b);
  // Written as a negation so that a NaN length also returns here and is not used as a divisor.
  if (!(length > 0.0f)) return 1.0f;
  return engine::Vector2::Distance(a, p) / length;
}

bool FillStrokeComplete(int tracedPoints, int markerCount, float fillAmount, float completeOffset) {
  return tracedPoints == markerCount && fillAmount >= completeOffset;
}

bool LineStrokeComplete(int tracedPoints, int markerCount, engine::Vector3 lastMarker, engine::Vector3 pointer,
                        float distance) {
  const engine::Vector2 a{lastMarker.x, lastMarker.y};
  const engine::Vector2 b{pointer.x, pointer.y};
  return tracedPoints == markerCount && engine::Vector2::Distance(a, b) < distance;
}

engine::Vector3 Centroid(const std::vector<engine::Vector3>& points) {
  if (points.empty()) return {};
  float x = 0.0f;
  float y = 0.0f;
  for (const engine::Vector3& p : points) {
    x += p.x;
    y += p.y;
  }
  const float n = static_cast<float>(points.size());
  return {x / n, y / n, 0.0f};
}

int StarsRate(int collectedStars, int recordCount) {
  if (recordCount <= 0) return 0;
  // The division is done in floats, so the fraction survives until the floor: 5 stars over 2
  // records give 5 / 6 * 3 = 2.5, hence 2.
  const float rate = static_cast<float>(collectedStars) / (3.0f * static_cast<float>(recordCount)) * 3.0f;
  return static_cast<int>(std::floor(rate));
}

}  // namespace tracing
