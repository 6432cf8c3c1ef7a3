/*
 * Holds the drawing data shared by renderers and answers where a renderer is and whether a camera
 * sees it. isVisible asks the virtual bounds(), which by default carries the subclass's
 * localBounds() through the object's transform.
 */
#include "engine/rendering/renderer.h"

#include <cmath>
#include <memory>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
  t.Field("enabled", &Renderer::rendererEnabled_)
      .Field("sortingLayerName", &Renderer::sortingLayerName_)
      .Field("sortingOrder", &Renderer::sortingOrder_)
      .Field("material", &Renderer::material_);
  t.Method("SetEnabled", &Renderer::SetEnabledEntry);
  t.Method("SetSortingOrder", &Renderer::SetSortingOrderEntry);
}

// Works for either direction; LineRenderer also passes a world-to-local matrix. Translation
// affects only the centre. A quarter turn about z takes extents (2, 1, 0) to (1, 2, 0), and the
// absolute values keep mirrored scales from making extents negative.
Bounds Renderer::TransformBounds(const Matrix4x4& m, const Bounds& local) {
  const Vector3 c = m.MultiplyPoint3x4(local.center);
  const Vector3 e = local.extents;
  // Each world extent is the sum of the absolute contributions of the local extents (the box's corners).
  Bounds out;
  out.center = c;
  out.extents = {std::fabs(m.m[0]) * e.x + std::fabs(m.m[4]) * e.y + std::fabs(m.m[8]) * e.z,
                 std::fabs(m.m[1]) * e.x + std::fabs(m.m[5]) * e.y + std::fabs(m.m[9]) * e.z,
                 std::fabs(m.m[2]) * e.x + std::fabs(m.m[6]) * e.y + std::fabs(m.m[10]) * e.z};
  return out;
}

Bounds Renderer::bounds() const { return TransformBounds(transform().localToWorldMatrix(), localBounds()); }

const MaterialRef& Renderer::material() {
  if (material_ == nullptr) {
    auto made = std::make_shared<Material>();
    made->name = "Default";
    // Storing it means later calls, and sharedMaterial(), return this same material.
    material_ = std::move(made);
  }
  return material_;
}

bool Renderer::isVisible() const {
  if (!rendererEnabled_ || !gameObject().activeInHierarchy() || IsDestroyed()) return false;
  // Computed once and tested against each camera until one sees it.
  const Bounds box = bounds();
  for (Camera* camera : Camera::allCameras()) {
    if (camera->IsVisible(box)) return true;
  }
  return false;
}

}  // namespace engine
