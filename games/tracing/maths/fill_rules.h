#pragma once
// The fill arithmetic of a stroke, apart from the components so that tables test it without a world.
//
// Radial fill: the angle of the pointer around the curve's centroid, measured from the fill image's origin in its
// fill direction, in degrees 0..360: atan2(-(sign * d.x), -d.y) + offset, plus 360 when negative, clamped; sign is
// +1 for a clockwise fill. The offset by fill method and origin (methods as the image numbers them):
//
// | method                    | origin 0             | origin 1   | origin 2   | origin 3   |
// | 2, quarter circle         | -90 cw, 0 ccw        | -180 / 90  | 90 / -180  | 0 / -90    |
// | 4, full circle            | 0                    | 90 * sign  | -180       | -90 * sign |
// | any other                 | 0                    | 0          | 0          | 0          |
//
// The quarter window (radial fill with the restriction on): the fill may only follow the pointer within the
// window `targetQuarter` (90..360 degrees). An angle beyond it gives fill 0. An angle at or past half the window
// opens it by 90; an angle below 45 closes it back to 90. So from a fresh window the finger must sweep round
// in order: 45 opens 180, 90 opens 270, 135 opens 360.
//
// Linear fill: the pointer clamped into the box of the first and last markers, its distance from the first
// marker over the markers' distance. Coinciding markers count as full (1).
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace tracing {

constexpr float kDegrees = 57.29578f;
constexpr float kFirstQuarter = 90.0f;

// The offset in degrees for an image fill method (Image::FillMethod as int) and origin.
float RadialAngleOffset(int fillMethod, int fillOrigin, bool clockwise);
// The pointer's angle in degrees (0..360) for d = pointer - centroid.
float RadialAngle(engine::Vector2 d, bool clockwise, float angleOffset);
// Applies the quarter window to `angle`; returns the fill amount (0 when the angle is beyond the window) and
// updates `targetQuarter`.
float QuarterRestrictedFill(float angle, float& targetQuarter);
// |angle / 360|.
float RadialFillAmount(float angle);
float LinearFillAmount(engine::Vector3 first, engine::Vector3 last, engine::Vector3 pointer);

// A fill-mode stroke is complete when every marker is touched and the fill has reached completeOffset.
bool FillStrokeComplete(int tracedPoints, int markerCount, float fillAmount, float completeOffset);
// A line-mode stroke is complete when every marker is touched and the pointer is within `distance` (exclusive)
// of the last marker.
bool LineStrokeComplete(int tracedPoints, int markerCount, engine::Vector3 lastMarker, engine::Vector3 pointer,
                        float distance);

// The mean x and y of the points, z 0; the origin for no points.
engine::Vector3 Centroid(const std::vector<engine::Vector3>& points);
// floor(collected / (3 * records) * 3) in floats; 0 for no records.
int StarsRate(int collectedStars, int recordCount);

}  // namespace tracing
