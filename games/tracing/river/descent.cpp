/*
 * Moves the character and the camera between screens. WalkStep and CameraSlideStep do one frame's
 * work on objects and values the caller owns, so the caller repeats them each frame until they
 * report the end. ZoomOut and ZoomIn run over many frames as coroutines and fetch the main camera
 * anew each time, ending when there is none.
 */
#include "games/tracing/river/descent.h"

#include "engine/camera.h"
#include "engine/rendering/animator.h"
#include "engine/time.h"

namespace descent {

namespace {
constexpr const char* kWaterContainers[] = {"FillingWaterContainer", "FillingWaterContainer1", "FillingWaterContainer2"};
}  // namespace

engine::GameObject* TakeWaterContainer(int& filled) {
  if (filled < 0 || filled >= 3) return nullptr;
  const char* wanted = kWaterContainers[filled];
  for (engine::GameObject* go : engine::Object::FindObjectsOfType<engine::GameObject>(true)) {
    if (go->name() == wanted) {
      // Raised only on a match, so a missing container is looked for again at the next call
      // instead of being passed over.
      ++filled;
      return go;
    }
  }
  return nullptr;
}

float WaterAnimationSeconds(const engine::GameObject& container) {
  const engine::Transform* first = container.transform().childCount() > 0 ? container.transform().GetChild(0) : nullptr;
  const auto* animator = first != nullptr ? first->GetComponent<engine::Animator>() : nullptr;
  return animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
}

engine::Transform* WayPoint(const engine::Transform* ways, int way, int point) {
  if (ways == nullptr || way < 0 || way >= ways->childCount()) return nullptr;
  const engine::Transform* chosen = ways->GetChild(way);
  if (chosen == nullptr || point < 0 || point >= chosen->childCount()) return nullptr;
  return chosen->GetChild(point);
}

bool WalkStep(engine::Transform& body, const engine::Transform* ways, engine::Vector3& target, float& speed,
              int& wayIndex, int& pointIndex) {
  body.SetPosition(engine::Vector3::MoveTowards(body.position(), target, speed * engine::Time::deltaTime()));
  if ((body.position() - target).magnitude() > 0.00001f) return false;
  // Drops any speed the caller has built up on the way to this point.
  speed = kWalkSpeed;
  ++pointIndex;
  if (const engine::Transform* next = WayPoint(ways, wayIndex, pointIndex)) {
    target = next->position();
    return false;
  }
  // On a way of three points the third arrival makes pointIndex 3, finds no point and ends the
  // way. target keeps the last point, so the caller must set it before the next walk.
  ++wayIndex;
  pointIndex = 0;
  return true;
}

SlideStep CameraSlideStep(engine::Transform& camera, float stopY, float speed, const engine::Transform* character,
                          float yPadding) {
  const engine::Vector3 at = camera.position();
  const engine::Vector3 target{at.x, stopY, at.z};
  camera.SetPosition(engine::Vector3::MoveTowards(at, target, speed * engine::Time::deltaTime()));
  SlideStep step;
  step.characterHigh = character != nullptr && character->position().y >= camera.position().y + yPadding;
  step.arrived = (camera.position() - target).magnitude() <= 0.00001f;
  return step;
}

engine::Routine ZoomOut(float fadeSpeed) {
  while (engine::Camera* camera = engine::Camera::main()) {
    const float dt = engine::Time::deltaTime();
    // A fadeSpeed of 1 takes size 3.25 to 4.5 in about 1.25 seconds while the camera sinks about
    // 1.25 units; the last step may overshoot, hence the exact set below.
    camera->SetOrthographicSize(camera->orthographicSize() + fadeSpeed * dt);
    engine::Vector3 at = camera->transform().position();
    at.y -= dt;
    camera->transform().SetPosition(at);
    if (camera->orthographicSize() >= kZoomedOut) {
      camera->SetOrthographicSize(kZoomedOut);
      break;
    }
    co_await nullptr;
  }
}

engine::Routine ZoomIn(bool exact) {
  while (engine::Camera* camera = engine::Camera::main()) {
    camera->SetOrthographicSize(camera->orthographicSize() - engine::Time::deltaTime());
    if (camera->orthographicSize() <= kZoomedIn) {
      // Otherwise the size can end below the limit by up to a frame's time: 3.26 less 0.02 stays
      // at 3.24.
      if (exact) camera->SetOrthographicSize(kZoomedIn);
      break;
    }
    co_await nullptr;
  }
}

}  // namespace descent
