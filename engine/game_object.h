#pragma once
// GameObject: a named node of the scene with a tag, a layer, an active flag, a Transform (always its first
// component; ordered children live there) and an ordered list of components. Made by GameObject::Create (in the
// current world) or World::CreateGameObject; destroyed with Object::Destroy / DestroyImmediate.
//
// Look-ups by type T match by dynamic_cast, so T may be a component class or an interface a component
// implements. "InChildren" searches this object first, then its children depth first in child order;
// "InParent" this object first, then up the parent chain. Without includeInactive, objects that are not active
// in the hierarchy are skipped (as is this object when it is inactive). Components being destroyed still show
// until they are gone.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_info.h"

namespace engine {

class Transform;

class GameObject final : public Object {
 public:
  // A new active object at the root of the current world, with a plain Transform. Throws std::logic_error when
  // there is no world.
  static GameObject* Create(std::string name = "New Game Object");
  // The first active object (creation order) with that name, or with a path "Root/Child/Leaf" ("/Root/..."
  // anchors at a root; without a leading slash the first segment may be any active object). nullptr if none.
  static GameObject* Find(std::string_view nameOrPath);
  // The same, including inactive objects.
  static GameObject* FindIncludingInactive(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);  // active only
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  static const TypeInfo& StaticType();
  const TypeInfo& GetTypeInfo() const override { return StaticType(); }

  const std::string& name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Changes activeSelf. Objects of the subtree that become active get Awake (first time) and OnEnable; those that
  // become inactive get OnDisable and lose their running routines. Safe inside any handler.
  void SetActive(bool value);

  Transform& transform() const { return *transform_; }
  // "/Root/Child" (the names up the parent chain).
  std::string Path() const;
  // True when this object or one of its parents is marked for destroy: it goes at the end of the frame, though
  // its behaviours may still be started and updated until then.
  bool IsBeingDestroyed() const;

  // Adds a component of type T (default-constructed) at the end of the component list. On an active object its
  // Awake and OnEnable run before this returns; its Start waits for the next pending-Starts phase. A Transform
  // subclass (RectTransform) replaces the plain Transform in the first place instead, keeping pose, parent and
  // children (Refs to the old Transform read empty). Returns nullptr (logged) on an object being destroyed.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a component");
    return static_cast<T*>(AttachComponent(std::unique_ptr<Component>(new T())));
  }
  // By registered type or type name; nullptr (logged) when unknown or not constructible.
  Component* AddComponent(const TypeInfo& type);
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (Component* c : components_) {
      if (T* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_) {
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&found](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&out](const GameObject& go) {
      for (Component* c : go.components_) {
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
      }
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* go = this; go != nullptr; go = go->ParentObject()) {
      if (!includeInactive && !go->activeInHierarchy_) continue;
      if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  int componentCount() const { return static_cast<int>(components_.size()); }
  // nullptr for an index out of range.
  Component* GetComponentAtIndex(int index) const;

  // Calls the named entry point, with the argument, on every component of this object whose type has it, in
  // component order (disabled ones included, as the usual engine does). When no component has it and
  // requireReceiver is true, logs an error. Faults are caught per component. Returns the number of calls.
  int SendMessage(std::string_view method, const InvokeArg& argument = {}, bool requireReceiver = false) const;

 private:
  friend class World;
  friend struct detail::WorldState;
  friend class Transform;
  friend class Object;
  explicit GameObject(std::string name) : name_(std::move(name)) {}

  Component* AttachComponent(std::unique_ptr<Component> component);
  const GameObject* ParentObject() const;
  // Visits this object and its subtree in pre-order while visit returns true; skips inactive nodes (and their
  // subtrees) unless includeInactive.
  template <class F>
  void VisitSubtree(bool includeInactive, F&& visit) const;
  void VisitSubtreeImpl(bool includeInactive, bool (*visit)(const GameObject&, void*), void* context) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  Transform* transform_ = nullptr;
  std::vector<Component*> components_;
};

}  // namespace engine

namespace engine {

template <class F>
void GameObject::VisitSubtree(bool includeInactive, F&& visit) const {
  VisitSubtreeImpl(includeInactive, [](const GameObject& go, void* context) { return (*static_cast<std::remove_reference_t<F>*>(context))(go); },
                   &visit);
}

inline Transform& Component::transform() const { return gameObject_->transform(); }

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
