#pragma once
// BackgroundScaler: turns the UI canvas on its object into a world-space canvas that covers the main camera's
// view. It acts once, in Start (before the object's first Update), and follows no later change of screen or camera.
//
// Start takes the world point of the view's top-right corner (viewport (1, 1), depth 0) through the main camera
// and doubles it, which for a camera centred on the origin is the view's full width W and height H; it sets the
// object's local scale to (W / rect width, H / rect height, 1), then the canvas's world camera to the main camera
// and its render mode to WorldSpace. Position and rotation are kept (a canvas placed in front of the camera stays
// there).
//
// Missing data changes nothing (a warning names the object): no main camera, no Canvas, no RectTransform, or a
// rect of zero width or height.
//
// No fields. Main thread only.

#include "engine/behaviour.h"

class BackgroundScaler : public engine::Behaviour {
  ENGINE_COMPONENT(BackgroundScaler, engine::Behaviour)

 protected:
  void Start() override;
};
