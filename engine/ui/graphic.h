#pragma once
// Graphic: the base of everything a UI canvas draws (Image, Text). Headless: it holds what a renderer would
// need (colour, the rect) and takes part in the UI raycast.
//
// The raycast hits a graphic when it is active-and-enabled, raycastTarget is set, it lies under an enabled root
// canvas with an enabled GraphicRaycaster, no CanvasGroup above it has blocksRaycasts off, the screen point falls
// inside its rect (RectTransformUtility::RectangleContainsScreenPoint with the canvas's event camera), and
// Raycast() agrees (subclasses may refine it; the base says yes). Awake gives the object a RectTransform.

#include "engine/alpha_trail.h"
#include "engine/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Behaviour {
  ENGINE_COMPONENT(Graphic, engine::Behaviour)

 public:
  ~Graphic() override = default;
  static void Describe(TypeBuilder<Graphic>& t);

  Color color() const { return color_; }
  virtual void SetColor(Color value) {
    alphaTrail_.Changing(color_.a, value.a);
    color_ = value;
  }
  // The colour's alpha when the latest frame began (engine/alpha_trail.h): below or above color().a while it fades.
  float alphaAtFrameStart() const { return alphaTrail_.AtFrameStart(color_.a); }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // The nearest enabled canvas on this object or above it, or nullptr.
  Canvas* canvas() const;
  RectTransform& rectTransform() const;

  // The refinement of the rect test (see above); `camera` is the canvas's event camera (nullptr for overlays).
  virtual bool Raycast(Vector2 screenPoint, const Camera* camera) const;

 protected:
  Graphic() = default;
  void Awake() override;

 private:
  Color color_ = Color::white;
  AlphaTrail alphaTrail_;
  bool raycastTarget_ = true;
};

}  // namespace engine
