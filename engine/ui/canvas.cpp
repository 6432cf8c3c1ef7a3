/*
 * Works out a canvas's scale and fits a root screen-space canvas to the screen or to its camera's
 * view. UpdatePlacement takes the scale from scaleFactor, which asks an enabled CanvasScaler on
 * the same object before using the canvas's own value, and writes the resulting pose through
 * SetIfChanged. World-space and nested canvases keep the transform they have. Enabling registers
 * the canvas with the world's UiSystem, LateUpdate drives that system, and disabling unregisters
 * it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Rejects zero, negatives, infinities and NaN, since UpdatePlacement divides the screen size by
// the scale.
bool GoodScale(float value) { return std::isfinite(value) && value > 0.0f; }

// Each setter runs only when its value differs, so a canvas already in place is not written again.
// Position goes last and so has the final word over anything the earlier setters do to it.
void SetIfChanged(RectTransform& rt, Vector3 position, Quaternion rotation, Vector3 scale, Vector2 size) {
  if (rt.anchorMin() != Vector2::zero || rt.anchorMax() != Vector2::zero) rt.SetAnchors(Vector2::zero, Vector2::zero);
  if (rt.pivot() != Vector2(0.5f, 0.5f)) rt.SetPivot({0.5f, 0.5f});
  if (rt.sizeDelta() != size) rt.SetSizeDelta(size);
  if (rt.localScale() != scale) rt.SetLocalScale(scale);
  if (rt.localRotation() != rotation) rt.SetLocalRotation(rotation);
  if (rt.localPosition() != position) rt.SetLocalPosition(position);
}

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode_);
  t.Field("worldCamera", &Canvas::worldCamera_);
  // A property, so values from data pass the finite check in SetPlaneDistance. The plain fields
  // here are written without their setters.
  t.Property("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance);
  t.Field("sortingOrder", &Canvas::sortingOrder_);
  t.Field("sortingLayerName", &Canvas::sortingLayerName_);
  t.Field("overrideSorting", &Canvas::overrideSorting_);
  t.Field("scaleFactor", &Canvas::scaleFactor_);  // a bad value reads as 1
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
  t.Field("uiScaleMode", &CanvasScaler::uiScaleMode_);
  t.Field("referenceResolution", &CanvasScaler::referenceResolution_);
  t.Field("screenMatchMode", &CanvasScaler::screenMatchMode_);
  // Going through the setters means data is clamped or refused just like calls from code.
  // referenceResolution is stored raw, which is why CurrentScale guards it.
  t.Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight);
  t.Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor);
  t.Property("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit,
             &CanvasScaler::SetReferencePixelsPerUnit);
}

void Canvas::SetPlaneDistance(float value) {
  if (!std::isfinite(value)) return;
  planeDistance_ = value;
}

void Canvas::SetScaleFactor(float value) {
  if (!GoodScale(value)) {
    Debug::LogWarning(gameObject().Path() + ": Canvas.scaleFactor must be above 0");
    return;
  }
  scaleFactor_ = value;
}

// An enabled scaler replaces scaleFactor_ entirely: if its result is unusable the answer is 1, not
// the canvas's own value.
float Canvas::scaleFactor() const {
  if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
  if (const auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled()) {
    const float s = scaler->CurrentScale();
    return GoodScale(s) ? s : 1.0f;
  }
  return GoodScale(scaleFactor_) ? scaleFactor_ : 1.0f;
}

// A disabled canvas higher up does not count, so disabling a parent canvas can make this one a
// root.
bool Canvas::isRootCanvas() const {
  for (Transform* p = transform().parent(); p != nullptr; p = p->parent()) {
    if (const auto* c = p->GetComponent<Canvas>(); c != nullptr && c->enabled()) return false;
  }
  return true;
}

// Keeps climbing after the first match, so the topmost enabled canvas wins; without one above, the
// canvas is its own root.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* p = transform().parent(); p != nullptr; p = p->parent()) {
    if (auto* c = p->GetComponent<Canvas>(); c != nullptr && c->enabled()) root = c;
  }
  return root;
}

Camera* Canvas::eventCamera() const {
  switch (renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      // Null when no camera is set; unlike world space, this mode does not fall back to the main
      // camera.
      return worldCamera_.Get();
    case RenderMode::WorldSpace:
      return worldCamera_.Get() != nullptr ? worldCamera_.Get() : Camera::main();
  }
  return nullptr;
}

RectTransform& Canvas::rectTransform() const { return *EnsureRectTransform(gameObject()); }

void Canvas::UpdatePlacement() {
  if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (rt == nullptr) return;
  const float scale = scaleFactor();
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // The size is in canvas units: a 1920x1080 screen at scale 2 gives 960x540, and the local scale
  // of 2 stretches it back over the full screen.
  const Vector2 size = screen / scale;
  Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
  // A camera-mode canvas without a camera is placed like an overlay. With the pivot in the middle,
  // a centre of (960, 540) makes the rect span the screen from (0, 0).
  if (camera == nullptr) {
    const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (rt->parent() == nullptr) {
      SetIfChanged(*rt, centre, Quaternion{}, {scale, scale, scale}, size);
    } else {
      // Undoes the parent's position and rotation, so the canvas ends up at the screen centre with
      // no world rotation.
      SetIfChanged(*rt, rt->parent()->InverseTransformPoint(centre), Quaternion::Inverse(rt->parent()->rotation()),
                   {scale, scale, scale}, size);
    }
    return;
  }
  const float distance = planeDistance_;
  // Height of the camera's view at the canvas plane, in world units. A perspective view grows with
  // distance: 60 degrees at distance 100 gives 2 * 100 * tan(30) = about 115.5. An orthographic
  // view of size 5 is 10 high at any distance.
  const float viewHeight =
      camera->orthographic()
          ? 2.0f * camera->orthographicSize()
          : 2.0f * distance * std::tan(camera->fieldOfView() * 0.5f * 3.14159265358979f / 180.0f);
  // World units per canvas unit. With a view height of 10, a screen height of 1080 and scale 2 it
  // is about 0.0185, so a canvas 540 units high fills the 10.
  const float worldScale = viewHeight / screen.y * scale;
  const Transform& ct = camera->transform();
  const Vector3 worldPosition = ct.position() + ct.forward() * distance;
  const Vector3 scale3{worldScale, worldScale, worldScale};
  if (rt->parent() == nullptr) {
    SetIfChanged(*rt, worldPosition, ct.rotation(), scale3, size);
  } else {
    // A root canvas under a plain transform: the world pose through the parent (its scale is assumed 1).
    SetIfChanged(*rt, rt->parent()->InverseTransformPoint(worldPosition),
                 (Quaternion::Inverse(rt->parent()->rotation()) * ct.rotation()).normalized(), scale3, size);
  }
}

void Canvas::ForceUpdateCanvases() {
  World* world = World::Current();
  if (world == nullptr) return;
  world->GetService<UiSystem>().Update();
}

void Canvas::Awake() { EnsureRectTransform(gameObject()); }

void Canvas::OnEnable() {
  // Placement comes before the layout is marked dirty, so the layout starts from a root rect that
  // already fits the screen.
  UiSystem& ui = world().GetService<UiSystem>();
  ui.RegisterCanvas(this);
  UpdatePlacement();
  ui.MarkLayoutDirty();
}

void Canvas::OnDisable() {
  // The system is looked up with a null check, so without one there is simply nothing to
  // unregister from.
  if (UiSystem* ui = UiSystem::Find(*this)) ui->UnregisterCanvas(this);
}

void Canvas::LateUpdate() {
  if (UiSystem* ui = UiSystem::Find(*this)) ui->Update();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
  // std::clamp would let NaN through, so non-finite values are refused first and the old value
  // stays.
  if (!std::isfinite(value)) return;
  matchWidthOrHeight_ = std::clamp(value, 0.0f, 1.0f);
}

void CanvasScaler::SetScaleFactor(float value) {
  if (!GoodScale(value)) {
    Debug::LogWarning(gameObject().Path() + ": CanvasScaler.scaleFactor must be above 0");
    return;
  }
  scaleFactor_ = value;
}

void CanvasScaler::SetReferencePixelsPerUnit(float value) {
  if (GoodScale(value)) referencePixelsPerUnit_ = value;
}

float CanvasScaler::CurrentScale() const {
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  // A zero or negative reference side counts as 1, which avoids dividing by zero.
  const float refW = referenceResolution_.x > 0.0f ? referenceResolution_.x : 1.0f;
  const float refH = referenceResolution_.y > 0.0f ? referenceResolution_.y : 1.0f;
  const float w = static_cast<float>(Screen::width()) / refW;
  const float h = static_cast<float>(Screen::height()) / refH;
  switch (screenMatchMode_) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Blending logarithms treats doubling and halving as equal and opposite. Ratios of 2 and 0.5
      // with a match of 0.5 give 2^0 = 1, where a plain average would give 1.25.
      const float blended = std::log2(w) + (std::log2(h) - std::log2(w)) * matchWidthOrHeight_;
      return std::pow(2.0f, blended);
    }
    case ScreenMatchMode::Expand:
      // The smaller ratio makes the canvas at least as large as the reference in both directions;
      // the larger one, used by Shrink, makes it at most that large.
      return std::min(w, h);
    case ScreenMatchMode::Shrink:
      return std::max(w, h);
  }
  return 1.0f;
}

}  // namespace engine
