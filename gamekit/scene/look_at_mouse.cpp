#include "gamekit/scene/look_at_mouse.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/transform.h"

namespace {
// atan2 measures from +x; the object's up axis (+y) lies 90 degrees past it, so a turn by angle - 90, written
// angle + 270, points up at the pointer.
constexpr float kUpAxisTurn = 270.0f;
}  // namespace

void LookAtMouse::Describe(engine::TypeBuilder<LookAtMouse>& t) {
  t.Field("face", &LookAtMouse::face);
  t.Method("FaceMouse", &LookAtMouse::FaceMouse);
}

void LookAtMouse::Update() {
  if (face) FaceMouse();
}

void LookAtMouse::FaceMouse() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  const engine::Vector3 self = camera->WorldToScreenPoint(transform().position());
  const float dx = pointer.x - self.x;
  const float dy = pointer.y - self.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  const float angle = engine::Mathf::Atan2(dy, dx) * engine::Mathf::Rad2Deg + kUpAxisTurn;
  lastAngle_ = angle;
  transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}
