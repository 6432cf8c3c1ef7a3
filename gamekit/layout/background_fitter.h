#pragma once
// BackgroundFitter: scales a background sprite to the main camera's view. It acts once, in Start (before the
// object's first Update), and follows no later change of screen or camera.
//
// Start takes the SpriteRenderer on this object as spriteRenderer and measures its world bounds (sx, sy); then
// cameraHeight = the main camera's orthographicSize and cameraWidth = cameraHeight x the camera's aspect (half the
// view in world units). It multiplies the local scale by mode:
// - Both: x by 2*cameraWidth/sx and y by 2*cameraHeight/sy, and sets z to 0: the sprite covers the view exactly,
//   whatever its own proportions.
// - Horizontal: the whole scale by 2*cameraWidth/sx (fill the width).
// - Vertical: the whole scale by 2*cameraHeight/sy (fill the height).
// It then measures once more (tx, ty): if ty > 2*cameraHeight it multiplies the scale by 2*cameraHeight/ty, and
// then, if tx (the same measurement) > 2*cameraWidth, by 2*cameraWidth/tx. So Horizontal fills the width unless
// the picture would then be taller than the view, and then fits the height; Vertical is the mirror.
//
// Missing data changes nothing (a warning names the object): no SpriteRenderer, no main camera, a sprite whose
// bounds are zero wide or zero high (no sprite, or a zero scale), or a view of zero size.
//
// Designer fields: mode (by name or number; default Both). Main thread only.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/ref.h"
#include "engine/rendering/sprite_renderer.h"

class BackgroundFitter : public engine::Behaviour {
  ENGINE_COMPONENT(BackgroundFitter, engine::Behaviour)

 public:
  enum class ScaleMode { Both = 0, Horizontal = 1, Vertical = 2 };
  ENGINE_ENUM_NAMES_IN_CLASS(ScaleMode, {ScaleMode::Both, "Both"}, {ScaleMode::Horizontal, "Horizontal"},
                             {ScaleMode::Vertical, "Vertical"})

  static void Describe(engine::TypeBuilder<BackgroundFitter>& t);

  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the renderer on this object, taken in Start
  float cameraWidth = 0;                               // half the view's width (world units), from Start on
  float cameraHeight = 0;                              // half the view's height
  ScaleMode mode = ScaleMode::Both;                    // designer-set

 protected:
  void Start() override;
};
