/*
 * Picks one sprite at random, checks that its dimensions can give a real size, and only then
 * changes the image. Start makes the first pick, and each later SetSprite call draws afresh, so
 * the same sprite can come up again.
 */
#include "gamekit/scene/set_random_sprite.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/image.h"

namespace {
bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }

bool HasUsableSize(const engine::Sprite& sprite) {
  return Positive(sprite.width) && Positive(sprite.height) && Positive(sprite.pixelsPerUnit);
}
}  // namespace

void SetRandomSprite::Describe(engine::TypeBuilder<SetRandomSprite>& t) {
  t.Field("sprites", &SetRandomSprite::sprites);
  t.Method("SetSprite", &SetRandomSprite::SetSprite);
}

void SetRandomSprite::Start() { SetSprite(); }

void SetRandomSprite::SetSprite() {
  auto* image = GetComponent<engine::Image>();
  if (image == nullptr || sprites.empty()) return;
  const int index = engine::Random::Range(0, static_cast<int>(sprites.size()));
  const engine::SpriteRef& picked = sprites[static_cast<std::size_t>(index)];
  // The null test must come first, because HasUsableSize takes a reference to the sprite.
  if (picked == nullptr || !HasUsableSize(*picked)) {
    engine::Debug::LogWarning("SetRandomSprite on " + name() + ": sprite " + std::to_string(index) +
                              " is empty or has no size; the image is left as it was");
    return;
  }
  // The sprite is set before the resize, which takes its size from the sprite now shown.
  image->SetSprite(picked);
  image->SetNativeSize();
}
