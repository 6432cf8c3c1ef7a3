/*
 * Answers pointer questions from either the first touch or mouse button 0, with mobile_ choosing
 * the branch on each call. Both position paths end in ScreenToWorld, and the touch tests share
 * FirstTouchIn. Apart from the flag that limits the camera warning, the queries change nothing.
 */
#include "gamekit/touch_manager.h"

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"

namespace Game::Asset {

namespace {

// Touch 0 of the snapshot, or nullptr when there is no touch.
const engine::Touch* FirstTouch() {
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  return touches.empty() ? nullptr : &touches.front();
}

// Accepts either of two phases; a test for a single phase passes the same one twice.
bool FirstTouchIn(engine::TouchPhase a, engine::TouchPhase b) {
  const engine::Touch* touch = FirstTouch();
  return touch != nullptr && (touch->phase == a || touch->phase == b);
}

}  // namespace

engine::Vector2 TouchManager::ScreenToWorld(engine::Vector3 screen) const {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    if (!warnedNoCamera_) {
      // The flag is mutable so that this const method can set it; without it, a missing camera
      // would log on every query.
      warnedNoCamera_ = true;
      engine::Debug::LogWarning("TouchManager on '" + gameObject().Path() +
                                "': no main camera, pointer positions read (0, 0)");
    }
    return {0.0f, 0.0f};
  }
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  return {world.x, world.y};
}

engine::Vector2 TouchManager::GetMousePosition() const {
  if (mobile_) {
    const engine::Touch* touch = FirstTouch();
    // This is world (0, 0) returned directly, not a converted screen corner, so it looks the same
    // as a touch at the world origin.
    if (touch == nullptr) return {0.0f, 0.0f};
    return ScreenToWorld({touch->position.x, touch->position.y, 0.0f});
  }
  return ScreenToWorld(engine::Input::mousePosition());
}

bool TouchManager::GetMouseButtonDown() const {
  if (mobile_) return FirstTouchIn(engine::TouchPhase::Began, engine::TouchPhase::Began);
  return engine::Input::GetMouseButtonDown(0);
}

bool TouchManager::GetMouseButton() const {
  if (mobile_) return FirstTouchIn(engine::TouchPhase::Moved, engine::TouchPhase::Moved);
  return engine::Input::GetMouseButton(0);
}

bool TouchManager::GetMouseButtonUp() const {
  // A canceled touch counts as a release too, so a drag cut short by the system still gets its up
  // event.
  if (mobile_) return FirstTouchIn(engine::TouchPhase::Ended, engine::TouchPhase::Canceled);
  return engine::Input::GetMouseButtonUp(0);
}

}  // namespace Game::Asset
