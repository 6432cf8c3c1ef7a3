/*
 * Flies a meteor in a straight line between two random points outside the view, then destroys its
 * object. Start must set the end point and speed before it raises isMoving, because Update does
 * nothing without that flag and reads both afterwards.
 */
#include "games/shapes/laser_ship/shahab.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "games/shapes/laser_ship/laser_rules.h"

void Shahab::Describe(engine::TypeBuilder<Shahab>& t) {
  t.Field("startPos", &Shahab::startPos);
  t.Field("endPos", &Shahab::endPos);
  t.Field("isMoving", &Shahab::isMoving);
  t.Field("Speed", &Shahab::Speed);
}

engine::Vector3 Shahab::RandomEdgePoint(const engine::Camera& camera) {
  const int a = engine::Random::Range(1, 3);
  const int b = engine::Random::Range(1, 3);
  const float t = engine::Random::Range(0.0f, 1.0f);
  const laser_ship::MeteorEdgePoint edge = laser_ship::MeteorEdge(a, b, t);
  const float push = engine::Random::Range(1.0f, 3.0f);
  return camera.ViewportToWorldPoint(edge.viewport) + edge.outward * push;
}

void Shahab::Start() {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": Shahab has no main camera to cross; removed");
    engine::Object::Destroy(&gameObject());
    return;
  }
  startPos = RandomEdgePoint(*camera);
  // Placed before z is cleared, so the meteor keeps the converted depth, and MoveTowards closes
  // that depth gap along with x and y.
  transform().SetPosition(startPos);
  endPos = RandomEdgePoint(*camera);
  startPos.z = 0.0f;
  endPos.z = 0.0f;
  isMoving = true;
  Speed = engine::Random::Range(5.0f, 8.0f);
}

void Shahab::Update() {
  if (!isMoving) return;
  const engine::Vector3 at =
      engine::Vector3::MoveTowards(transform().position(), endPos, Speed * engine::Time::deltaTime());
  transform().SetPosition(at);
  // The distance is 3D, so depth counts too. MoveTowards stops at endPos instead of passing it, so
  // even a long frame ends inside the 0.1 limit.
  if (engine::Vector3::Distance(at, endPos) < 0.1f) {
    isMoving = false;
    engine::Object::Destroy(&gameObject());
  }
}
