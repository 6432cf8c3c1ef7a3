#pragma once
// Image: a UI graphic showing a sprite (or a plain rectangle of its colour without one). Headless: the fields a
// renderer draws from, and the filled-image maths that progress bars use.
//
// fillAmount is clamped to [0, 1] (NaN reads as 0). fillOrigin is clamped to the origins of the fill method
// (2 for Horizontal / Vertical, 4 for the radial ones). filledRect() is the part of the rect a Horizontal or
// Vertical fill covers (the whole rect for the other types). SetNativeSize sizes the rect to the sprite's
// pixel size over pixelsPerUnit (the sprite's pixels per unit over the canvas scaler's reference pixels per
// unit, 100 without a scaler), with point anchors; without a sprite it does nothing. shownRect() is where a
// Simple image's picture is drawn: with preserveAspect and a sprite, the largest rect of the sprite's aspect that
// fits in the rect, placed by the rect's pivot; else the whole rect (the rect still takes the taps).
//
// Sliced: with a sprite that has a border (engine/assets/sprite.h), slicedGrid() cuts the rect into three columns
// and three rows: the sprite's border pixels over pixelsPerUnit at each side (all four shrunk alike when the rect
// is narrower or lower than two of them together), so the corners keep their own size and shape, the edges
// stretch along and the middle both ways (left out when fillCenter is off). Without a border a sliced image is
// drawn stretched whole, as a simple one.

#include "engine/assets/sprite.h"
#include "engine/math/rect.h"
#include "engine/ui/graphic.h"

namespace engine {

// A sliced image's grid in local space: the column edges x[0..3] and row edges y[0..3] (bottom up), with the
// matching places in the picture u[0..3] and v[0..3] (fractions of its width and height from its bottom-left).
struct SlicedGrid {
  float x[4] = {};
  float y[4] = {};
  float u[4] = {};
  float v[4] = {};
};

class Image : public Graphic {
  ENGINE_COMPONENT(Image, engine::Graphic)

 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  ENGINE_ENUM_NAMES_IN_CLASS(Type, {Type::Simple, "Simple"}, {Type::Sliced, "Sliced"}, {Type::Tiled, "Tiled"},
                             {Type::Filled, "Filled"})
  ENGINE_ENUM_NAMES_IN_CLASS(FillMethod, {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"},
                             {FillMethod::Radial90, "Radial90"}, {FillMethod::Radial180, "Radial180"},
                             {FillMethod::Radial360, "Radial360"})
  // Origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 BottomLeft 0, TopLeft 1,
  // TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0, Right 1, Top 2,
  // Left 3.

  Image() = default;
  static void Describe(TypeBuilder<Image>& t);

  const SpriteRef& sprite() const { return sprite_; }
  void SetSprite(SpriteRef value) { sprite_ = std::move(value); }
  Type type() const { return type_; }
  void SetType(Type value) { type_ = value; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool value) { fillCenter_ = value; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod value);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int value);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { fillClockwise_ = value; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float value);

  float pixelsPerUnit() const;
  void SetNativeSize();
  // The covered part of the rect, in local space (see above).
  Rect filledRect() const;
  // Where a Simple image's picture is drawn, in local space (see above).
  Rect shownRect() const;
  // The grid a Sliced image with a bordered sprite is drawn in (see above); false for any other image.
  bool slicedGrid(SlicedGrid& grid) const;

 private:
  SpriteRef sprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
