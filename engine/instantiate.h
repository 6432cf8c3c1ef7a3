#pragma once
// Instantiate: copies of templates (Prefab) and of live objects, as the usual engine's Object.Instantiate.
//
// A copy is built inside one CreationBatch: every object and component of the subtree is made and every field is
// set before any Awake runs; then Awake and OnEnable run (in creation order, for active objects) before the call
// returns. Start waits for the next frame's pending Starts. The copy's root is named after the original plus
// "(Clone)"; child and component order are kept exactly.
//
// Copying a live object serialises its subtree through the field registry (engine/fields.h) and rebuilds it:
// only registered component types and their designer fields are copied (plus name, tag, layer, active flags,
// Behaviour enabled flags and transform poses). References that point into the copied subtree are remapped to
// the copies; references to anything outside it are kept. Running routines and pending invokes are not copied.
// Assets and templates are shared, not duplicated.
//
// Placement (the root only; children keep their local poses):
// - No parent: the root is a root object; with worldPositionStays (default) it takes the original's world pose.
// - With a parent: worldPositionStays true keeps the original's world pose under the parent; false takes the
//   original's local pose (a template's root pose) relative to the parent (the usual engine's
//   instantiateInWorldSpace = false).
// - position / rotation, when given, then set the root's world position / rotation.
//
// Failures (no current world, a destroyed original, a type that cannot be built) are logged and return nullptr
// with nothing left in the world.

#include <optional>
#include <vector>

#include "engine/fields.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Component;
class GameObject;
class Transform;

struct InstantiateParams {
  std::optional<Vector3> position;     // world position of the root
  std::optional<Quaternion> rotation;  // world rotation of the root
  Transform* parent = nullptr;
  bool worldPositionStays = true;
  bool appendCloneSuffix = true;        // name the root(s) "<name>(Clone)"
  std::vector<GameObject*>* roots = nullptr;  // when set, receives every root built (packages may have several)
};

GameObject* Instantiate(const Prefab& original, const InstantiateParams& params = {});
GameObject* Instantiate(const GameObject* original, const InstantiateParams& params = {});
// Copies the component's whole object and returns the copy's component at the same place in its list.
Component* Instantiate(const Component* original, const InstantiateParams& params = {});

// The usual engine's overloads.
GameObject* Instantiate(const Prefab& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);

// Typed copy of a component: Instantiate(enemy) returns the copy's Enemy.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, const InstantiateParams& params = {}) {
  return static_cast<T*>(Instantiate(static_cast<const Component*>(original), params));
}

}  // namespace engine
