/*
 * Turns a pointer drag into a tilt of the sun and moves the shadows along with it. Update() reads
 * the pointer each frame, GetVariables() makes an angle of it, and PoseShadows() blends the
 * shadows for that angle less 90, so a sun straight overhead is tilt 0. UpdateShadows() reaches
 * the same posing step from the sun point's own rotation, without a pointer.
 */
#include "games/science/shadow/shadow_sun.h"

#include "app/log_facade.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"

#include <cmath>
#include <string>

void Memorize_ShadowGame_object::Describe(engine::TypeBuilder<Memorize_ShadowGame_object>& t) {
  using O = Memorize_ShadowGame_object;
  t.Field("RightMaxLocalPosition", &O::RightMaxLocalPosition)
      .Field("RightMaxLocalRotation", &O::RightMaxLocalRotation)
      .Field("RightMaxLocalScale", &O::RightMaxLocalScale)
      .Field("CorrentLocalPosition", &O::CorrentLocalPosition)
      .Field("CorrentLocalRotation", &O::CorrentLocalRotation)
      .Field("CorrentLocalScale", &O::CorrentLocalScale)
      .Field("LeftMaxLocalPosition", &O::LeftMaxLocalPosition)
      .Field("LeftMaxLocalRotation", &O::LeftMaxLocalRotation)
      .Field("LeftMaxLocalScale", &O::LeftMaxLocalScale);
}

void Memorize_ShadowGame_Sun::Describe(engine::TypeBuilder<Memorize_ShadowGame_Sun>& t) {
  t.Field("SunCollider", &Memorize_ShadowGame_Sun::SunCollider)
      .Field("SunPoint", &Memorize_ShadowGame_Sun::SunPoint)
      .Field("Objects", &Memorize_ShadowGame_Sun::Objects)
      .Field("MaxSunAngle", &Memorize_ShadowGame_Sun::MaxSunAngle)
      .Field("DragStart", &Memorize_ShadowGame_Sun::DragStart)
      .Field("angle", &Memorize_ShadowGame_Sun::angle);
  t.Method("UpdateShadows", &Memorize_ShadowGame_Sun::UpdateShadows);
}

void Memorize_ShadowGame_Sun::PoseShadows(float a) {
  for (const auto& entry : Objects) {
    engine::Transform* caster = entry.Get();
    // The shadow is child 1, so an entry needs at least two children.
    if (caster == nullptr || caster->childCount() < 2) continue;
    engine::Transform* shadow = caster->GetChild(1);
    const auto* poses = shadow->gameObject().GetComponent<Memorize_ShadowGame_object>();
    if (poses == nullptr) continue;
    const auto pose =
        science::shadow::PoseShadow(a, MaxSunAngle, poses->Current(), poses->RightMax(), poses->LeftMax());
    // At tilt 0 there is no pose, and the shadow keeps the one it had last.
    if (!pose) continue;
    shadow->SetLocalRotation(engine::Quaternion::Euler(pose->rotation));
    shadow->SetLocalPosition(pose->position);
    shadow->SetLocalScale(pose->scale);
  }
}

void Memorize_ShadowGame_Sun::UpdateShadows() {
  if (SunPoint.Get() == nullptr) return;
  // A sun point at z = 330 gives 420, folded to 60, so the tilt below is -30; unfolded it would be
  // 330.
  angle = science::shadow::StartAngle(SunPoint->localEulerAngles().z);
  engine::Debug::Log(std::to_string(angle));
  PoseShadows(angle - 90.0f);
}

void Memorize_ShadowGame_Sun::GetVariables() {
  engine::Camera* cam = engine::Camera::main();
  if (cam == nullptr || SunPoint.Get() == nullptr) return;
  // Both points are in screen pixels. Update() must have stored mousePos first.
  orbVector = mousePos - cam->WorldToScreenPoint(SunPoint->position());
  // The factor turns radians into degrees. atan2 yields -180 to 180, so a pointer low on the left,
  // at -170, becomes tilt -260 and fails Update()'s range test.
  angle = std::atan2(orbVector.y, orbVector.x) * 57.29578f;
  LOG::Log(angle);
}

void Memorize_ShadowGame_Sun::Update() {
  engine::Camera* cam = engine::Camera::main();
  if (cam == nullptr) return;
  mousePos = engine::Input::mousePosition();
  touchPos = cam->ScreenToWorldPoint(mousePos);
  // Only the press is tested against the collider; the drag goes on when the pointer leaves it.
  if (engine::Input::GetMouseButtonDown(0) && SunCollider.Get() != nullptr &&
      engine::Physics2D::OverlapPoint({touchPos.x, touchPos.y}) == SunCollider.Get()) {
    DragStart = true;
  }
  if (DragStart && SunPoint.Get() != nullptr) {
    GetVariables();
    const float a = angle - 90.0f;
    // With a limit of 53, angles between 37 and 143 pass. Shadows and sun are set together or not
    // at all, which keeps them in step.
    if (a > -MaxSunAngle && a < MaxSunAngle) {
      PoseShadows(a);
      SunPoint->SetRotation(engine::Quaternion::Euler(0, 0, a));
    }
  }
  // Tested last, so the frame of the release still follows the pointer.
  if (engine::Input::GetMouseButtonUp(0)) DragStart = false;
}
