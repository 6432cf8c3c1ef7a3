#pragma once
// The steps the river and dragonfly games share between their screens: the water containers in their fixed order,
// the way points of the character's walk, the walk itself, and the camera's zoom routines.
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/transform.h"

namespace descent {

inline constexpr float kZoomedIn = 3.25f;
inline constexpr float kZoomedOut = 4.5f;
inline constexpr float kWalkSpeed = 5.0f;

// The next water container by the fill count ("FillingWaterContainer", then "...1", then "...2"; inactive ones
// too), raising the count; nullptr (count unchanged) when none is left or the one due is missing.
engine::GameObject* TakeWaterContainer(int& filled);
// The length of the current state of the animator on the container's first child (0 without one).
float WaterAnimationSeconds(const engine::GameObject& container);
// Point `point` of way `way` (children of `ways`, then of the way), or nullptr.
engine::Transform* WayPoint(const engine::Transform* ways, int way, int point);

// One frame of the character's walk towards `target` at `speed`; on arrival the speed returns to kWalkSpeed and the
// next point of the way becomes the target. True when the way has ended (wayIndex moved on, pointIndex 0).
bool WalkStep(engine::Transform& body, const engine::Transform* ways, engine::Vector3& target, float& speed,
              int& wayIndex, int& pointIndex);

// One frame of the camera's slide down to the height `stopY` (only y moves, at `speed`): whether the character stands
// `yPadding` or more above the camera's centre afterwards, and whether the camera has arrived.
struct SlideStep {
  bool characterHigh = false;
  bool arrived = false;
};
SlideStep CameraSlideStep(engine::Transform& camera, float stopY, float speed, const engine::Transform* character,
                          float yPadding);

// The zoom-out: each frame the main camera's size grows by fadeSpeed x the frame time and the camera sinks by the
// frame time, until the size reaches kZoomedOut (set exactly).
engine::Routine ZoomOut(float fadeSpeed);
// The zoom-in: each frame the size falls by the frame time, until it is at or below kZoomedIn (not set exactly,
// unless `exact`).
engine::Routine ZoomIn(bool exact);

}  // namespace descent
