#pragma once
// A sprite `widthUnits` x `heightUnits` world units at 100 pixels a unit, with no picture: for tests that size and
// place sprite renderers.

#include "engine/rendering/sprite_renderer.h"

#include <memory>

namespace test_support {

inline engine::SpriteRef UnitSprite(float widthUnits, float heightUnits) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->width = widthUnits * 100.0f;
  sprite->height = heightUnits * 100.0f;
  sprite->pixelsPerUnit = 100.0f;
  return sprite;
}

}  // namespace test_support
