/*
 * Keeps a process-wide list of cameras that the constructor adds to and the destructor removes
 * from. main() and allCameras() filter this list afresh on every call, so no cached answer can go
 * stale. The setters screen incoming values before storing them, and view() copies the settings,
 * the transform's pose and the screen size into one CameraView, which does the projection maths
 * for the conversions.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine {
namespace {

// Every Camera alive in the process, in the order they were made (any world; filtered at query time).
std::vector<Camera*>& Registry() {
  // Built on first use, so a camera constructed during static initialisation still finds a ready
  // list. The pointers are not owned.
  static std::vector<Camera*> cameras;
  return cameras;
}

// A camera of the current world that is on an active object, enabled and not on its way out.
bool IsLiveInCurrentWorld(const Camera& camera) {
  const World* current = World::Current();
  if (current == nullptr) return false;
  const ObjectId& id = camera.objectId();
  // The null test comes first, so an id without an object is never matched by its world alone.
  if (id.IsNull() || id.world != current->id()) return false;
  if (camera.IsDestroyed() || camera.IsPendingDestroy()) return false;
  if (!camera.isActiveAndEnabled()) return false;
  // Destroying an object takes its subtree: a camera under an object marked for destroy is on its way out too.
  for (const Transform* t = &camera.transform(); t != nullptr; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (go.IsPendingDestroy() || go.IsDestroyed()) return false;
  }
  return true;
}

// Callers store only on true, so a refused value leaves the old setting in place.
bool CheckedFinite(float value, const char* what) {
  if (std::isfinite(value)) return true;
  Debug::LogWarning(std::string("Camera.") + what + ": ignored a value that is not a finite number");
  return false;
}

}  // namespace

Camera::Camera() { Registry().push_back(this); }

// The aspect override is not described here, so it is not among the loaded properties.
void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic);
  t.Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize);
  t.Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView);
  t.Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane);
  t.Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane);
  t.Property("depth", &Camera::depth, &Camera::SetDepth);
  t.Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor);
  t.Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask);
}

Camera::~Camera() {
  auto& cameras = Registry();
  // Erasing keeps the order of the remaining cameras, which main() relies on, and leaves no
  // dangling pointer for the next query.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
  for (Camera* camera : Registry()) {
    // CompareTag reads through the game object, so the liveness test has to run first.
    if (IsLiveInCurrentWorld(*camera) && camera->CompareTag(kMainCameraTag)) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* camera : Registry()) {
    if (IsLiveInCurrentWorld(*camera)) out.push_back(camera);
  }
  return out;
}

void Camera::SetOrthographicSize(float value) {
  if (CheckedFinite(value, "SetOrthographicSize")) orthographicSize_ = value;
}

void Camera::SetFieldOfView(float degrees) {
  // The finite check must precede the clamp, because NaN compares false with both bounds and would
  // pass through. 200 becomes 179, whose half-angle of 89.5 degrees still has a finite tangent.
  if (CheckedFinite(degrees, "SetFieldOfView")) fieldOfView_ = std::clamp(degrees, 0.00001f, 179.0f);
}

float Camera::aspect() const {
  if (aspectSet_) return aspect_;
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

void Camera::SetAspect(float value) {
  if (!std::isfinite(value) || value <= 0.0f) {
    Debug::LogWarning("Camera.SetAspect: ignored an aspect that is not a finite number above 0");
    return;
  }
  aspect_ = value;
  // A separate flag lets ResetAspect() return to the screen's ratio without touching aspect_.
  aspectSet_ = true;
}

void Camera::SetNearClipPlane(float value) {
  if (CheckedFinite(value, "SetNearClipPlane")) nearClipPlane_ = value;
}

void Camera::SetFarClipPlane(float value) {
  if (CheckedFinite(value, "SetFarClipPlane")) farClipPlane_ = value;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

// The result is a snapshot: later moves or resizes do not reach it, so take a new one after a
// change.
CameraView Camera::view() const {
  CameraView v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.orthographic = orthographic_;
  v.orthographicSize = orthographicSize_;
  v.fieldOfView = fieldOfView_;
  // Goes through aspect(), since aspect_ is only meaningful once SetAspect has run.
  v.aspect = aspect();
  v.nearClipPlane = nearClipPlane_;
  v.farClipPlane = farClipPlane_;
  v.pixelWidth = static_cast<float>(Screen::width());
  v.pixelHeight = static_cast<float>(Screen::height());
  return v;
}

}  // namespace engine
