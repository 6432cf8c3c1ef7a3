#pragma once
// Small effect helpers the shape games share: where the top centre of the view is, and showing a particle object
// at a point.

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/math/vector3.h"

namespace shape_games {

// The world point of the camera's viewport top centre (0.5, 1) taken at its near-clip depth, with z = 0;
// (0, 0, 0) without a camera.
engine::Vector3 ViewTopCentre(const engine::Camera* camera);

// Moves `effect` to `at`, activates it and plays its particle system (when it has one). Nothing for no object.
void PlayEffectAt(engine::GameObject* effect, engine::Vector3 at);

}  // namespace shape_games
