#pragma once
// SetRandomSprite: shows a picture drawn at random from a designer list on its object's UI Image.
//
// - Start (first frame): calls SetSprite().
// - SetSprite(): draws an index with Random::Range(0, sprites.size()) (every entry equally likely), sets that
//   sprite on the Image of its own object and resizes the image to the picture's own size (Image::SetNativeSize).
// Missing pieces: with no Image on the object or an empty list nothing is drawn or changed; a drawn entry that
// is empty or has no usable size (width, height or pixels per unit not above 0, or not finite) leaves the image
// as it was (logged as a warning), so no zero or NaN size ever reaches the layout.
//
// Designer fields: sprites. Entry points by name: SetSprite.

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"

class SetRandomSprite : public engine::Behaviour {
  ENGINE_COMPONENT(SetRandomSprite, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<SetRandomSprite>& t);

  void SetSprite();

  std::vector<engine::SpriteRef> sprites;

 protected:
  void Start() override;
};
