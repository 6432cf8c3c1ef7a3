/*
 * Moves and scales the container of planes with two coroutines and scrolls it from pointer input
 * in Update. The coroutines flip hasZoomedIn once position and scale have both arrived, and Update
 * acts only while it is set. They also share speed: zooming in sets it, the scroll bands adjust
 * it, and zooming out slides with whatever value was left there.
 */
#include "gamekit/plane_menu/menu_controller.h"

#include <cstddef>
#include <string>

#include "app/log_facade.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"

namespace {

constexpr int kPlaneCount = 4;
constexpr int kContainerChild = 2;
constexpr int kBackButtonChild = 3;

// Both ends are open, so a y of exactly 225 or 450 belongs to no band and leaves the speed as it
// was.
bool Inside(float value, float low, float high) { return low < value && value < high; }

}  // namespace

MenuController::MenuController() : heights(kPlaneCount, 0.0f), speeds(kPlaneCount, 0.0f) {}

void MenuController::Describe(engine::TypeBuilder<MenuController>& t) {
  t.Field("heights", &MenuController::heights)
      .Field("speeds", &MenuController::speeds)
      .Field("dragging", &MenuController::dragging)
      .Field("speed", &MenuController::speed)
      .Field("timer", &MenuController::timer)
      .Field("Y", &MenuController::Y);
  t.Method("ZoomIn", &MenuController::ZoomIn);
  t.Method("ZoomOut", &MenuController::ZoomOut);
}

void MenuController::Start() {
  engine::Transform* parent = transform().parent();
  const int children = parent == nullptr ? 0 : parent->childCount();
  // The count is compared with an index, so the button needs at least four children; a parent with
  // exactly three still supplies the container.
  if (children > kBackButtonChild) {
    backButton = engine::Ref<engine::Button>(parent->GetChild(kBackButtonChild)->GetComponent<engine::Button>());
  }
  if (engine::Button* button = backButton.Get()) {
    button->onClick().AddListener(engine::Ref<engine::Object>(this), [this] { ZoomOut(); });
    ShowBackButton(false);
  }
  if (children > kContainerChild) {
    engine::Transform* container = parent->GetChild(kContainerChild);
    planeParent = engine::Ref<engine::Transform>(container);
    planes.clear();
    for (int i = 0; i < container->childCount(); ++i) planes.emplace_back(container->GetChild(i));
  }
  if (!planeParent || !backButton) {
    engine::Debug::LogWarning(gameObject().Path() +
                              ": MenuController needs its parent's child 2 (the planes) and child 3 (a Button)");
  }
}

void MenuController::ZoomIn(int index) {
  const auto slot = static_cast<std::size_t>(index);
  // Both list sizes are checked because designers may set fewer than four entries. A negative
  // index wraps to a huge slot, but the first test rejects it.
  if (index < 0 || index >= kPlaneCount || slot >= heights.size() || slot >= speeds.size() || !planeParent) return;
  StartCoroutine(ZoomInRoutine(index));
}

void MenuController::ZoomOut() {
  if (!planeParent) return;
  StartCoroutine(ZoomOutRoutine());
}

engine::Routine MenuController::ZoomInRoutine(int index) {
  zooming = true;
  const engine::Vector3 target(planeParent->localPosition().x, heights[static_cast<std::size_t>(index)], 0.0f);
  speed = speeds[static_cast<std::size_t>(index)];
  const engine::Vector3 zoomed(kZoomedScale, kZoomedScale, kZoomedScale);
  while (true) {
    // Looked up again on each step, since the container may be destroyed between frames.
    engine::Transform* container = planeParent.Get();
    if (hasZoomedIn || container == nullptr) co_return;
    const float dt = engine::Time::deltaTime();
    container->SetLocalPosition(engine::Vector3::MoveTowards(container->localPosition(), target, speed * dt));
    // From (1, 1, 1) to (4, 4, 4) is a distance of about 5.2, so at 15 per second the scale takes
    // roughly 0.35 s. The slide takes its own distance divided by speed, and the slower of the two
    // decides when the zoom is complete.
    container->SetLocalScale(engine::Vector3::MoveTowards(container->localScale(), zoomed, kScaleSpeed * dt));
    if (container->localPosition() == target && container->localScale() == zoomed) {
      hasZoomedIn = true;
      LOG::Log("Arrived at " + std::to_string(index));
      ShowBackButton(true);
      zooming = false;
    }
    // The step that arrives still yields once; the hasZoomedIn test at the top then ends the
    // routine on its next step.
    co_await nullptr;
  }
}

engine::Routine MenuController::ZoomOutRoutine() {
  zooming = true;
  ShowBackButton(false);
  const engine::Vector3 whole(1.0f, 1.0f, 1.0f);
  while (true) {
    engine::Transform* container = planeParent.Get();
    if (!hasZoomedIn || container == nullptr) co_return;
    const float dt = engine::Time::deltaTime();
    container->SetLocalScale(engine::Vector3::MoveTowards(container->localScale(), whole, kScaleSpeed * dt));
    container->SetLocalPosition(
        engine::Vector3::MoveTowards(container->localPosition(), engine::Vector3::zero, speed * dt));
    if (container->localScale() == whole && container->localPosition() == engine::Vector3::zero) {
      hasZoomedIn = false;
      LOG::Log("Zoomed Out");
      zooming = false;
    }
    co_await nullptr;
  }
}

void MenuController::Update() {
  if (!hasZoomedIn) return;
  engine::Transform* container = planeParent.Get();
  if (container == nullptr) return;
  const engine::Vector3 position = container->localPosition();
  const float y = position.y;
  if (y >= -kScrollLimit && y <= kScrollLimit) {
    // hasZoomedIn stays set until a zoom-out has finished, so this code also runs during one. The
    // test keeps the bands from changing the speed that slide is using.
    if (!zooming) ApplySpeedBands(y);
    FollowFlick(*container, y);
  } else if (y > kScrollLimit || y < -kScrollLimit) {
    // A flick can carry the container past the limit for one frame: 1340 plus a step of 30 gives
    // 1370, and the next Update puts it back at 1350.
    container->SetLocalPosition({position.x, y > 0.0f ? kScrollLimit : -kScrollLimit, position.z});
    if (!speeds.empty()) speed = speeds[0];
  }
}

// With speeds 400 and 200, y = 500 gives 300 + 100 = 400, y = 100 gives 100, and y = 300 keeps the
// current speed.
void MenuController::ApplySpeedBands(float y) {
  if (speeds.size() < 2) return;
  if (Inside(y, 450.0f, 675.0f) || Inside(y, -675.0f, -450.0f)) {
    speed = (speeds[0] + speeds[1]) * 0.5f + 100.0f;
  } else if (Inside(y, -225.0f, 225.0f)) {
    speed = speeds[1] * 0.5f;
  }
}

void MenuController::FollowFlick(engine::Transform& container, float y) {
  engine::Camera* camera = engine::Camera::main();
  if (engine::Input::GetMouseButtonDown(0) && camera != nullptr) {
    touchStart = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  }
  if (engine::Input::GetMouseButton(0)) {
    timer += engine::Time::deltaTime();
    if (timer < kFlickWindow && camera != nullptr) {
      // The column moves against the pointer: a press begun at world y 5 and now at 3 gives
      // direction.y = 2 and Y = 6, so a container at 100 goes to 106, and to 112 on the next frame
      // if the pointer stays there.
      direction = touchStart - camera->ScreenToWorldPoint(engine::Input::mousePosition());
      Y = kFlickGain * direction.y;
      container.SetLocalPosition({container.localPosition().x, y + Y, 0.0f});
    }
  }
  // Only a release resets the timer, so a press held beyond the window cannot start scrolling
  // again.
  if (engine::Input::GetMouseButtonUp(0)) timer = 0.0f;
}

void MenuController::ShowBackButton(bool shown) {
  if (engine::Button* button = backButton.Get()) button->gameObject().SetActive(shown);
}
