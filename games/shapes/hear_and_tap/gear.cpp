/*
 * Turns the gear a little each frame, scaled by frame time so the speed does not depend on the
 * frame rate.
 */
#include "games/shapes/hear_and_tap/gear.h"

#include "engine/time.h"
#include "engine/transform.h"

void Gear::Describe(engine::TypeBuilder<Gear>& t) {
  t.Field("isRunning", &Gear::isRunning);
  t.Method("StartAnimation", &Gear::StartAnimation);
  t.Method("StopAnimation", &Gear::StopAnimation);
}

void Gear::Update() {
  if (!isRunning) return;
  engine::Vector3 angles = transform().eulerAngles();
  // At 20 degrees per second a full turn takes 18 s.
  angles.z -= Speed * engine::Time::deltaTime();
  transform().SetEulerAngles(angles);
}
