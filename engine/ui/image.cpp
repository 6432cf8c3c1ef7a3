/*
 * Works out how a sprite lies in its rect: the part left by a linear fill, the rect that keeps the
 * aspect, and the nine-slice grid. The fill setters hold their values in range, and Describe
 * registers those properties through them, so the same limits apply there. pixelsPerUnit combines
 * the scales of sprite and canvas, and both the native size and the slice borders depend on it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
int OriginCount(Image::FillMethod method) {
  return method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical ? 2 : 4;
}
// The edges of one axis: `start` and `length` of the rect, the two borders in local units (already shrunk).
void SliceAxis(float start, float length, float low, float high, float* edges) {
  // For a negative length the borders still run inwards: start 0, length -50 and a low border of
  // 10 put the second edge at -10.
  const float sign = length < 0.0f ? -1.0f : 1.0f;
  edges[0] = start;
  edges[1] = start + sign * low;
  edges[2] = start + length - sign * high;
  edges[3] = start + length;
}

}  // namespace

void Image::Describe(TypeBuilder<Image>& t) {
  t.Method("SetNativeSize", &Image::SetNativeSize);
  t.Field("sprite", &Image::sprite_);
  t.Field("type", &Image::type_);
  t.Field("preserveAspect", &Image::preserveAspect_);
  t.Field("fillCenter", &Image::fillCenter_);
  t.Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod);
  t.Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin);
  t.Field("fillClockwise", &Image::fillClockwise_);
  t.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

void Image::SetFillMethod(FillMethod value) {
  fillMethod_ = value;
  fillOrigin_ = std::clamp(fillOrigin_, 0, OriginCount(value) - 1);
}

// The range depends on the current method, so set the method first: origin 3 given while it is
// Horizontal is stored as 1.
void Image::SetFillOrigin(int value) { fillOrigin_ = std::clamp(value, 0, OriginCount(fillMethod_) - 1); }

// NaN is caught first because std::clamp would let it through, as every comparison with it is
// false.
void Image::SetFillAmount(float value) { fillAmount_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

float Image::pixelsPerUnit() const {
  const float spritePpu = sprite_ != nullptr ? sprite_->pixelsPerUnit : 100.0f;
  float reference = 100.0f;
  if (const Canvas* c = canvas()) {
    if (const auto* scaler = c->GetComponent<CanvasScaler>()) reference = scaler->referencePixelsPerUnit();
  }
  // A sprite of 200 pixels per unit against a reference of 100 gives 2, so 400 pixels cover 200
  // units.
  return spritePpu / reference;
}

void Image::SetNativeSize() {
  if (sprite_ == nullptr) return;
  const float ppu = pixelsPerUnit();
  // Written as a negation so that NaN is refused along with zero and negatives.
  if (!(ppu > 0.0f)) return;
  RectTransform& rt = rectTransform();
  // With both anchors at one point, sizeDelta is the full size and not an addition to a stretched
  // area.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta({sprite_->width / ppu, sprite_->height / ppu});
}

Rect Image::filledRect() const {
  const Rect r = rectTransform().rect();
  if (type_ != Type::Filled) return r;
  if (fillMethod_ == FillMethod::Horizontal) {
    const float w = r.width * fillAmount_;
    // Origin 0 keeps the low edge, the other the high edge: a width of 200 filled to 0.25 from
    // origin 1 starts 150 further along.
    return fillOrigin_ == 0 ? Rect(r.x, r.y, w, r.height) : Rect(r.xMax() - w, r.y, w, r.height);
  }
  if (fillMethod_ == FillMethod::Vertical) {
    const float h = r.height * fillAmount_;
    return fillOrigin_ == 0 ? Rect(r.x, r.y, r.width, h) : Rect(r.x, r.yMax() - h, r.width, h);
  }
  return r;
}

Rect Image::shownRect() const {
  const Rect r = rectTransform().rect();
  if (type_ != Type::Simple || !preserveAspect_ || sprite_ == nullptr) return r;
  if (!(sprite_->width > 0.0f) || !(sprite_->height > 0.0f) || !(r.width > 0.0f) || !(r.height > 0.0f)) return r;
  const float aspect = sprite_->width / sprite_->height;
  const Vector2 pivot = rectTransform().pivot();
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    // The pivot shares out the spare room: a square sprite in a 200 by 50 rect is 50 wide, and a
    // pivot of 0.5 moves it by 75.
    return Rect(r.x + (r.width - w) * pivot.x, r.y, w, r.height);
  }
  const float h = r.width / aspect;
  return Rect(r.x, r.y + (r.height - h) * pivot.y, r.width, h);
}

bool Image::slicedGrid(SlicedGrid& grid) const {
  if (type_ != Type::Sliced || sprite_ == nullptr || !sprite_->border.any()) return false;
  const Sprite& picture = *sprite_;
  if (!(picture.width > 0.0f) || !(picture.height > 0.0f)) return false;
  const float ppu = pixelsPerUnit();
  if (!(ppu > 0.0f)) return false;
  const SpriteBorder& b = picture.border;
  const Rect r = rectTransform().rect();
  // A rect too small for the borders shrinks all four alike, so the corners keep their shape.
  float shrink = 1.0f;
  const float across = (b.left + b.right) / ppu, up = (b.bottom + b.top) / ppu;
  // Borders of 40 and 40 in a width of 60 give 0.75, so each takes 30 and the centre has no width.
  if (across > std::fabs(r.width)) shrink = std::fabs(r.width) / across;
  if (up > std::fabs(r.height)) shrink = std::min(shrink, std::fabs(r.height) / up);
  const float scale = shrink / ppu;
  SliceAxis(r.x, r.width, b.left * scale, b.right * scale, grid.x);
  SliceAxis(r.y, r.height, b.bottom * scale, b.top * scale, grid.y);
  // Uses the unshrunk borders, so a smaller corner still shows its whole piece of the picture:
  // borders of 16 in a width of 64 cut at 0.25 and 0.75.
  const float u[4] = {0.0f, b.left / picture.width, 1.0f - b.right / picture.width, 1.0f};
  const float v[4] = {0.0f, b.bottom / picture.height, 1.0f - b.top / picture.height, 1.0f};
  std::copy(u, u + 4, grid.u);
  std::copy(v, v + 4, grid.v);
  return true;
}

}  // namespace engine
