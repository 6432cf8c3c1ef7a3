/*
 * Scales a sprite object once so that it covers the size of a UI image, corrected by the ratio
 * between the reference width and the screen width normalised to a height of 900. Start works in
 * local variables first and writes the fields only after every check has passed.
 */
#include "gamekit/layout/sample_sprite.h"

#include <cmath>

#include "engine/log.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"

void SampleSprite::Describe(engine::TypeBuilder<SampleSprite>& t) {
  t.Field("go", &SampleSprite::go)
      .Field("test1", &SampleSprite::test1)
      .Field("img", &SampleSprite::img)
      .Field("height", &SampleSprite::height)
      .Field("width", &SampleSprite::width)
      .Field("heghtscreen", &SampleSprite::heghtscreen)
      .Field("widthscreen", &SampleSprite::widthscreen)
      .Field("offsety", &SampleSprite::offsety);
}

void SampleSprite::Start() {
  engine::GameObject* target = go.Get();
  engine::Image* image = img.Get();
  if (target == nullptr || image == nullptr || test1 == nullptr) {
    engine::Debug::LogWarning(gameObject().Path() + ": SampleSprite needs go, test1 and img");
    return;
  }
  // Going to float first avoids integer division. A 1920 x 1080 screen gives 1600, and a width of
  // 1920 then gives a factor of 1.2.
  const float screenWidth = static_cast<float>(engine::Screen::width()) * 900.0f /
                            static_cast<float>(engine::Screen::height());  // the screen height is at least 1
  const float factor = width / screenWidth;
  const engine::Vector3 bounds = test1->bounds().size();
  const float pixelWidth = bounds.x * 100.0f;
  const float pixelHeight = bounds.y * 100.0f;
  // The negated test also catches NaN.
  if (!(std::isfinite(factor) && factor != 0.0f && std::isfinite(pixelWidth) && pixelWidth > 0.0f &&
        std::isfinite(pixelHeight) && pixelHeight > 0.0f)) {
    engine::Debug::LogWarning(gameObject().Path() + ": SampleSprite has an empty sprite or a width of 0");
    return;
  }
  widthscreen = screenWidth;
  heghtscreen = 900.0f;
  offsety = factor;
  const engine::Rect area = image->rectTransform().rect();
  // An image 600 wide over a 200 pixel sprite at 1.2 gives 2.5.
  target->transform().SetLocalScale(
      {area.width / pixelWidth / offsety, area.height / pixelHeight / offsety, 0.0f});
}
