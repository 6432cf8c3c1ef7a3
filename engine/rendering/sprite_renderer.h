#pragma once
// SpriteRenderer: draws one sprite at its object (data only). The Renderer base holds enabled, sorting and
// material (engine/rendering/renderer.h).
//
// - sprite: shared, immutable (SpriteRef); null draws nothing.
// - color: tint, default opaque white. flipX / flipY mirror the picture about the pivot (and so its bounds).
// - drawMode: Simple draws the sprite at its own size; Sliced and Tiled draw it over `size` (local units) placed
//   around the pivot the same way. Setting a sprite in Simple mode sets `size` to the sprite's size (so a later
//   switch to Sliced starts there); in Simple mode size() reads the sprite's size.
// - localBounds(): the sprite's box around its pivot (Sprite::bounds()), or the `size` box when sliced / tiled,
//   mirrored by the flips; with no sprite a zero-size box at the origin, so bounds() is a point at the object's
//   position.
// Animator tracks write color and sprite through IAnimatedColor / IAnimatedSprite.

#include "engine/assets/sprite.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/rendering/animated_targets.h"
#include "engine/rendering/renderer.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
ENGINE_ENUM_NAMES(SpriteDrawMode, {SpriteDrawMode::Simple, "Simple"}, {SpriteDrawMode::Sliced, "Sliced"},
                  {SpriteDrawMode::Tiled, "Tiled"})

class SpriteRenderer : public Renderer, public IAnimatedColor, public IAnimatedSprite {
  ENGINE_COMPONENT(SpriteRenderer, engine::Renderer)

 public:
  SpriteRenderer() = default;
  ~SpriteRenderer() override = default;

  const SpriteRef& sprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite);
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool value) { flipX_ = value; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool value) { flipY_ = value; }
  SpriteDrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
  // In Simple mode the sprite's own size (zero without a sprite); otherwise the size set.
  Vector2 size() const;
  void SetSize(Vector2 size) { size_ = size; }

  Bounds localBounds() const override;

  void SetAnimatedColor(Color color) override { color_ = color; }
  void SetAnimatedSprite(const SpriteRef& sprite) override;

  static void Describe(TypeBuilder<SpriteRenderer>& t);

 private:
  SpriteRef sprite_;
  Color color_ = Color::white;
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{0.0f, 0.0f};
};

}  // namespace engine
