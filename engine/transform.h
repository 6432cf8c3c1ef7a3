#pragma once
// Transform: position, rotation and scale of an object, relative to its parent, and the ordered list of its
// children. Every GameObject has exactly one, first in its component list (a subclass such as RectTransform may
// take its place, see GameObject::AddComponent).
//
// Full 3D: localPosition, localRotation (unit quaternion), localScale; world values are composed down the parent
// chain (cached, recomputed only after a change above; no allocation). Zero and negative scales are legal: the
// inverse operations (InverseTransformPoint, setting a world position under a scaled parent) use a per-axis safe
// inverse, 1/s, or 0 for s == 0. Euler angles read back with each angle in [0, 360). world rotation is the
// product of the local rotations (scale does not enter it); lossyScale is the diagonal of the world matrix with
// the world rotation taken out (exact for chains without rotation, approximate otherwise, as the usual engine).
//
// Setters mark the subtree dirty; there is no notification. Sibling indexes out of range are clamped; GetChild
// with a bad index returns nullptr and logs an error.

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/detail/sibling_list.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
  ENGINE_COMPONENT(Transform, engine::Component)

 public:
  Transform() = default;
  ~Transform() override = default;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 value);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion value);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 value);
  Vector3 localEulerAngles() const;  // each in [0, 360)
  void SetLocalEulerAngles(Vector3 degrees);

  Vector3 position() const;
  void SetPosition(Vector3 value);
  Quaternion rotation() const;
  void SetRotation(Quaternion value);
  Vector3 eulerAngles() const;  // each in [0, 360)
  void SetEulerAngles(Vector3 degrees);
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  Vector3 lossyScale() const;

  // World-space axes of this transform (unit vectors).
  Vector3 right() const;
  Vector3 up() const;
  Vector3 forward() const;

  const Matrix4x4& localToWorldMatrix() const;
  // The inverse of localToWorldMatrix built from per-axis safe inverses (zero scales map to 0).
  Matrix4x4 worldToLocalMatrix() const;

  Transform* parent() const { return parent_; }
  Transform* root() const;
  // Moves this transform under `parent` (nullptr: to the root), as its last child. With worldPositionStays the
  // world pose is kept (local values are recomputed); otherwise the local values are kept. Refused (logged) when
  // parent is this transform or one of its descendants, or lives in another world. Activation follows the new
  // parent: handlers of objects that become active or inactive run inside this call.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too, as the usual engine
  // True when this transform comes before `other` in the hierarchy's pre-order (an ancestor before its
  // descendants, earlier siblings and their subtrees before later ones); the order the UI draws and hits in.
  bool IsBeforeInHierarchy(const Transform& other) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the valid range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  // The direct child of that name, or a path "a/b/c" of child names; inactive children included. nullptr if none.
  Transform* Find(std::string_view path) const;

  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  Vector3 TransformDirection(Vector3 localDirection) const;  // rotation only
  Vector3 InverseTransformDirection(Vector3 worldDirection) const;
  Vector3 TransformVector(Vector3 localVector) const;  // rotation and scale
  Vector3 InverseTransformVector(Vector3 worldVector) const;

  // Moves by translation, along this transform's axes (Self) or the world's.
  void Translate(Vector3 translation, Space relativeTo = Space::Self);
  void Translate(float x, float y, float z, Space relativeTo = Space::Self) { Translate({x, y, z}, relativeTo); }
  // Rotates by Euler angles in degrees (z, then x, then y), about the local (Self) or world axes.
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate({x, y, z}, relativeTo); }
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  // Turns forward towards the target point, up as close to worldUp as possible.
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up) { LookAt(target.position(), worldUp); }

 protected:
  // Called after this transform's parent changed / its child list changed (order, added, removed).
  virtual void OnParentChanged() {}
  virtual void OnChildrenChanged() {}
  // Called once this transform has taken the place of a plain one (AddComponent of a transform kind), with its
  // pose, parent and children, before its Awake.
  virtual void OnTookPlaceOfPlainTransform() {}

 private:
  friend class World;
  friend struct detail::WorldState;
  friend class GameObject;
  friend class detail::SiblingList;

  void MarkDirty();
  void UpdateWorld() const;
  // Rewrites local values so that the world pose is the given one under the current parent.
  void SetWorldPose(Vector3 position, Quaternion rotation, Vector3 lossy);

  Vector3 localPosition_{0.0f, 0.0f, 0.0f};
  Quaternion localRotation_{};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  Transform* parent_ = nullptr;
  detail::SiblingList children_;
  std::uint32_t siblingSlot_ = 0;  // place in the parent's children_ (or the world's roots)
  mutable Matrix4x4 localToWorld_ = Matrix4x4::identity;
  mutable Quaternion worldRotation_{};
  mutable bool dirty_ = false;
};

}  // namespace engine
