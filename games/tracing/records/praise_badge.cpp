/*
 * Makes a badge and places it in world space, so its parent's position does not shift it, while
 * the scale is local and still follows the parent's.
 */
#include "games/tracing/records/praise_badge.h"

#include "engine/camera.h"
#include "engine/instantiate.h"

engine::GameObject* ShowPraiseBadge(const engine::Prefab& badge, engine::Transform* parent, bool localZeroZ) {
  if (!badge) return nullptr;
  engine::GameObject* made = engine::Instantiate(badge, parent);
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera the badge is returned as instantiated, neither placed nor scaled here.
  if (made == nullptr || camera == nullptr) return made;
  engine::Vector3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f});
  top.z = 0.0f;
  made->transform().SetPosition(top);
  made->transform().SetRotation(engine::Quaternion::identity);
  made->transform().SetLocalScale({300.0f, 300.0f, 300.0f});
  // For an unrotated parent at z 5 this moves the badge from world z 0 to 5.
  if (localZeroZ) {
    engine::Vector3 local = made->transform().localPosition();
    local.z = 0.0f;
    made->transform().SetLocalPosition(local);
  }
  return made;
}
