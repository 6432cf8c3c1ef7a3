#pragma once
// Camera: the view a renderer would draw, and the conversions between world, viewport and screen points that
// games use for touches (maths and spaces: engine/camera_view.h, docs/services.md). The pose is the object's
// Transform (position and the whole rotation; the 2D games turn only about z); the pixel size is the Screen's.
// There is no drawing yet: depth, backgroundColor and cullingMask are data for a renderer.
//
// Camera::main() is the first camera (in the order cameras were made) of the current world that is active and
// enabled, not being destroyed, and whose object is tagged "MainCamera"; it is looked up on every call, so
// deactivating, disabling, retagging or destroying a camera moves main() to the next one at once. Main thread.

#include <vector>

#include "engine/behaviour.h"
#include "engine/camera_view.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera : public Behaviour {
  ENGINE_COMPONENT(Camera, engine::Behaviour)

 public:
  Camera();
  ~Camera() override;

  // Designer fields: orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, depth,
  // backgroundColor, cullingMask (the setters' checks apply to loaded values too).
  static void Describe(TypeBuilder<Camera>& t);

  static constexpr const char* kMainCameraTag = "MainCamera";

  // The main camera (see above), or nullptr.
  static Camera* main();
  // Every active-and-enabled camera of the current world, in the order they were made.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  bool orthographic() const { return orthographic_; }  // default true
  void SetOrthographic(bool value) { orthographic_ = value; }
  float orthographicSize() const { return orthographicSize_; }  // half the view height; default 5
  void SetOrthographicSize(float value);                        // non-finite values refused (logged)
  float fieldOfView() const { return fieldOfView_; }            // vertical degrees; default 60
  void SetFieldOfView(float degrees);                           // clamped to [0.00001, 179]
  // Width over height: the screen's unless set. SetAspect refuses values that are not finite and above 0.
  float aspect() const;
  void SetAspect(float value);
  void ResetAspect() { aspectSet_ = false; }
  float nearClipPlane() const { return nearClipPlane_; }  // default 0.3
  void SetNearClipPlane(float value);                      // non-finite values refused (logged)
  float farClipPlane() const { return farClipPlane_; }    // default 1000
  void SetFarClipPlane(float value);
  float depth() const { return depth_; }  // draw order among cameras; default -1
  void SetDepth(float value) { depth_ = value; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color value) { backgroundColor_ = value; }
  int cullingMask() const { return cullingMask_; }  // layer bits; default -1 (every layer)
  void SetCullingMask(int value) { cullingMask_ = value; }
  int pixelWidth() const;   // the screen's
  int pixelHeight() const;

  // The projection of this camera now (transform pose, screen size, the settings above).
  CameraView view() const;

  // Screen and viewport z is the distance in front of the camera along its forward: a camera at z -10 looking
  // along +z maps ScreenToWorldPoint({x, y, 10}) onto z 0.
  Vector3 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreenPoint(world); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorldPoint(screen); }
  Vector3 WorldToViewportPoint(Vector3 world) const { return view().WorldToViewportPoint(world); }
  Vector3 ViewportToWorldPoint(Vector3 viewport) const { return view().ViewportToWorldPoint(viewport); }
  Vector3 ScreenToViewportPoint(Vector3 screen) const { return view().ScreenToViewportPoint(screen); }
  Vector3 ViewportToScreenPoint(Vector3 viewport) const { return view().ViewportToScreenPoint(viewport); }
  Ray ScreenPointToRay(Vector3 screen) const { return view().ScreenPointToRay(screen); }
  Ray ViewportPointToRay(Vector3 viewport) const { return view().ViewportPointToRay(viewport); }

  // The view-volume test of a world box (conservative at the corners, see engine/camera_view.h).
  bool IsVisible(const Bounds& bounds) const { return view().IsVisible(bounds); }

 private:
  bool orthographic_ = true;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  bool aspectSet_ = false;
  float aspect_ = 1.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  float depth_ = -1.0f;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.0f};
  int cullingMask_ = -1;
};

// The usual engine's spelling of the view-volume test:
// GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(camera), bounds).
class GeometryUtility {
 public:
  static FrustumPlanes CalculateFrustumPlanes(const Camera& camera) { return camera.view().CalculateFrustumPlanes(); }
  static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
    return engine::TestPlanesAABB(planes, bounds);
  }
};

}  // namespace engine
