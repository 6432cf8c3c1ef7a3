#pragma once
// SetCanvasCamera: points the canvas on its object at the main camera. It acts once, in Start (before the
// object's first Update): canvas = the Canvas on this object; when there is one and there is a main camera, the
// canvas's world camera becomes the main camera. Without a canvas or a main camera nothing changes (a camera the
// canvas already has is kept). No designer fields. Main thread only.

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"

class SetCanvasCamera : public engine::Behaviour {
  ENGINE_COMPONENT(SetCanvasCamera, engine::Behaviour)

 public:
  engine::Ref<engine::Canvas> canvas;  // the canvas on this object, taken in Start (empty when there is none)

 protected:
  void Start() override;
};
