/*
 * Slides the hose by the pointer's movement between frames, with lastMousePoint serving both as
 * the previous position and as the sign that the hose is held.
 */
#include "games/science/water/hose_controller.h"

#include "engine/input.h"

namespace {
constexpr float kPixelsPerUnit = 100.0f;
}  // namespace

void HoseController::Start() {
  controller = engine::Ref<engine::WaterDropSpawner2D>(GetComponent<engine::WaterDropSpawner2D>());
}

float HoseController::PointerScreenX() {
  // The first touch wins over the mouse.
  return engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position.x : engine::Input::mousePosition().x;
}

void HoseController::OnMouseDown() {
  lastMousePoint = PointerScreenX();
  if (engine::WaterDropSpawner2D* spawner = controller.Get()) {
    spawner->SetBreak(false);
    spawner->Spawn();
  }
}

void HoseController::OnMouseUp() {
  lastMousePoint.reset();
  if (engine::WaterDropSpawner2D* spawner = controller.Get()) spawner->SetBreak(true);
}

void HoseController::Update() {
  if (!lastMousePoint.has_value()) return;
  const float x = PointerScreenX();
  const engine::Vector3 at = transform().position();
  // Moving by the difference avoids a jump to the pointer: 50 pixels shift the hose 0.5 units.
  transform().SetPosition({at.x + (x - *lastMousePoint) / kPixelsPerUnit, at.y, at.z});
  lastMousePoint = x;
}
