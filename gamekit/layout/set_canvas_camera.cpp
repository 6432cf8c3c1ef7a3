/*
 * Gives the object's canvas the main camera; the canvas is stored even without a camera.
 */
#include "gamekit/layout/set_canvas_camera.h"

#include "engine/camera.h"

void SetCanvasCamera::Start() {
  canvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
  engine::Camera* camera = engine::Camera::main();
  if (canvas && camera != nullptr) canvas->SetWorldCamera(camera);
}
