/*
 * A coroutine that steps a tray, and a row if there is one, once per frame until the tray reaches
 * its target.
 */
#include "games/science/common/tray_slide.h"

#include "engine/time.h"
#include "engine/transform.h"

namespace science {

namespace {
constexpr float kTraySpeed = 2000.0f;
constexpr float kRowSpeed = 20.0f;
}  // namespace

engine::Routine SlideTray(engine::Ref<engine::GameObject> tray, engine::Vector3 trayTo,
                          engine::Ref<engine::GameObject> row, engine::Vector3 rowTo, std::function<void()> arrived) {
  using engine::Vector3;
  while (tray.Get() != nullptr) {
    const float dt = engine::Time::deltaTime();
    engine::Transform& trayTransform = tray->transform();
    trayTransform.SetLocalPosition(Vector3::MoveTowards(trayTransform.localPosition(), trayTo, kTraySpeed * dt));
    if (row.Get() != nullptr) {
      engine::Transform& rowTransform = row->transform();
      rowTransform.SetPosition(Vector3::MoveTowards(rowTransform.position(), rowTo, kRowSpeed * dt));
    }
    // MoveTowards stops at its target, so the tolerance only absorbs rounding. A tray 500 units
    // away takes 0.25 s, in which the row covers at most 5.
    if (Vector3::Distance(trayTransform.localPosition(), trayTo) < 1e-5f) {
      if (arrived) arrived();
      co_return;
    }
    co_await nullptr;
  }
}

}  // namespace science
