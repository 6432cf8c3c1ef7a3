#pragma once
// The small interfaces an Animator's property tracks write through (see engine/rendering/animator.h). A component
// that can be animated implements the one it needs; the animator looks it up on the track's target object with
// GetComponent<I>() (the first one in component order wins) every frame, so a component added later is found.
// Each call happens in the animator's advance (end of frame) and may come every frame with the same value:
// implementations should make an unchanged value cheap.
//
// - colour tracks  -> IAnimatedColor   (SpriteRenderer; UI images may implement it too)
// - sprite tracks  -> IAnimatedSprite  (SpriteRenderer; UI images may implement it too)
// - colliderEnabled / colliderSize tracks -> IAnimatedCollider (the 2D colliders)

#include "engine/assets/sprite.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class IAnimatedColor {
 public:
  virtual ~IAnimatedColor() = default;
  virtual void SetAnimatedColor(Color color) = 0;
};

class IAnimatedSprite {
 public:
  virtual ~IAnimatedSprite() = default;
  // sprite is never null (a track whose sprite name does not resolve is skipped before this call).
  virtual void SetAnimatedSprite(const SpriteRef& sprite) = 0;
};

class IAnimatedCollider {
 public:
  virtual ~IAnimatedCollider() = default;
  // The collider's enabled flag (a colliderEnabled track).
  virtual void SetAnimatedEnabled(bool enabled) = 0;
  // The collider's size in its local units, x and y >= 0 (a colliderSize track). A collider without a size
  // (circle: use max(x, y) as the diameter, or ignore it) documents what it does.
  virtual void SetAnimatedSize(Vector2 size) = 0;
};

}  // namespace engine
