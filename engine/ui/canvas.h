#pragma once
// Canvas: the root of a UI tree, and CanvasScaler, which sets a screen-space canvas's scale.
//
// Render modes and where the canvas rect is (UiSystem::Update places it; see ui_system.h for when):
// - ScreenSpaceOverlay: world units are screen pixels. The canvas rect covers the screen: its size is the
//   screen size / scaleFactor, its pivot the centre, placed at the screen's centre with scale scaleFactor, no
//   rotation. Screen points need no camera.
// - ScreenSpaceCamera: the same rect, in front of worldCamera at planeDistance along its forward, turned as the
//   camera and scaled to fill its view. Without a worldCamera it behaves as an overlay (as the usual engine).
// - WorldSpace: the canvas's own transform and sizeDelta are kept; screen points go through worldCamera, or
//   Camera::main() when none is set.
// The placement is written only when it changed, so an unchanged screen marks nothing dirty.
//
// sortingOrder orders canvases for the UI raycast (higher on top; overlays above the other modes; see
// graphic_raycaster.h). A canvas inside another canvas is part of its root canvas's tree for ordering.
// Drawing (docs/window.md): a camera's canvases are sorted among its sprites by sortingLayerName and sortingOrder,
// as renderers are; a nested canvas with overrideSorting is drawn as a canvas of its own, by its own fields.
// Awake gives the object a RectTransform if it has none.

#include <string>
#include <utility>

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/math/vector2.h"
#include "engine/ref.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
ENGINE_ENUM_NAMES(RenderMode, {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                  {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"}, {RenderMode::WorldSpace, "WorldSpace"})

class Canvas : public Behaviour {
  ENGINE_COMPONENT(Canvas, engine::Behaviour)

 public:
  Canvas() = default;
  ~Canvas() override = default;
  static void Describe(TypeBuilder<Canvas>& t);

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode value) { renderMode_ = value; }
  Camera* worldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  float planeDistance() const { return planeDistance_; }  // default 100
  void SetPlaneDistance(float value);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int value) { sortingOrder_ = value; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }  // default "Default"
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  bool overrideSorting() const { return overrideSorting_; }  // nested canvases only
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  // The scale in use: the CanvasScaler's on this object when there is one, else the canvas's own (default 1).
  // Always 1 for WorldSpace.
  float scaleFactor() const;
  void SetScaleFactor(float value);  // values <= 0 or not finite are refused (logged)

  // True when no parent object has an enabled Canvas.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The camera that converts screen points for this canvas: nullptr for an overlay (and for ScreenSpaceCamera
  // without a camera), the worldCamera or main camera for WorldSpace.
  Camera* eventCamera() const;
  RectTransform& rectTransform() const;

  // Places this canvas from the screen, the scaler and the camera now (see above).
  void UpdatePlacement();
  // Places every canvas and runs the layout pass of the current world now.
  static void ForceUpdateCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
ENGINE_ENUM_NAMES(ScaleMode, {ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"})
ENGINE_ENUM_NAMES(ScreenMatchMode, {ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                  {ScreenMatchMode::Expand, "Expand"}, {ScreenMatchMode::Shrink, "Shrink"})

// Sets the scale of the screen-space canvas on its object:
// - ConstantPixelSize: scaleFactor as set (default 1).
// - ScaleWithScreenSize: from the screen size against referenceResolution (default 800 x 600).
//   MatchWidthOrHeight blends in log space: 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight), so 0
//   keeps the reference width, 1 the reference height. Expand takes the smaller ratio (the whole reference fits),
//   Shrink the larger. A reference size <= 0 counts as 1.
class CanvasScaler : public Behaviour {
  ENGINE_COMPONENT(CanvasScaler, engine::Behaviour)

 public:
  static void Describe(TypeBuilder<CanvasScaler>& t);

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode value) { uiScaleMode_ = value; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 value) { referenceResolution_ = value; }
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode value) { screenMatchMode_ = value; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float value);  // clamped to [0, 1]
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float value);  // values <= 0 or not finite are refused (logged)
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }  // default 100
  void SetReferencePixelsPerUnit(float value);

  // The scale for the current screen size.
  float CurrentScale() const;

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.0f;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
