#pragma once
// Renderer: the drawing data every renderer shares (no drawing happens; a renderer backend reads it later).
// A Component, not a Behaviour: it has its own `enabled` flag (a disabled renderer keeps all its data and is
// simply not drawn), and follows its object's life like any component.
//
// - sortingLayerName / sortingOrder: draw order between renderers ("Default", 0). Higher orders draw on top;
//   the pointer pick among overlapping colliders also prefers the higher order (see docs/physics.md).
// - bounds(): the world-space axis-aligned box around what the renderer draws, from localBounds() through the
//   object's transform (rotation and scale, negative scales included). Computed on every call (cheap, no cache).
// - Materials are shared, mutable assets (engine/assets/material.h): material() and sharedMaterial() are the
//   same asset, there is no per-renderer copy, so scrolling one material's textureOffset moves every renderer
//   that holds it. material() never returns null: a renderer without one gets its own default material
//   (white, no texture) on the first call; sharedMaterial() may be null.
// - isVisible(): enabled, on an object active in the hierarchy, and bounds() inside the view of at least one
//   active, enabled camera of the world (Camera::IsVisible). False without cameras.

#include <string>
#include <utility>

#include "engine/assets/material.h"
#include "engine/component.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/type_info.h"

namespace engine {

class Renderer : public Component {
  ENGINE_COMPONENT(Renderer, engine::Component)

 public:
  ~Renderer() override = default;

  bool enabled() const { return rendererEnabled_; }
  void SetEnabled(bool value) { rendererEnabled_ = value; }

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The drawn area in the object's local space (a point at the origin when there is nothing to draw).
  virtual Bounds localBounds() const = 0;
  // localBounds() in world space (see above).
  virtual Bounds bounds() const;

  const MaterialRef& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialRef material) { material_ = std::move(material); }
  const MaterialRef& material();
  void SetMaterial(MaterialRef material) { material_ = std::move(material); }

  bool isVisible() const;

  // The world box around a local box under a matrix (the eight corners' extent; exact for affine matrices).
  static Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

  static void Describe(TypeBuilder<Renderer>& t);

 protected:
  Renderer() = default;

  bool rendererEnabled_ = true;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  MaterialRef material_;

 private:
  void SetEnabledEntry(bool value) { rendererEnabled_ = value; }
  void SetSortingOrderEntry(int order) { sortingOrder_ = order; }
};

}  // namespace engine
