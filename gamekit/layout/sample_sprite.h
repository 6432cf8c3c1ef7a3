#pragma once
// SampleSprite: sizes a sprite object to match a UI image. It acts once, in Start (before the first Update):
// 1. widthscreen = screen width x 900 / screen height, heghtscreen = 900 (the screen normalised to a height of 900).
// 2. offsety = width / widthscreen.
// 3. test1's bounds size (x, y) x 100 is taken as its pixel size.
// 4. go's local scale becomes (img width / pixel width / offsety, img height / pixel height / offsety, 0), the
//    image's width and height being its rect's size.
// Missing data changes nothing, not even the measured fields (a warning names this object): no go, test1 or img,
// a sprite of zero width or height, or a width of 0 (which would make offsety 0).
//
// Designer fields: go, test1, img, height (default 1080), width (default 1920), heghtscreen, widthscreen,
// offsety (the last three are overwritten by Start). Main thread only.

#include "engine/assets/sprite.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/image.h"

class SampleSprite : public engine::Behaviour {
  ENGINE_COMPONENT(SampleSprite, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<SampleSprite>& t);

  engine::Ref<engine::GameObject> go;  // the object to scale
  engine::SpriteRef test1;             // its sprite
  engine::Ref<engine::Image> img;      // the UI image whose size is matched
  float height = 1080;                 // the reference resolution
  float width = 1920;
  float heghtscreen = 0;               // the screen normalised to a height of 900
  float widthscreen = 0;
  float offsety = 0;                   // the width factor

 protected:
  void Start() override;
};
