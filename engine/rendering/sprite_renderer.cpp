/*
 * Holds a sprite with its tint, flips and draw mode, and derives its size and local box. In Simple
 * mode both come from the sprite; in other modes they come from size_.
 */
#include "engine/rendering/sprite_renderer.h"

#include <cmath>
#include <utility>

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite_)
      .Field("color", &SpriteRenderer::color_)
      .Field("flipX", &SpriteRenderer::flipX_)
      .Field("flipY", &SpriteRenderer::flipY_)
      .Field("drawMode", &SpriteRenderer::drawMode_)
      .Field("size", &SpriteRenderer::size_);
  t.Method("SetFlipX", &SpriteRenderer::SetFlipX);
  t.Method("SetFlipY", &SpriteRenderer::SetFlipY);
}

void SpriteRenderer::SetSprite(SpriteRef sprite) {
  sprite_ = std::move(sprite);
  // Runs after the assignment because size() reads sprite_. In other modes the chosen size
  // survives a sprite change.
  if (drawMode_ == SpriteDrawMode::Simple && sprite_ != nullptr) size_ = size();
}

void SpriteRenderer::SetAnimatedSprite(const SpriteRef& sprite) {
  // Setting the same sprite again costs no copy and leaves size_ alone.
  if (sprite_.get() != sprite.get()) SetSprite(sprite);
}

Vector2 SpriteRenderer::size() const {
  if (drawMode_ != SpriteDrawMode::Simple) return size_;
  if (sprite_ == nullptr) return Vector2::zero;
  const Vector3 s = sprite_->bounds().size();
  return {s.x, s.y};
}

Bounds SpriteRenderer::localBounds() const {
  if (sprite_ == nullptr) return {};
  Bounds box = sprite_->bounds();
  if (drawMode_ != SpriteDrawMode::Simple) {
    const Vector2 pivot = sprite_->pivot;
    // Pivot (0, 0) with size (4, 2) gives centre (2, 1) and extents (2, 1).
    box.center = {(0.5f - pivot.x) * size_.x, (0.5f - pivot.y) * size_.y, 0.0f};
    box.extents = {std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f, 0.0f};
  }
  // Flipping mirrors about the pivot, so only the centre changes sign.
  if (flipX_) box.center.x = -box.center.x;
  if (flipY_) box.center.y = -box.center.y;
  return box;
}

}  // namespace engine
