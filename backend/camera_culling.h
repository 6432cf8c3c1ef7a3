#pragma once
// Whether a camera draws an object: the object's layer is in the camera's cullingMask.

#include "engine/camera.h"
#include "engine/game_object.h"

namespace backend {

inline bool CameraSees(const engine::Camera& camera, const engine::GameObject& object) {
  const int layer = object.layer();
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(camera.cullingMask()) >> layer) & 1u;
}

}  // namespace backend
