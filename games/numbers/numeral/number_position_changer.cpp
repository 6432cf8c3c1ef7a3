/*
 * Keeps an object drifting between random targets, easing toward each one and turning to face it
 * as it goes.
 */
#include "games/numbers/numeral/number_position_changer.h"

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"

#include <cmath>

namespace {
constexpr float kWanderHalfWidth = 5.0f;
constexpr float kNearTarget = 1.0f;
}  // namespace

void NumberPositionChanger::Describe(engine::TypeBuilder<NumberPositionChanger>& t) {
  t.Field("speed", &NumberPositionChanger::speed);
  t.Field("rotateSpeed", &NumberPositionChanger::rotateSpeed);
  t.Field("newPosition", &NumberPositionChanger::newPosition);
  t.Method("PositionChange", &NumberPositionChanger::PositionChange);
}

void NumberPositionChanger::PositionChange() {
  const float x = engine::Random::Range(-kWanderHalfWidth, kWanderHalfWidth);
  const float y = engine::Random::Range(-kWanderHalfWidth, kWanderHalfWidth);
  newPosition = {x, y, 0.0f};
}

void NumberPositionChanger::LookAt2D(engine::Vector3 position) {
  const engine::Vector3 here = transform().position();
  // Passing x before y measures the angle clockwise from up, which fits the axis (0, 0, -1). A
  // target straight to the right gives Atan2(1, 0), or 90 degrees, and turns the up axis to the
  // right.
  const float angle = engine::Mathf::Atan2(position.x - here.x, position.y - here.y) * engine::Mathf::Rad2Deg;
  const engine::Quaternion wanted = engine::Quaternion::AngleAxis(angle, {0.0f, 0.0f, -1.0f});
  transform().SetRotation(
      engine::Quaternion::Slerp(transform().rotation(), wanted, engine::Time::deltaTime() * rotateSpeed));
}

void NumberPositionChanger::Update() {
  const engine::Vector3 here = transform().position();
  // The test ignores z and comes before the move, so a freshly drawn target already steers this
  // frame's step and turn.
  if (std::hypot(here.x - newPosition.x, here.y - newPosition.y) < kNearTarget) PositionChange();
  transform().SetPosition(engine::Vector3::Lerp(here, newPosition, engine::Time::deltaTime() * speed));
  LookAt2D(newPosition);
}
