/*
 * Moves a box along and removes it once it is well past the view's right side. The width is
 * measured once at Start, but the camera's position is read every frame, so the limit follows a
 * moving camera.
 */
#include "games/shapes/hear_and_tap/box_script.h"

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"

void BoxScript::Describe(engine::TypeBuilder<BoxScript>& t) {
  t.Field("isRunning", &BoxScript::isRunning);
  t.Field("cameraWidth", &BoxScript::cameraWidth);
  t.Method("StartAnimation", &BoxScript::StartAnimation);
  t.Method("StopAnimation", &BoxScript::StopAnimation);
}

void BoxScript::Start() {
  // With an orthographic size of 5 and an aspect of 1.6 this gives 8, so the box goes at 16 units
  // right of the camera.
  if (const engine::Camera* camera = engine::Camera::main())
    cameraWidth = camera->orthographicSize() * camera->aspect();
}

void BoxScript::Update() {
  if (!isRunning) return;
  engine::Vector3 at = transform().position();
  at.x += Speed * engine::Time::deltaTime();
  transform().SetPosition(at);
  const engine::Camera* camera = engine::Camera::main();
  if (camera != nullptr && at.x >= camera->transform().position().x + 2.0f * cameraWidth) {
    engine::Object::Destroy(&gameObject());
  }
}
