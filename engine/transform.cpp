/*
 * Stores each pose relative to its parent and works out the world pose on demand. Setters write
 * local values and call MarkDirty, which flags the subtree; UpdateWorld later rebuilds the cached
 * matrix and rotation, ancestors first. World-space setters convert through the parent, so the
 * local values remain the one source of the pose. Child order lives in a SiblingList, one for each
 * parent and one for the world's roots, and SetParent moves a transform between them before it
 * runs the change callbacks.
 */
#include "engine/transform.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/detail/world_state.h"
#include "engine/log.h"

namespace engine {

namespace {

// A scale of 4 gives 0.25 and -2 gives -0.5; 0 gives 0, so a flattened axis maps to 0 rather than
// to infinity or NaN.
float SafeInverse(float s) { return s == 0.0f ? 0.0f : 1.0f / s; }
Vector3 SafeInverse(Vector3 s) { return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)}; }

}  // namespace

void Transform::MarkDirty() {
  if (dirty_) return;  // a dirty transform's subtree is dirty already
  dirty_ = true;
  children_.ForEach([](Transform* child) { child->MarkDirty(); });
}

// Cleans the chain from the top: the parent is brought up to date before its matrix is used, and a
// clean parent returns at once. A clean transform therefore has only clean ancestors, which is the
// rule MarkDirty's early return relies on.
void Transform::UpdateWorld() const {
  if (!dirty_) return;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_ != nullptr) {
    parent_->UpdateWorld();
    localToWorld_ = parent_->localToWorld_ * local;
    // Rotations are multiplied apart from the matrix, so scale never gets into the world rotation.
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(Vector3 value) {
  localPosition_ = value;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion value) {
  // Stored rotations are kept at unit length, as the inverse operations expect.
  localRotation_ = value.normalized();
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 value) {
  localScale_ = value;
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

Vector3 Transform::position() const {
  // A root's local values are its world values, so the cache is neither needed nor refreshed here.
  if (parent_ == nullptr) return localPosition_;
  UpdateWorld();
  return localToWorld_.GetPosition();
}
void Transform::SetPosition(Vector3 value) {
  localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(value) : value;
  MarkDirty();
}
Quaternion Transform::rotation() const {
  if (parent_ == nullptr) return localRotation_;
  UpdateWorld();
  return worldRotation_;
}
void Transform::SetRotation(Quaternion value) {
  value = value.normalized();
  // Solves parent * local = value for local, by putting the inverse of the parent's world rotation
  // in front.
  localRotation_ = parent_ != nullptr ? (Quaternion::Inverse(parent_->rotation()) * value).normalized() : value;
  MarkDirty();
}
Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetRotation(rotation);
  SetPosition(position);
}

Vector3 Transform::lossyScale() const {
  if (parent_ == nullptr) return localScale_;
  UpdateWorld();
  const Quaternion inverse = Quaternion::Inverse(worldRotation_);
  const float* m = localToWorld_.m;
  // Each matrix column is a scaled world axis; turning it back by the inverse world rotation
  // leaves that axis's scale in its own component. The sign survives, unlike with a column length.
  return {(inverse * Vector3{m[0], m[1], m[2]}).x, (inverse * Vector3{m[4], m[5], m[6]}).y,
          (inverse * Vector3{m[8], m[9], m[10]}).z};
}

Vector3 Transform::right() const { return rotation() * Vector3::right; }
Vector3 Transform::up() const { return rotation() * Vector3::up; }
Vector3 Transform::forward() const { return rotation() * Vector3::forward; }

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  // Own inverse (S^-1 R^-1 T^-1) applied after the parent's.
  const Matrix4x4 own = Matrix4x4::Scale(SafeInverse(localScale_)) *
                        Matrix4x4::Rotate(Quaternion::Inverse(localRotation_)) *
                        Matrix4x4::Translate(-localPosition_);
  // The parent's inverse stands on the right, so it acts on a world point first. The result is not
  // cached: each call walks the whole parent chain.
  return parent_ != nullptr ? own * parent_->worldToLocalMatrix() : own;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // An object that is destroyed or being destroyed stays where it is, without a log line.
  if (IsDestroyed() || detail::WorldState::IsDying(&gameObject())) return;
  // IsChildOf is true for the transform itself, so this one test refuses both itself and its
  // descendants; either would close a loop in the parent chain.
  if (parent != nullptr && (parent->IsChildOf(*this) || &parent->world() != &world() || parent->IsDestroyed())) {
    Debug::LogError(gameObject().Path() + ": SetParent refused (the new parent is this object, one of its "
                    "children, destroyed, or in another world)");
    return;
  }
  Vector3 worldPosition, worldLossy;
  Quaternion worldRotation;
  if (worldPositionStays) {
    // The world pose must be read before the move, while the old parent still defines it.
    worldPosition = position();
    worldRotation = rotation();
    worldLossy = lossyScale();
  }
  Transform* oldParent = parent_;
  detail::SiblingList& roots = world().state().roots;
  (oldParent != nullptr ? oldParent->children_ : roots).Remove(this);
  parent_ = parent;
  (parent != nullptr ? parent->children_ : roots).Add(this);
  // Clearing the flag gets past MarkDirty's early return, so the children are visited even if this
  // transform was already dirty.
  dirty_ = false;
  MarkDirty();
  if (worldPositionStays) SetWorldPose(worldPosition, worldRotation, worldLossy);
  // The callbacks start only when links and pose are final: old parent, new parent, this
  // transform, and activation last.
  if (oldParent != nullptr) oldParent->OnChildrenChanged();
  if (parent != nullptr) parent->OnChildrenChanged();
  OnParentChanged();
  world().state().ActivationChanged(&gameObject());
}

void Transform::SetWorldPose(Vector3 position, Quaternion rotation, Vector3 lossy) {
  if (parent_ == nullptr) {
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = lossy;
  } else {
    localPosition_ = parent_->InverseTransformPoint(position);
    localRotation_ = (Quaternion::Inverse(parent_->rotation()) * rotation).normalized();
    // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0 it
    // gives 0.
    localScale_ = Vector3::Scale(lossy, SafeInverse(parent_->lossyScale()));
  }
  MarkDirty();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogError(gameObject().Path() + ": GetChild(" + std::to_string(index) + ") out of range (" +
                    std::to_string(childCount()) + " children)");
    return nullptr;
  }
  return children_.At(static_cast<std::size_t>(index));
}

int Transform::GetSiblingIndex() const {
  const detail::SiblingList& list = parent_ != nullptr ? parent_->children_ : world().state().roots;
  return static_cast<int>(list.IndexOf(this));
}

void Transform::SetSiblingIndex(int index) {
  detail::SiblingList& list = parent_ != nullptr ? parent_->children_ : world().state().roots;
  // A negative index is raised to 0 first, as the cast would turn it into a huge number and send
  // the item last. Move limits the upper end.
  list.Move(this, static_cast<std::size_t>(std::max(index, 0)));
  // Runs even when the index did not change. Roots have no parent to tell.
  if (parent_ != nullptr) parent_->OnChildrenChanged();
}

// The index is far beyond any real list, and Move cuts it down to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
  // Works on a copy, because each SetParent removes a child from children_. The children become
  // roots and keep their world pose.
  for (Transform* child : children_.Snapshot()) child->SetParent(nullptr, true);
}

// Goes down one level for each name between slashes and skips empty names, so "/a//b/" finds the
// same child as "a/b". The first child with a matching name is taken and there is no going back:
// with two children called "a", "a/b" looks only in the first.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view part = path.substr(start, slash - start);
    start = slash + 1;
    if (part.empty()) {
      if (slash == path.size()) break;
      continue;
    }
    const Transform* next = nullptr;
    for (std::size_t i = 0; next == nullptr && i < t->children_.size(); ++i) {
      const Transform* child = t->children_.At(i);
      if (child->gameObject().name() == part) next = child;
    }
    if (next == nullptr) return nullptr;
    t = next;
  }
  // No name was followed, as with an empty path or one made of slashes only.
  return t == this ? nullptr : const_cast<Transform*>(t);
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  UpdateWorld();
  return localToWorld_.MultiplyPoint3x4(localPoint);
}

// Goes up to the root first, then undoes position, rotation and scale at each level on the way
// down. With local position 1, scale 2 and no rotation, 5 in the parent's space becomes (5 - 1) *
// 0.5 = 2.
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
  return Vector3::Scale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), SafeInverse(localScale_));
}

Vector3 Transform::TransformDirection(Vector3 localDirection) const { return rotation() * localDirection; }
Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
  return Quaternion::Inverse(rotation()) * worldDirection;
}
Vector3 Transform::TransformVector(Vector3 localVector) const {
  UpdateWorld();
  return localToWorld_.MultiplyVector(localVector);
}
Vector3 Transform::InverseTransformVector(Vector3 worldVector) const {
  // Same walk as for a point but without the positions, since a vector has no place.
  const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformVector(worldVector) : worldVector;
  return Vector3::Scale(Quaternion::Inverse(localRotation_) * inParent, SafeInverse(localScale_));
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  if (relativeTo == Space::Self) translation = rotation() * translation;
  if (parent_ == nullptr) {
    localPosition_ += translation;
    MarkDirty();
  } else {
    // Goes through the world position so that SetPosition can undo the parent's rotation and
    // scale; adding to localPosition_ would move along the parent's axes.
    SetPosition(position() + translation);
  }
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // The turn on the right acts about the transform's own axes; on the left, as in the World
    // case, it acts about the world's.
    localRotation_ = (localRotation_ * turn).normalized();
    MarkDirty();
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) {
    localRotation_ = (localRotation_ * turn).normalized();
    MarkDirty();
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 direction = worldPosition - position();
  // Closer than about 0.000001 units there is no usable direction, so the rotation is left alone.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

constexpr int kMaxHierarchyDepth = 64;

// Compares the two index paths from the root down, and the first difference decides: [0, 2] comes
// before [1], and [0] before its descendant [0, 2]. A transform is not before itself.
bool Transform::IsBeforeInHierarchy(const Transform& other) const {
  // Each side's sibling indices from its root down (at most kMaxHierarchyDepth levels: deeper ones compare as
  // equal).
  std::array<int, kMaxHierarchyDepth> pa{}, pb{};
  auto path = [](const Transform& t, std::array<int, kMaxHierarchyDepth>& out) {
    int n = 0;
    for (const Transform* p = &t; p != nullptr; p = p->parent()) ++n;
    const int depth = std::min(n, kMaxHierarchyDepth);
    int i = n;
    for (const Transform* p = &t; p != nullptr; p = p->parent()) {
      --i;
      // The walk goes up from the transform while i counts down to 0 at the root. On a path of 70
      // levels the deepest six are passed over and the 64 nearest the root are kept.
      if (i < depth) out[static_cast<std::size_t>(i)] = p->GetSiblingIndex();
    }
    return depth;
  };
  const int na = path(*this, pa), nb = path(other, pb);
  for (int i = 0; i < std::min(na, nb); ++i) {
    if (pa[static_cast<std::size_t>(i)] != pb[static_cast<std::size_t>(i)]) {
      return pa[static_cast<std::size_t>(i)] < pb[static_cast<std::size_t>(i)];
    }
  }
  // One path is the start of the other, so the shorter one, the ancestor, comes first.
  return na < nb;
}

}  // namespace engine
